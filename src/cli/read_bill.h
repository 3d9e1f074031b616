// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/bill_input.h"
#include "core/invoice/found_transfer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kwitomat::cli {

// The window reads bills too: how a file is told apart and its codes read lives in the core.
using kwitomat::BillInput;
using kwitomat::billInputKind;
using kwitomat::readScannedCodes;

// The transfer as the JSON object "kwitomat render" reads (UTF-8, its keys, two spaces of
// indentation, a line break at the end).
QByteArray renderJobJson(const FoundTransfer& found);

// "kwitomat odczytaj": `scanner` is the program that finds QR codes in pictures and PDFs.
int runOdczytaj(const QStringList& args, const QString& scanner);

extern const char* const kOdczytajHelp;

} // namespace kwitomat::cli
