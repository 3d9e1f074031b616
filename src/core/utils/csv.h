// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/text_encoding.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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

// Reads text in the RFC 4180 form: a field may be quoted, and then holds separators, line
// breaks and doubled quotes; records end at CRLF, LF or CR; empty lines are skipped. The
// separator is "," or ";", whichever the header (the first line with more than separators and
// blanks) has more of outside quotes (";" on a tie, as spreadsheets in Polish write it).
// The bytes are decoded as text_encoding::decodeText does: in the given encoding, or as UTF-8
// (a leading byte-order mark skipped) when that is plainly right; a file that may be in a
// legacy encoding throws text_encoding::UnsureEncoding, naming the likely one.
// Throws kwitomat::Error, naming the line, for a quoted field that never ends, or text right
// after a closing quote.
Table read(const QByteArray& bytes, std::optional<text_encoding::Encoding> encoding = std::nullopt);

// Writes the rows as UTF-8 with CRLF after every record, quoting only the fields that hold the
// separator, a quote or a line break. A byte-order mark lets spreadsheet programs see UTF-8.
// Every field passes through guardFormula first.
QByteArray write(const QList<QStringList>& rows, QChar separator, bool byteOrderMark);

// A spreadsheet runs a cell that starts with "=", "+", "-" or "@" (or a tab or a line break
// before one) as a formula, so such a text gains a leading apostrophe, which spreadsheets show
// as text and hide. A minus before a plain number ("-12,50") stays: that cell is a number.
// A text that already starts with apostrophes before such a character gains one more, so
// unguardFormula gives every text back exactly.
QString guardFormula(const QString& field);
// Takes the apostrophe guardFormula added away again.
QString unguardFormula(const QString& field);

} // namespace kwitomat::csv
