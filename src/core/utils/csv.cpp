// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/csv.h"

#include "core/utils/error.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::csv {

namespace {

// Converts between delimited text and rows of fields. read() decodes the bytes, picks the
// separator from the header, then lets Reader walk the text in one forward pass, with a position
// and a line counter that its methods share. write() goes the other way, passing each field
// through guardFormula before deciding whether it needs quotes. read() leaves guarding apostrophes
// in the fields, so taking them off with unguardFormula is a separate step for the caller.
bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Steps over one line break (CRLF counts once) and returns the position after it.
qsizetype skipLineBreak(const QString& text, qsizetype at) {
    // In "a\r\nb" this moves from 1 to 3, so the line feed is not met again and counted as a
    // second line.
    if (text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n') {
        return at + 2;
    }
    return at + 1;
}

bool isFormulaStart(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || isLineBreak(c);
}

// The apostrophes at the start of the field, and whether a formula character follows them.
bool startsLikeFormulaAfter(const QString& field, qsizetype apostrophes) {
    return field.size() > apostrophes && isFormulaStart(field.at(apostrophes));
}

// For a field of nothing but apostrophes this is the field's size, and startsLikeFormulaAfter is
// then false.
qsizetype leadingApostrophes(const QString& field) {
    qsizetype n = 0;
    while (n < field.size() && field.at(n) == u'\'') {
        ++n;
    }
    return n;
}

bool isPlainNegativeNumber(const QString& field) {
    // "-12,50" and "-12.50" match; "-1+2" does not, so guardFormula gives it an apostrophe.
    static const QRegularExpression number(u"^-\\d+([.,]\\d+)?$"_s);
    return number.match(field).hasMatch();
}

// From the header line: blank lines and lines of bare separators (a blank spreadsheet row)
// before it say nothing about the separator.
QChar detectSeparator(const QString& text) {
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool content = false;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote flips the state twice and leaves it as it was, so separators inside a
        // quoted header name stay uncounted.
        if (c == u'"') {
            quoted = !quoted;
            content = true;
        } else if (!quoted && isLineBreak(c)) {
            if (content) {
                break;
            }
            // Counts from a line without content must not leak into the header: for ";;;" followed
            // by "a,b,c;d" the result is 2 commas against 1 semicolon, hence ",".
            commas = 0;
            semicolons = 0;
        } else if (!quoted && c == u',') {
            ++commas;
        } else if (!quoted && c == u';') {
            ++semicolons;
        } else if (!c.isSpace()) {
            content = true;
        }
    }
    // A single-column header or an empty text counts 0 to 0 and gets ";".
    return commas > semicolons ? u',' : u';';
}

// Keeps a reference to the text, which must outlive the reader. Whoever moves m_at past a line
// break must also raise m_line, or the line numbers in records and error messages drift.
class Reader {
public:
    Reader(const QString& text, QChar separator) : m_text(text), m_separator(separator) {}

    QList<Record> records() {
        QList<Record> out;
        while (m_at < m_text.size()) {
            // Tested only where a record would start, so a line of bare separators still becomes a
            // record, of empty fields.
            if (isLineBreak(m_text.at(m_at))) {
                m_at = skipLineBreak(m_text, m_at);
                ++m_line;
                continue;
            }
            out.append(record());
        }
        return out;
    }

private:
    Record record() {
        Record rec;
        // Taken before any field is read, because a quoted line break moves m_line on.
        rec.line = m_line;
        while (true) {
            rec.fields.append(field());
            // Checked after a field, not before one: in "a;" the separator is passed first, then
            // field() runs at the end of the text and adds the empty second field.
            if (m_at >= m_text.size()) {
                return rec;
            }
            const QChar c = m_text.at(m_at);
            if (c == m_separator) {
                ++m_at;
                continue;
            }
            // field() stops only at a separator, a line break or the end.
            m_at = skipLineBreak(m_text, m_at);
            ++m_line;
            return rec;
        }
    }

    QString field() {
        // The bounds check is needed, since a separator at the very end of the text leads here
        // with nothing left to read.
        if (m_at < m_text.size() && m_text.at(m_at) == u'"') {
            return quotedField();
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text.at(m_at) != m_separator &&
               !isLineBreak(m_text.at(m_at))) {
            ++m_at;
        }
        // A quote inside an unquoted field is taken as it stands, as spreadsheets do.
        return m_text.mid(start, m_at - start);
    }

