// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The account check: every typed account number of the form, the payee sheet and "kwitomat iban".
#include "core/utils/iban_validator.h"
#include "features/transfer/domain/print_values.h"
#include "fuzz_input.h"

using kwitomat::IbanValidator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString typed = kwitomat::fuzz::text(data, size);
    const bool shape = IbanValidator::validate(typed);
    const QString grouped = IbanValidator::format(typed);
    const QString normalized = kwitomat::normalizeKonto(typed);
    // Grouping only adds spaces: the shape and the digits stay what they were.
    KWITOMAT_FUZZ_CHECK(IbanValidator::validate(grouped) == shape);
    KWITOMAT_FUZZ_CHECK(IbanValidator::withoutWhitespace(grouped) ==
                        IbanValidator::withoutWhitespace(typed));
    if (shape) {
        KWITOMAT_FUZZ_CHECK(normalized.size() == 26);
        const bool digits = IbanValidator::checkMod97(normalized);
        KWITOMAT_FUZZ_CHECK(digits == IbanValidator::checkMod97(kwitomat::normalizeKonto(grouped)));
    }
    (void)IbanValidator::bigMod97(normalized);
    (void)kwitomat::kontoSuffix(normalized);
    return 0;
}
