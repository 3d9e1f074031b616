// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/print_layout.h"
#include "core/utils/amount.h"
#include "features/transfer/domain/print_fit.h"
#include "features/transfer/domain/print_values.h"
#include "support/qt_printers.h"

#include <QMetaEnum>
#include <gtest/gtest.h>
#include <ostream>

namespace kwitomat {
// Tests how the text of a printed field is judged against the cells of its row: the counter beside
// the field, the grade of fit and the sentence that explains it. cellCounter is checked with bare
// numbers, while rowLengths is reached either from a form with settings, where the typed text is
// first turned into what will be printed, or from a ready PrintJob. The job tests start from
// shortJob and lengthen one field at a time. The filters shown and notable reduce the rows to maps
// by field, so a comparison also fails on a row that should have stayed silent.
void PrintTo(const CellCounter& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << '"' << (c.over ? " over" : "");
}
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RowLength; elsewhere a failed comparison would fall back to a generic dump. The field appears
// under its enumerator name, the fit as its number.
void PrintTo(const RowLength& n, std::ostream* os) {
    *os << QMetaEnum::fromType<FormField>().valueToKey(int(n.field)) << " ("
        << n.label.toStdString() << ") " << int(n.fit) << " \"" << n.counter.text.toStdString()
        << "\": " << n.note.toStdString();
}
} // namespace kwitomat

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

// --- the counter beside a field -----------------------------------------------------------

