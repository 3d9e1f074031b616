// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/invoice/bill_input.h"

#include "core/invoice/ksef_invoice_reader.h"
#include "core/invoice/payment_qr_reader.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Sorts a bill's bytes by their content alone into XML, payment text or picture, and passes the
// first two to their readers without the byte-order mark; a picture yields nothing. Texts decoded
// elsewhere enter through readScannedCodes, which tries them in order and stops at the first that
// gives a transfer.
QByteArray withoutByteOrderMark(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

BillInput billInputKind(const QByteArray& bytes) {
    const QByteArray start = withoutByteOrderMark(bytes).trimmed();
    if (start.startsWith('<')) {
        return BillInput::Xml;
    }
    // A UTF-8 character takes up to four bytes, hence the factor. Binary data that happens to hold
    // a '|' still has to pass the UTF-8 and NUL tests below.
    if (start.contains('|') && start.size() <= kMaxPaymentQrText * 4) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(start);
        if (!utf8.hasError() && !text.contains(QChar(0))) {
            return BillInput::PaymentText;
        }
    }
    return BillInput::Picture;
}

std::optional<BillReading> readTextBill(const QByteArray& bytes) {
    switch (billInputKind(bytes)) {
    case BillInput::Xml:
        return readKsefInvoice(withoutByteOrderMark(bytes));
    case BillInput::PaymentText:
        return readPaymentQr(QString::fromUtf8(withoutByteOrderMark(bytes)));
    case BillInput::Picture:
        break;
    }
    return std::nullopt;
}

BillReading readScannedCodes(const QStringList& codes) {
    BillReading best = BillReading::refused(u"Kod QR nie jest kodem płatności polskich banków"_s);
    for (const QString& code : codes) {
        BillReading reading = readPaymentQr(code);
        if (reading.transfer) {
            return reading;
        }
        // Five separators make six fields, enough to resemble a payment code; of several such
        // refusals the last stays.
        if (code.count(u'|') >= 5) {
            best = reading;
        }
    }
    return best;
}

} // namespace kwitomat
