// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace kwitomat {

// Polish account numbers: 26 digits, optionally "PL" in front, spaces anywhere.
class IbanValidator {
public:
    // The shape: 26 digits, or "PL"/"pl" and 26 digits, once whitespace is gone.
    static bool validate(const QString& text);
    // The ISO 13616 control digits of 26 digits (no prefix) with the country fixed to PL.
    static bool checkMod97(const QString& text);
    // Groups 26 characters 4-4-4-4-4-4-2 for display; anything else comes back without
    // whitespace.
    static QString format(const QString& text);
    // Remainder modulo 97 of a decimal number of any length, one digit at a time.
    static int bigMod97(const QString& digits);

    static QString withoutWhitespace(const QString& text);
};

} // namespace kwitomat