TEST(CellCounter, SpeaksUpNearTheEndOfTheRowAndSaysWhenOver) {
    struct Case {
        qsizetype used;
        int cells;
        CellCounter expected;
    };
    // The pairs sit on both sides of each turn: 23 of 27 is quiet and 24 speaks, 9 of 12 is quiet
    // and 10 speaks. A full row (27/27) is not yet over; the flag starts with the first character
    // beyond the cells (28/27).
    const Case cases[] = {
        {0, 27, {}},
        {23, 27, {}}, // four cells left: still quiet
        {24, 27, {u"24/27"_s, false}},
        {27, 27, {u"27/27"_s, false}},
        {28, 27, {u"28/27"_s, true}},
        {31, 27, {u"31/27"_s, true}},
        {200, 27, {u"200/27"_s, true}},
        {22, 26, {}},
        {26, 26, {u"26/26"_s, false}},
        {9, 12, {}}, // the amount row warns three cells before its end
        {10, 12, {u"10/12"_s, false}},
        {13, 12, {u"13/12"_s, true}},
        {3, 3, {}}, // a currency that fits never shows a counter
        {4, 3, {u"4/3"_s, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellCounter(c.used, c.cells), c.expected) << c.used << " in " << c.cells;
    }
}

// The rows that show something: a count or a sentence, by field.
QMap<FormField, RowLength> shown(const QList<RowLength>& rows) {
    QMap<FormField, RowLength> out;
    for (const RowLength& row : rows) {
        // A row that fits is still kept when it has a counter, as 26/26 for the account. Three
        // characters of currency in three cells have neither a counter nor a poorer fit and drop
        // out.
        if (row.fit != LengthFit::Fits || !row.counter.text.isEmpty()) {
            out.insert(row.field, row);
        }
    }
    return out;
}

// The rows that do not simply fit, by field.
QMap<FormField, RowLength> notable(const QList<RowLength>& rows) {
    // Unlike in shown, a counter alone does not keep a row here: 26/26 is left out, 28/27 stays.
    QMap<FormField, RowLength> out;
    for (const RowLength& row : rows) {
        if (row.fit != LengthFit::Fits) {
            out.insert(row.field, row);
        }
    }
    return out;
}

// The counts are of the printed value, not of the typed one. The account is typed with 34
// characters but counts 26 once "PL" and six spaces are gone, and the amount is rounded to two
// decimals before it is measured.
TEST(RowLengths, CountWhatWillBePrintedForEachField) {
    const TransferFormState form({
        .odbiorca = u"Spółdzielnia Mieszkaniowa „Łąka”"_s, // 32 characters
        .odbiorcaCd = u"ul. Długa 1"_s,
        // 26 digits once the spaces and the prefix are gone; typed, it is 34 characters.
        .konto = u"PL61 1090 1014 0000 0712 1981 2874"_s,
        .waluta = u"  eur "_s,     // three cells after trimming
        .kwota = u"1234567,005"_s, // printed "1234567,01": 10 characters
        .tytul1 = QString(31, u'x'),
        .tytul2 = QString(24, u'y'),
    });
    const QList<RowLength> rows = rowLengths(form, {});
    // Fatal on purpose: front() and back() below must not be called on an empty list.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.front().field, FormField::Odbiorca) << "page order";
    EXPECT_EQ(rows.back().field, FormField::Tytul2);
    const QMap<FormField, RowLength> expected{
        {FormField::Odbiorca,
         {FormField::Odbiorca,
          u"Odbiorca (linia 1)"_s,
          LengthFit::Squeezed,
          {u"32/27"_s, true},
          u"32 znaki w 27 polach: wydruk ściśnięty."_s}},
        {FormField::Konto,
         {FormField::Konto, u"Nr konta"_s, LengthFit::Fits, {u"26/26"_s, false}, {}}},
        {FormField::Kwota,
         {FormField::Kwota, u"Kwota"_s, LengthFit::Fits, {u"10/12"_s, false}, {}}},
        {FormField::Tytul1,
         {FormField::Tytul1,
          u"Tytułem (linia 1)"_s,
          LengthFit::Squeezed,
          {u"31/27"_s, true},
          u"31 znaków w 27 polach: wydruk ściśnięty."_s}},
        {FormField::Tytul2,
         {FormField::Tytul2, u"Tytułem (linia 2)"_s, LengthFit::Fits, {u"24/27"_s, false}, {}}},
    };
    // Comparing whole maps also proves the absences: the trimmed currency and the 11 characters of
    // the second recipient line must not turn up.
    EXPECT_EQ(shown(rows), expected);

    // An amount too large for its cells, as the print would write it.
    const auto big =
        notable(rowLengths(form.copyWith({.waluta = u"euro"_s, .kwota = u"1e15"_s}), {}));
    // 1e15 is written out as 16 digits, a comma and two decimals, which makes 19 characters for 12
    // cells. Had the row been missing from the map, value() would give an empty RowLength and the
    // comparison would fail.
    EXPECT_EQ(big.value(FormField::Kwota).counter, (CellCounter{u"19/12"_s, true}));
    EXPECT_EQ(big.value(FormField::Waluta).counter, (CellCounter{u"4/3"_s, true}));
}

// The baseline for the job tests: no row of it is notable, so whatever a test reports comes from
// the field it changed. The values are already in printed form, such as an account without spaces,
// because no form is involved.
PrintJob shortJob() {
    PrintJob job;
    job.odbiorca = u"Jan Kowalski"_s;
    job.konto = u"61109010140000071219812874"_s;
    job.waluta = u"PLN"_s;
    job.kwota = u"12,50"_s;
    job.kwotaSlownie = ParsedAmount::parse(u"12.50"_s).words();
    job.nazwa = u"Anna Nowak"_s;
    job.tytul1 = u"Czynsz"_s;
    return job;
}

// Walks one row through the grades by length alone. In 27 cells the steps lie between 27 and 28,
// 71 and 72, and 200 and 201; both sides of each are listed, so a limit moved by one fails.
TEST(RowLengths, SqueezedThenSmallerThenTooLong) {
    PrintJob job = shortJob();
    EXPECT_EQ(notable(rowLengths(job)), (QMap<FormField, RowLength>{}));

    struct Case {
        qsizetype length;
        LengthFit fit;
        QString note;
    };
    const Case cases[] = {
        {27, LengthFit::Fits, {}},
        {28, LengthFit::Squeezed, u"28 znaków w 27 polach: wydruk ściśnięty."_s},
        // Up to 71 characters in 27 cells the glyphs still fit their narrowed cells.
        {71, LengthFit::Squeezed, u"71 znaków w 27 polach: wydruk ściśnięty."_s},
        {72, LengthFit::Smaller, u"72 znaki w 27 polach: wydruk mniejszą czcionką."_s},
        {200, LengthFit::Smaller, u"200 znaków w 27 polach: wydruk mniejszą czcionką."_s},
        {201, LengthFit::TooLong,
         u"201 znaków: nie zmieści się na blankiecie (najwyżej 200 znaków)."_s},
    };
    for (const Case& c : cases) {
        job.tytul2 = QString(c.length, u'y');
        // The second title line is the last row in page order, so back() is the row just changed.
        const RowLength row = rowLengths(job).back();
        EXPECT_EQ(row.fit, c.fit) << c.length;
        EXPECT_EQ(row.note, c.note) << c.length;
    }
}

TEST(RowLengths, AmountInWordsFitsWhileItStaysReadable) {
    PrintJob job = shortJob();
    // An ordinary amount: 66 characters in 26 cells are small print, which the row is made for.
    job.kwotaSlownie = ParsedAmount::parse(u"1234.56"_s).words();
    // Pins the length the case relies on: 66 characters in 26 cells are over two per cell, yet the
    // row still counts as fitting. If the wording of amounts changed, this would stop the test
    // instead of letting it check something else.
    ASSERT_EQ(job.kwotaSlownie.size(), 66);
    EXPECT_EQ(notable(rowLengths(job)), (QMap<FormField, RowLength>{}));
    // The longest words there are go onto two lines, still readable.
    job.kwotaSlownie = ParsedAmount::parse(u"777777777,77"_s).words();
    EXPECT_EQ(notable(rowLengths(job)), (QMap<FormField, RowLength>{}));
    // Words that would need less than the smallest size say so (a small calibrated font).
    job.kwotaSlownie = QString(95, u'a') + u' ' + QString(95, u'b');
    job.fontSize = 6.0;
    // Confirms the premise before the verdict is tested. Index 5 is the sixth row, the words here;
    // at font size 6 the two halves of 95 letters, split at the only space, must really come out
    // below the smallest readable size.
    ASSERT_LT(fitRows(job)[5].size, kSmallestWordsSize);
    const RowLength words = notable(rowLengths(job)).value(FormField::Slownie);
    EXPECT_EQ(words.fit, LengthFit::Smaller);
    EXPECT_EQ(words.label, u"Słownie"_s);
    EXPECT_EQ(words.note, u"191 znaków w 26 polach: wydruk w dwóch wierszach mniejszą czcionką."_s);
    EXPECT_EQ(words.counter, CellCounter{}) << "the words are not typed: no count";
}

// With wplataGotowkowa off, the sixth row holds the payer's account instead of the words. Its
// limit is its own: 70 characters are already Smaller here, while 71 in a 27-cell title line are
// only Squeezed.
TEST(RowLengths, RowSixIsThePayersAccountForATransfer) {
    PrintJob job = shortJob();
    job.wplataGotowkowa = false;
    job.kontoZleceniodawcy = QString(70, u'1');
    const QMap<FormField, RowLength> rows = notable(rowLengths(job));
    // Exactly one row also means that the words are no longer reported beside the account. It has
    // to be fatal, since first() needs a map that is not empty.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().field, FormField::KontoZleceniodawcy);
    EXPECT_EQ(rows.first().label, u"Nr konta zleceniodawcy"_s);
    EXPECT_EQ(rows.first().fit, LengthFit::Smaller);
}

// Polish takes "znaki" after numbers ending in 2, 3 or 4, except those ending in 12, 13 or 14:
// hence 122 znaki but 112 znaków. The lengths run from 72 to 200 because a text that fits has no
// note, and one above 200 gets a sentence without the cell count.
TEST(RowLengths, CountCharactersWithThePolishPlural) {
    const std::pair<qsizetype, QString> cases[] = {
        {72, u"72 znaki"_s},    {74, u"74 znaki"_s},    {75, u"75 znaków"_s},
        {81, u"81 znaków"_s},   {112, u"112 znaków"_s}, {113, u"113 znaków"_s},
        {114, u"114 znaków"_s}, {122, u"122 znaki"_s},  {200, u"200 znaków"_s},
    };
    for (const auto& [length, words] : cases) {
        PrintJob job = shortJob();
        job.odbiorcaCd = QString(length, u'b');
        const RowLength row = rowLengths(job).at(1);
        EXPECT_EQ(row.field, FormField::OdbiorcaCd);
        // Only the start is compared, as the rest of the sentence depends on the fit and not on
        // the plural.
        EXPECT_TRUE(row.note.startsWith(words + u" w 27 polach"_s)) << row.note.toStdString();
    }
}

} // namespace
