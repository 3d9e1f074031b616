// The amount reader: every typed text of the amount field, the preview and "kwitomat slownie".
#include "core/utils/amount.h"
#include "core/utils/kwota_slownie.h"
#include "fuzz_input.h"

#include <optional>

using kwitomat::Amount;
using kwitomat::AmountCheck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString typed = kwitomat::fuzz::text(data, size);
    const std::optional<Amount> amount = kwitomat::readAmount(typed);
    const AmountCheck check = kwitomat::checkAmount(typed);
    // The form's check passes only what the reader reads as a positive amount the cells hold.
    if (check == AmountCheck::Ok) {
        KWITOMAT_FUZZ_CHECK(amount && !amount->negative && amount->grosze);
        KWITOMAT_FUZZ_CHECK(*amount->grosze > 0 &&
                            *amount->grosze <= kwitomat::kMaxPrintableGrosze);
    }
    if (check == AmountCheck::TooLarge) {
        KWITOMAT_FUZZ_CHECK(amount && !amount->negative);
    }

    // What is printed and recorded reads back as the very same grosze, never as "-0,00".
    const QString printed = kwitomat::formatAmountForPrint(typed);
    const std::optional<Amount> reread = kwitomat::readAmount(printed);
    KWITOMAT_FUZZ_CHECK(reread && reread->grosze);
    KWITOMAT_FUZZ_CHECK(!printed.startsWith(u"-0,00"));
    if (amount && amount->grosze) {
        KWITOMAT_FUZZ_CHECK(*reread->grosze == *amount->grosze);
        KWITOMAT_FUZZ_CHECK(reread->negative == (amount->negative && *amount->grosze > 0));
    } else {
        KWITOMAT_FUZZ_CHECK(printed == u"0,00");
    }
    const QString withPoint = kwitomat::formatAmountWithPoint(typed);
    KWITOMAT_FUZZ_CHECK(QString(withPoint).replace(u'.', u',') == printed);

    // The words never fail and are never empty.
    KWITOMAT_FUZZ_CHECK(!kwitomat::kwotaSlownie(typed).isEmpty());
    KWITOMAT_FUZZ_CHECK(!kwitomat::kwotaSlownie(withPoint).isEmpty());
    return 0;
}
