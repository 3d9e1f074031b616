// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/qr/payment_qr.h"

#include "core/invoice/nip.h"
#include "core/utils/amount.h"
#include "core/utils/iban_validator.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

bool isDroppedCharacter(char32_t c) {
    // "|" separates the fields; control and format characters have no place in a name or
    // title and some banking apps stop reading at them.
    if (c == U'|') {
        return true;
    }
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

// Drops the last character, keeping a surrogate pair whole, and any space it leaves behind.
void dropLastCharacter(QString& text) {
    qsizetype n = text.size() - 1;
    if (n > 0 && text[n].isLowSurrogate() && text[n - 1].isHighSurrogate()) {
        --n;
    }
    text.truncate(std::max<qsizetype>(n, 0));
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
}

std::optional<int> groszeOf(const ParsedAmount& amount, QString& reason) {
    // The grosze the stubs print, as the form state read them.
    switch (amount.checkUpTo(paymentqr::kMaxGrosze)) {
    case AmountCheck::Ok:
        return int(amount.amount()->grosze());
    case AmountCheck::Invalid:
        reason = u"Kod QR wymaga kwoty większej od zera"_s;
        return std::nullopt;
    case AmountCheck::TooLarge:
        reason = u"Kod QR tylko dla kwot do 9 999,99 zł"_s;
        return std::nullopt;
    }
    return std::nullopt;
}

bool isAccountNumber(const QString& konto) {
    if (konto.size() != 26) {
        return false;
    }
    for (const QChar c : konto) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return IbanValidator::checkMod97(konto);
}

QString joinLines(const QString& first, const QString& second) {
    return first + u' ' + second;
}

QString assemble(const PaymentQr& code) {
    // Tax number | country | account | amount | name | title | three reserve fields.
    return code.nip + u"|PL|"_s + code.konto + u'|' + u"%1"_s.arg(code.grosze, 6, 10, QChar(u'0')) +
           u'|' + code.nazwa + u'|' + code.tytul + u"|||"_s;
}

} // namespace

QString paymentQrText(const QString& text, int maxChars) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        // An unpaired half of a surrogate pair falls under Other_Surrogate and is dropped.
        if (QChar::isSpace(c)) {
            clean += u' ';
        } else if (!isDroppedCharacter(c)) {
            clean += text.mid(i, units);
        }
        i += units - 1;
    }
    clean = clean.simplified();

    qsizetype end = 0;
    for (int count = 0; end < clean.size() && count < maxChars; ++count) {
        end += (clean[end].isHighSurrogate() && end + 1 < clean.size()) ? 2 : 1;
    }
    clean.truncate(end);
    while (clean.endsWith(u' ')) {
        clean.chop(1);
    }
    return clean;
}

QStringList paymentQrLines(const PaymentQr& code) {
    if (!code.hasCode()) {
        return {};
    }
    // Grouped as banks show an account number: the control digits, then fours.
    QString konto = code.konto.left(2);
    for (qsizetype i = 2; i < code.konto.size(); i += 4) {
        konto += u' ' + code.konto.mid(i, 4);
    }
    return {
        u"Odbiorca: "_s + code.nazwa,
        u"Konto: "_s + konto,
        u"Kwota: "_s + Amount::fromGrosze(code.grosze).printed() + u" PLN"_s,
        u"Tytuł: "_s + code.tytul,
    };
}

QStringList paymentQrShortenings(const PaymentQr& code) {
    QStringList lines;
    if (code.hasCode() && code.nazwaShortened) {
        lines << u"Nazwa skrócona do %1 znaków w kodzie"_s.arg(paymentqr::kMaxNazwa);
    }
    if (code.hasCode() && code.tytulShortened) {
        lines << u"Tytuł skrócony do %1 znaków w kodzie"_s.arg(paymentqr::kMaxTytul);
    }
    return lines;
}

PaymentQr paymentQr(const PrintJob& job) {
    PaymentQr code;
    if (job.waluta.trimmed().toUpper() != u"PLN"_s) {
        code.reason = u"Kod QR tylko dla przelewów w PLN"_s;
        return code;
    }
    const std::optional<int> grosze = groszeOf(job.amount, code.reason);
    if (!grosze) {
        return code;
    }
    if (!isAccountNumber(job.konto)) {
        code.reason = u"Kod QR wymaga poprawnego numeru konta"_s;
        return code;
    }

    // The transfer's checks refuse a wrong tax number; one that slips through is left out
    // rather than carried into a code the bank would read as the payee's.
    code.nip = normalizeNip(job.nip);
    code.konto = job.konto;
    code.grosze = *grosze;
    const QString nazwa = joinLines(job.odbiorca, job.odbiorcaCd);
    const QString tytul = joinLines(job.tytul1, job.tytul2);
    code.nazwa = paymentQrText(nazwa, paymentqr::kMaxNazwa);
    code.tytul = paymentQrText(tytul, paymentqr::kMaxTytul);
    code.payload = assemble(code);
    // Characters beyond Polish letters take three or four bytes; the recommendation's limit
    // holds in bytes as well, the title giving way first.
    while (code.payload.toUtf8().size() > paymentqr::kMaxPayloadUtf8) {
        dropLastCharacter(code.tytul.isEmpty() ? code.nazwa : code.tytul);
        code.payload = assemble(code);
    }
    code.nazwaShortened = code.nazwa != paymentQrText(nazwa, int(nazwa.size()));
    code.tytulShortened = code.tytul != paymentQrText(tytul, int(tytul.size()));
    return code;
}

} // namespace kwitomat
