#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace kwitomat::csv {

// One record of a delimited text file.
struct Record {
    QStringList fields;
    // The file line on which the record starts (1-based); a quoted line break inside a field
    // makes the next record start further down.
    int line = 0;

    // Every field empty: spreadsheets save a blank row as a line of bare separators.
    [[nodiscard]] bool isBlank() const;
};

struct Table {
    QChar separator;
    QList<Record> records;
};

// Reads UTF-8 text (a leading byte-order mark is skipped) in the RFC 4180 form: a field may be
// quoted, and then holds separators, line breaks and doubled quotes; records end at CRLF, LF or
// CR; empty lines are skipped. The separator is "," or ";", whichever the first record has more
// of outside quotes (";" on a tie, as spreadsheets in Polish write it).
// Throws kwitomat::Error, naming the line, for text that is not UTF-8, a quoted field that never
// ends, or text right after a closing quote.
Table read(const QByteArray& bytes);

// Writes the rows as UTF-8 with CRLF after every record, quoting only the fields that hold the
// separator, a quote or a line break. A byte-order mark lets spreadsheet programs see UTF-8.
QByteArray write(const QList<QStringList>& rows, QChar separator, bool byteOrderMark);

} // namespace kwitomat::csv
