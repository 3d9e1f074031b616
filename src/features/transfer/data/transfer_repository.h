// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/amount.h"

#include <QString>

namespace kwitomat {

// Stateless checks on transfer values.
class TransferRepository {
public:
    // True for an amount in the amount syntax ("," or "." as the decimal separator, optional
    // sign and exponent, spaces only around it) that rounds to at least 0,01 and fits the
    // form's amount cells. Reads the text; the form checks the amount its state read already.
    bool validateKwota(const QString& text) const;
    // Which of those conditions fails, so the form can say why.
    AmountCheck checkKwota(const ParsedAmount& amount) const;
};

} // namespace kwitomat
