// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/found_transfer.h"

#include <QString>

namespace kwitomat {

// Reads the text of a payment QR code of the Polish banks' 2D recommendation, the code
// Kwitomat prints itself: NIP|PL|account|grosze as six digits|name|title|||.
//
// Lenient where codes on real bills differ: a byte-order mark, white space or a line break
// around the text or a field, "pl" in lower case, the trailing reserve fields shortened or
// holding something, a tax number written with dashes. Strict where a wrong value would send
// money astray: the account must be 26 digits with valid control digits, the amount exactly
// six digits. A tax number with a wrong check digit is left out with a note. "000000" reads
// as a code without an amount (some billers leave it to the payer), with a note.
BillReading readPaymentQr(const QString& text);

// The longest text taken as a payment code: the recommendation allows 160 bytes; the margin
// keeps codes with longer reserve fields.
inline constexpr qsizetype kMaxPaymentQrText = 512;

} // namespace kwitomat
