// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/print/document_printer.h"

namespace kwitomat {

// Prints through the CUPS server that libcups finds (CUPS_SERVER, client.conf or the local
// socket). Every job asks for A4 at 100 %: print-scaling=none and fit-to-page off, so neither
// the server's filters nor the printer fit the page into its margins.
class CupsPrinter : public DocumentPrinter {
public:
    QList<PrinterInfo> printers() override;
    PrintedJob print(const QByteArray& pdf, const PrintRequest& request) override;

    // Picks the queue for a request: the one named (which must exist), else the default. Throws
    // Error when there is none.
    static PrinterInfo choose(const QList<PrinterInfo>& printers, const QString& name);
};

} // namespace kwitomat