    QString quotedField() {
        // m_line may move on while the field is read; an unclosed quote is reported on the line
        // where it opened.
        const int openedOn = m_line;
        ++m_at;
        QString value;
        while (true) {
            if (m_at >= m_text.size()) {
                throw Error(
                    u"wiersz %1: cudzysłów otwarty w tym wierszu nie został zamknięty"_s.arg(
                        openedOn));
            }
            const QChar c = m_text.at(m_at);
            if (c == u'"') {
                // "a""b" in quotes reads as a"b: a pair of quotes stands for one, and only a lone
                // quote closes the field.
                if (m_at + 1 < m_text.size() && m_text.at(m_at + 1) == u'"') {
                    value.append(u'"');
                    m_at += 2;
                    continue;
                }
                ++m_at;
                break;
            }
            if (isLineBreak(c)) {
                // A line break inside a field is kept as a line feed, whatever the file uses.
                m_at = skipLineBreak(m_text, m_at);
                ++m_line;
                value.append(u'\n');
                continue;
            }
            value.append(c);
            ++m_at;
        }
        // record() takes anything that is not the separator for a line break, so other text after
        // the closing quote has to be refused here.
        if (m_at < m_text.size() && m_text.at(m_at) != m_separator &&
            !isLineBreak(m_text.at(m_at))) {
            throw Error(u"wiersz %1: po zamykającym cudzysłowie jest tekst zamiast separatora "
                        u"„%2”"_s.arg(m_line)
                            .arg(m_separator));
        }
        return value;
    }

    const QString& m_text;
    QChar m_separator;
    qsizetype m_at = 0;
    int m_line = 1;
};

bool needsQuotes(const QString& field, QChar separator) {
    return std::any_of(field.cbegin(), field.cend(), [separator](QChar c) {
        return c == separator || c == u'"' || isLineBreak(c);
    });
}

} // namespace

// A field of spaces is not empty, so a record holding one is not blank.
bool Record::isBlank() const {
    return std::all_of(fields.cbegin(), fields.cend(),
                       [](const QString& f) { return f.isEmpty(); });
}

QString guardFormula(const QString& field) {
    // "=1+1" becomes "'=1+1" and "'=x" becomes "''=x", while "'abc" stays, as no formula character
    // follows its apostrophe.
    if (!startsLikeFormulaAfter(field, leadingApostrophes(field)) || isPlainNegativeNumber(field)) {
        return field;
    }
    return u'\'' + field;
}

QString unguardFormula(const QString& field) {
    const qsizetype apostrophes = leadingApostrophes(field);
    // The same test as in guardFormula, so only an apostrophe that could have been added is
    // removed: "''=x" gives "'=x", and "'abc" is left alone.
    if (apostrophes == 0 || !startsLikeFormulaAfter(field, apostrophes)) {
        return field;
    }
    return field.mid(1);
}

Table read(const QByteArray& bytes, std::optional<text_encoding::Encoding> encoding) {
    const QString text = text_encoding::decodeText(bytes, encoding);
    Table table;
    table.separator = detectSeparator(text);
    table.records = Reader(text, table.separator).records();
    return table;
}

QByteArray write(const QList<QStringList>& rows, QChar separator, bool byteOrderMark) {
    QString text;
    if (byteOrderMark) {
        text.append(QChar::ByteOrderMark);
    }
    // A row with no fields, or with one empty field, is written as a bare CRLF, which read() skips
    // as an empty line.
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) {
                text.append(separator);
            }
            // Guarded before quoting: once quoted, the field would start with a quote and its
            // formula character would no longer be recognised.
            const QString field = guardFormula(row.at(i));
            if (needsQuotes(field, separator)) {
                text.append(u'"');
                text.append(QString(field).replace(u'"', u"\"\""_s));
                text.append(u'"');
            } else {
                text.append(field);
            }
        }
        text.append(u"\r\n"_s);
    }
    return text.toUtf8();
}

} // namespace kwitomat::csv
