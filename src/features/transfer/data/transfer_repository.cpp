// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/data/transfer_repository.h"

namespace kwitomat {

// Two ways into one amount check: typed text is parsed first, an amount already parsed goes
// straight in, so both get the same verdict.
bool TransferRepository::validateKwota(const QString& text) const {
    return checkKwota(ParsedAmount::parse(text)) == AmountCheck::Ok;
}

AmountCheck TransferRepository::checkKwota(const ParsedAmount& amount) const {
    return amount.check();
}

} // namespace kwitomat
