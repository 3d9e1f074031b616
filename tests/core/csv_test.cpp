#include "core/utils/csv.h"
#include "core/utils/error.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace csv = kwitomat::csv;

namespace {

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QChar separator;
    QList<QStringList> fields;
    QList<int> lines; // the line each record starts on
};

QList<QStringList> fieldsOf(const csv::Table& table) {
    QList<QStringList> out;
    for (const csv::Record& r : table.records) {
        out.append(r.fields);
    }
    return out;
}

QList<int> linesOf(const csv::Table& table) {
    QList<int> out;
    for (const csv::Record& r : table.records) {
        out.append(r.line);
    }
    return out;
}

TEST(CsvRead, FieldsRecordsAndLinesFollowTheQuotingRules) {
    const ReadCase cases[] = {
        {"plain, LF", "a;b\nc;d\n", u';', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CRLF and no final line break", "a;b\r\nc;d", u';', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"lone CR ends a record", "a;b\rc;d\r", u';', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"commas win when the header has more of them",
         "a,b,c;d\n1,2,3;4\n",
         u',',
         {{"a", "b", "c;d"}, {"1", "2", "3;4"}},
         {1, 2}},
        {"separators inside quotes do not count",
         "\"a,b,c\";d\nx;y\n",
         u';',
         {{"a,b,c", "d"}, {"x", "y"}},
         {1, 2}},
        {"a tie is a semicolon", "a\nb\n", u';', {{"a"}, {"b"}}, {1, 2}},
        {"quoted separator, doubled quote, empty quoted field",
         "\"Kowalski; Jan\";\"powiedział \"\"tak\"\"\";\"\"\n",
         u';',
         {{"Kowalski; Jan", "powiedział \"tak\"", ""}},
         {1}},
        {"line breaks inside a field move the next record's line",
         "\"a\r\nb\nc\";x\ny;z\n",
         u';',
         {{"a\nb\nc", "x"}, {"y", "z"}},
         {1, 4}},
        {"byte-order mark is skipped",
         "\xEF\xBB\xBF"
         "alias;konto\r\nA;1\r\n",
         u';',
         {{"alias", "konto"}, {"A", "1"}},
         {1, 2}},
        {"empty lines are skipped but counted",
         "a;b\n\n\r\nc;d\n\n",
         u';',
         {{"a", "b"}, {"c", "d"}},
         {1, 4}},
        {"empty fields, a trailing separator", ";;\na;\n", u';', {{"", "", ""}, {"a", ""}}, {1, 2}},
        {"a quote inside an unquoted field is kept",
         "5\" dysk;b\n",
         u';',
         {{"5\" dysk", "b"}},
         {1}},
        {"Polish letters", "zażółć;gęślą\n", u';', {{"zażółć", "gęślą"}}, {1}},
        {"nothing at all", "", u';', {}, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const csv::Table table = csv::read(c.bytes);
        EXPECT_EQ(table.separator, c.separator);
        EXPECT_EQ(fieldsOf(table), c.fields);
        EXPECT_EQ(linesOf(table), c.lines);
    }
}

TEST(CsvRead, ADamagedFileNamesTheLine) {
    const std::pair<QByteArray, QString> cases[] = {
        {"a;b\nc;\"never\nclosed;x\n", u"wiersz 2:"_s},
        {"a;b\n\"x\"y;z\n", u"wiersz 2:"_s},
        {"a;b\n\"line\nbreak\" tail;z\n", u"wiersz 3:"_s},
        {"a;\xB3\xF3\xBF\n", u"UTF-8"_s}, // Windows-1250 "łóż"
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        try {
            csv::read(bytes);
            ADD_FAILURE() << "read a damaged file";
        } catch (const kwitomat::Error& e) {
            EXPECT_TRUE(e.text().contains(expected)) << e.text().toStdString();
        }
    }
}

TEST(CsvWrite, QuotesOnlyWhatNeedsItAndReadsBackTheSame) {
    const QList<QStringList> rows = {
        {u"alias"_s, u"tytul"_s},
        {u"plain"_s, u"a;b"_s},
        {u"say \"hi\""_s, u"two\nlines"_s},
        {u""_s, u"zażółć, gęślą"_s},
    };
    const QByteArray bytes = csv::write(rows, u';', true);
    EXPECT_EQ(bytes, "\xEF\xBB\xBF"
                     "alias;tytul\r\n"
                     "plain;\"a;b\"\r\n"
                     "\"say \"\"hi\"\"\";\"two\nlines\"\r\n"
                     ";zażółć, gęślą\r\n");
    const csv::Table back = csv::read(bytes);
    EXPECT_EQ(back.separator, u';');
    EXPECT_EQ(fieldsOf(back), rows);

    // With a comma as separator the comma is what needs quotes.
    EXPECT_EQ(csv::write({{u"a,b"_s, u"c;d"_s}}, u',', false), "\"a,b\",c;d\r\n");
}

} // namespace
