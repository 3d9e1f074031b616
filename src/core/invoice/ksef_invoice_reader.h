// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/found_transfer.h"

#include <QByteArray>

namespace kwitomat {

// Reads the transfer a KSeF e-invoice asks for, from its XML in the FA(3) or the earlier
// FA(2) structure: the seller (or the factor it assigned the claim to) as the payee, the
// accounts, the amount to pay, "Faktura <number>" as the title, the seller's NIP, the due date.
//
// The amount to pay is the amount due after settlements where the invoice gives one, else
// the gross total, less what the invoice records as paid in part. Refused with one Polish
// sentence: a file that is no such invoice or is not well-formed XML, one with a document type
// declaration (entities could otherwise reach outside the file), one over the size cap, an
// invoice in a currency other than the złoty, one with nothing or a negative amount to pay.
// Everything else the user must know comes as notes of the transfer.
BillReading readKsefInvoice(const QByteArray& xml);

// The largest file read: KSeF takes invoices of up to 1 MB, 3 MB with attachments.
inline constexpr qsizetype kMaxInvoiceBytes = qsizetype{4} * 1024 * 1024;

inline constexpr auto kKsefFa3Namespace = "http://crd.gov.pl/wzor/2025/06/25/13775/";
inline constexpr auto kKsefFa2Namespace = "http://crd.gov.pl/wzor/2023/06/29/12648/";

} // namespace kwitomat
