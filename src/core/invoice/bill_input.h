// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/found_transfer.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace kwitomat {

// The largest bill read: a phone photo of a bill is a few megabytes, a scan of several pages
// more.
inline constexpr qint64 kMaxBillBytes = qint64{64} * 1024 * 1024;
// Reading one picture takes well under a second; a stuck scanner must not keep anybody waiting.
inline constexpr int kScannerTimeoutMs = 60'000;

// What a bill file holds, told from its first bytes.
enum class BillInput {
    Xml,         // an e-invoice, or some other XML
    PaymentText, // the text of a payment QR code, as a scanner app copies it
    Picture,     // anything else: a PDF or a picture, for the code scanner
};
BillInput billInputKind(const QByteArray& bytes);

// The bytes without a UTF-8 byte-order mark.
QByteArray withoutByteOrderMark(const QByteArray& bytes);

// The reading of a bill that needs no code scanner (an e-invoice, or a payment code's text);
// nothing for a picture or a PDF, which the scanner reads.
std::optional<BillReading> readTextBill(const QByteArray& bytes);

// The transfer in the texts of the QR codes found on one bill: the first payment code wins;
// without one, the most telling refusal (a payment code with a bad account says more than a
// code that is no payment code at all).
BillReading readScannedCodes(const QStringList& codes);

} // namespace kwitomat
