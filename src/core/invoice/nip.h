// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace kwitomat {

// The Polish tax number (NIP): ten digits, the last a check digit over the first nine with the
// weights 6 5 7 2 3 4 5 6 7 (sum modulo 11; a remainder of 10 never makes a valid number).
// Bills write it as "526-025-02-74", "526 025 02 74" or with the "PL" of the EU VAT number.

// The ten digits when the text is a NIP with a valid check digit, else an empty text.
QString normalizeNip(const QString& text);

// True when the text holds a NIP whose check digit is right.
inline bool isValidNip(const QString& text) {
    return !normalizeNip(text).isEmpty();
}

} // namespace kwitomat
