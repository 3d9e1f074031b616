// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The amount reader: every typed text of the amount field, the preview and "kwitomat slownie".
#include "core/utils/amount.h"
#include "core/utils/kwota_slownie.h"
#include "fuzz_input.h"

#include <optional>

using kwitomat::AmountCheck;
using kwitomat::ParsedAmount;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString typed = kwitomat::fuzz::text(data, size);
    const ParsedAmount amount = ParsedAmount::parse(typed);
    const AmountCheck check = amount.check();
    // An amount, or the reason it is none: never both, never neither.
    KWITOMAT_FUZZ_CHECK(amount.amount().has_value() ==
                        (amount.failure() == ParsedAmount::Failure::None));
    // The form's check passes only what the reader reads as a positive amount the cells hold.
    if (check == AmountCheck::Ok) {
        KWITOMAT_FUZZ_CHECK(amount.amount() && !amount.isNegative());
        KWITOMAT_FUZZ_CHECK(amount.amount()->grosze() > 0 &&
                            amount.amount()->grosze() <= kwitomat::kMaxPrintableGrosze);
    }
    if (check == AmountCheck::TooLarge) {
        KWITOMAT_FUZZ_CHECK(!amount.isNegative());
    }

    // What is printed and recorded reads back as the very same grosze, never as "-0,00".
    const QString printed = amount.printed();
    const ParsedAmount reread = ParsedAmount::parse(printed);
    KWITOMAT_FUZZ_CHECK(reread.amount().has_value());
    KWITOMAT_FUZZ_CHECK(!printed.startsWith(u"-0,00"));
    if (amount.amount()) {
        KWITOMAT_FUZZ_CHECK(reread.amount() == amount.amount());
        KWITOMAT_FUZZ_CHECK(reread.isNegative() == (amount.amount()->grosze() < 0));
    } else {
        KWITOMAT_FUZZ_CHECK(printed == u"0,00");
    }

    // The words never fail and are never empty; a printed amount has the words it came from.
    KWITOMAT_FUZZ_CHECK(!amount.words().isEmpty());
    KWITOMAT_FUZZ_CHECK(reread.words() == amount.words());
    return 0;
}
