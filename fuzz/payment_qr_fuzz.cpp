// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment QR code reader: the text of any QR code found on a bill, or pasted.
#include "core/invoice/payment_qr_reader.h"
#include "core/qr/payment_qr.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = kwitomat::fuzz::text(data, size);
    const kwitomat::BillReading reading = kwitomat::readPaymentQr(text);
    KWITOMAT_FUZZ_CHECK(reading.transfer.has_value() == reading.refusal.isEmpty());
    if (!reading.transfer) {
        return 0;
    }
    const kwitomat::FoundTransfer& found = *reading.transfer;
    KWITOMAT_FUZZ_CHECK(found.konto.size() == 26);
    KWITOMAT_FUZZ_CHECK(!found.grosze || (*found.grosze > 0 && *found.grosze <= 999'999));
    KWITOMAT_FUZZ_CHECK(found.nip.isEmpty() || found.nip.size() == 10);

    // What was read, printed again as Kwitomat prints a code, reads back the same: the two
    // directions agree on every field they share.
    if (found.grosze) {
        kwitomat::PrintJob job;
        job.odbiorca = found.odbiorca;
        job.konto = found.konto;
        job.waluta = QStringLiteral("PLN");
        job.kwota = kwitomat::formatGrosze(*found.grosze);
        job.amount = kwitomat::ParsedAmount::parse(job.kwota);
        job.tytul1 = found.tytul;
        const kwitomat::PaymentQr code = kwitomat::paymentQr(job);
        KWITOMAT_FUZZ_CHECK(code.hasCode());
        const kwitomat::BillReading again = kwitomat::readPaymentQr(code.payload);
        KWITOMAT_FUZZ_CHECK(again.transfer && again.transfer->konto == found.konto &&
                            again.transfer->grosze == found.grosze);
        KWITOMAT_FUZZ_CHECK(again.transfer->odbiorca == code.nazwa &&
                            again.transfer->tytul == code.tytul);
    }
    return 0;
}
