// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The e-invoice reader: any file a user opens with "kwitomat odczytaj" or drops on the window.
#include "core/invoice/ksef_invoice_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kwitomat::BillReading reading =
        kwitomat::readKsefInvoice(kwitomat::fuzz::bytes(data, size));
    // Either a transfer or one reason, never both and never neither.
    KWITOMAT_FUZZ_CHECK(reading.transfer.has_value() == reading.refusal.isEmpty());
    if (reading.transfer) {
        const kwitomat::FoundTransfer& found = *reading.transfer;
        // Only a positive amount in złoty is ever offered for a slip.
        KWITOMAT_FUZZ_CHECK(found.waluta == u"PLN");
        KWITOMAT_FUZZ_CHECK(found.grosze && *found.grosze > 0);
        // An account is filled only when it is 26 digits, and it is one the invoice named.
        KWITOMAT_FUZZ_CHECK(found.konto.isEmpty() || found.konto.size() == 26);
        bool named = found.konto.isEmpty();
        for (const kwitomat::BillAccount& account : found.accounts) {
            named = named || account.konto == found.konto;
        }
        KWITOMAT_FUZZ_CHECK(named);
        KWITOMAT_FUZZ_CHECK(found.nip.isEmpty() || found.nip.size() == 10);
    }
    return 0;
}
