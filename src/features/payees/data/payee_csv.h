// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/text_encoding.h"
#include "features/payees/data/payee_model.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// The payee book as a spreadsheet: a header row naming the columns, then one payee a row.
// Written as UTF-8 with a byte-order mark, ";" between fields and CRLF line ends, which common
// spreadsheet programs open as they are, Polish letters and all.
namespace kwitomat::payee_csv {

// The columns as written, in this order: the alias, then the seven members of the book file.
QStringList columns();

// The tax-number column only when a payee has one.
QByteArray write(const QList<PayeeModel>& book);

// One payee as found in the file, with the file line it starts on, for messages.
struct Row {
    PayeeModel payee;
    int line = 0;
    // Why the row cannot be read as a payee; empty for a good one.
    QString problem;
};

// Columns may come in any order and any letter case; the alias column is required, a missing
// other column leaves its member empty. Blank rows are skipped, and so are empty titles after
// the last column (a trailing separator). The texts are taken as they stand, but for the
// apostrophe write() puts before a cell a spreadsheet would run as a formula: checking and
// normalising them is the importer's.
// Throws kwitomat::Error for a file that cannot be read as such a table at all, and
// text_encoding::UnsureEncoding (see csv::read) when no encoding is given and the file may be
// in a legacy one.
QList<Row> read(const QByteArray& bytes,
                std::optional<text_encoding::Encoding> encoding = std::nullopt);

} // namespace kwitomat::payee_csv
