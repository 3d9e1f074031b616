// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/invoice/payment_qr_reader.h"

#include "core/invoice/nip.h"
#include "core/utils/iban_validator.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Nine fields in the recommendation; the name and the title are the last ones a transfer needs.
constexpr qsizetype kFieldCount = 9;
// The reader takes fields 0 to 5 by index, so a shorter list must be refused before they are read.
constexpr qsizetype kLeastFields = 6;

// Takes ASCII digits only and rejects an empty text, so the numeric conversion of the amount
// cannot meet digits of another script.
bool allDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString notPaymentCode() {
    return u"Kod QR nie jest kodem płatności polskich banków"_s;
}

} // namespace

// Every refusal returns before the transfer is filled, so none carries half-read values. A bad tax
// number costs only that field and adds a note.
BillReading readPaymentQr(const QString& text) {
    QString payload = text;
    // The mark goes first because trimmed() does not count it as white space; left in place, it
    // would stick to the tax number.
    if (payload.startsWith(QChar(0xFEFF))) {
        payload.remove(0, 1);
    }
    payload = payload.trimmed();
    if (payload.size() > kMaxPaymentQrText) {
        return BillReading::refused(notPaymentCode());
    }
    // Empty parts are kept, so an absent tax number still leaves "PL" at index 1.
    const QStringList fields = payload.split(u'|');
    if (fields.size() < kLeastFields || fields.size() > kFieldCount) {
        return BillReading::refused(notPaymentCode());
    }
    if (fields[1].trimmed().compare(u"PL"_s, Qt::CaseInsensitive) != 0) {
        return BillReading::refused(notPaymentCode());
    }

    const QString konto = fields[2].trimmed();
    if (konto.size() != 26 || !allDigits(konto) || !IbanValidator::checkMod97(konto)) {
        return BillReading::refused(
            u"Kod QR płatności ma niepoprawny numer konta; nic nie zostało wpisane"_s);
    }
    const QString kwota = fields[3].trimmed();
    if (kwota.size() != 6 || !allDigits(kwota)) {
        return BillReading::refused(
            u"Kod QR płatności ma niepoprawną kwotę (6 cyfr w groszach); nic nie zostało wpisane"_s);
    }

    FoundTransfer found;
    found.source = u"kod QR płatności"_s;
    found.accounts = {{konto, konto, false}};
    found.konto = konto;
    found.odbiorca = fields[4].simplified();
    found.tytul = fields[5].simplified();

    // "012345" becomes 12345 grosze, that is 123.45 zł. Zero leaves found.grosze unset, so no
    // amount of 0 is passed on as if the code had asked for it.
    const std::int64_t grosze = kwota.toLongLong();
    if (grosze > 0) {
        found.grosze = grosze;
    } else {
        found.notes.append(
            {BillNoteKind::NoAmount, u"Kod QR nie podaje kwoty; wpisz ją z rachunku"_s});
    }

    const QString nip = fields[0].trimmed();
    if (!nip.isEmpty()) {
        found.nip = normalizeNip(nip);
        if (found.nip.isEmpty()) {
            found.notes.append(
                {BillNoteKind::InvalidNip,
                 u"NIP odbiorcy z kodu QR (%1) jest niepoprawny i został pominięty"_s.arg(nip)});
        }
    }
    return {found, {}};
}

} // namespace kwitomat
