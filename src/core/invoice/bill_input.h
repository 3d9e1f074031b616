// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/found_transfer.h"

#include <QByteArray>
#include <QStringList>

namespace kwitomat {

// What a bill file holds, told from its first bytes.
enum class BillInput {
    Xml,         // an e-invoice, or some other XML
    PaymentText, // the text of a payment QR code, as a scanner app copies it
    Picture,     // anything else: a PDF or a picture, for the code scanner
};
BillInput billInputKind(const QByteArray& bytes);

// The bytes without a UTF-8 byte-order mark.
QByteArray withoutByteOrderMark(const QByteArray& bytes);

// The transfer in the texts of the QR codes found on one bill: the first payment code wins;
// without one, the most telling refusal (a payment code with a bad account says more than a
// code that is no payment code at all).
BillReading readScannedCodes(const QStringList& codes);

} // namespace kwitomat
