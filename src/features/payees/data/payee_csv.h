#pragma once

#include "features/payees/data/payee_model.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The payee book as a spreadsheet: a header row naming the columns, then one payee a row.
// Written as UTF-8 with a byte-order mark, ";" between fields and CRLF line ends, which common
// spreadsheet programs open as they are, Polish letters and all.
namespace kwitomat::payee_csv {

// The columns as written, in this order: the alias, then the six members of the book file.
QStringList columns();

QByteArray write(const QList<PayeeModel>& book);

// One payee as found in the file, with the file line it starts on, for messages.
struct Row {
    PayeeModel payee;
    int line = 0;
    // Why the row cannot be read as a payee; empty for a good one.
    QString problem;
};

// Columns may come in any order and any letter case; the alias column is required, a missing
// other column leaves its member empty. Blank rows are skipped. The texts are taken as they
// stand: checking and normalising them is the importer's.
// Throws kwitomat::Error for a file that cannot be read as such a table at all.
QList<Row> read(const QByteArray& bytes);

} // namespace kwitomat::payee_csv
