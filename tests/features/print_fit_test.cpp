#include "core/utils/amount.h"
#include "core/utils/kwota_slownie.h"
#include "features/transfer/domain/print_fit.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kwitomat {
void PrintTo(const CellCounter& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << '"' << (c.over ? " over" : "");
}
void PrintTo(const PrintNote& n, std::ostream* os) {
    *os << n.field.toStdString() << " (" << n.label.toStdString() << "): " << n.text.toStdString();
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

TEST(CellCounter, CountsWhatWillBePrintedForEachOfTheSevenFields) {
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
    const QMap<QString, CellCounter> counters = cellCounters(form);
    const QMap<QString, CellCounter> expected{
        {u"odbiorca"_s, {u"32/27"_s, true}}, {u"odbiorcaCd"_s, {}},
        {u"konto"_s, {u"26/26"_s, false}},   {u"waluta"_s, {}},
        {u"kwota"_s, {u"10/12"_s, false}},   {u"tytul1"_s, {u"31/27"_s, true}},
        {u"tytul2"_s, {u"24/27"_s, false}},
    };
    EXPECT_EQ(counters, expected);

    // An amount too large for its cells, as the print would write it.
    const auto big = cellCounters(form.copyWith({.waluta = u"euro"_s, .kwota = u"1e15"_s}));
    EXPECT_EQ(big.value(u"kwota"_s), (CellCounter{u"19/12"_s, true}));
    EXPECT_EQ(big.value(u"waluta"_s), (CellCounter{u"4/3"_s, true}));
}

// --- the notes on rows printed smaller ----------------------------------------------------

PrintJob shortJob() {
    PrintJob job;
    job.odbiorca = u"Jan Kowalski"_s;
    job.konto = u"61109010140000071219812874"_s;
    job.waluta = u"PLN"_s;
    job.kwota = u"12,50"_s;
    job.kwotaSlownie = kwotaSlownie(u"12.50"_s);
    job.nazwa = u"Anna Nowak"_s;
    job.tytul1 = u"Czynsz"_s;
    return job;
}

TEST(SmallerPrintNotes, RowsThatFitOrAreOnlyPulledTogetherGetNoNote) {
    PrintJob job = shortJob();
    EXPECT_EQ(smallerPrintNotes(job), QList<PrintNote>{});

    // 31 characters in 27 cells come closer together at the full size: the counter warns,
    // but nothing prints smaller.
    job.tytul1 = QString(31, u'x');
    job.odbiorca = QString(27, u'A');
    EXPECT_EQ(smallerPrintNotes(job), QList<PrintNote>{});
    // Up to 71 characters in 27 cells the glyphs still fit their narrowed cells at full size.
    job.tytul2 = QString(71, u'y');
    EXPECT_EQ(smallerPrintNotes(job), QList<PrintNote>{});
    job.tytul2 += u'y';
    EXPECT_EQ(smallerPrintNotes(job).size(), 1);
}

TEST(SmallerPrintNotes, SayHowManyCharactersGoIntoHowManyCellsAndHow) {
    PrintJob job = shortJob();
    job.kwotaSlownie = kwotaSlownie(formatAmountWithPoint(u"999999999,99"_s));
    job.tytul2 = QString(80, u'y');
    job.adres = QString(72, u'a');
    const QList<PrintNote> expected{
        {u"slownie"_s, u"Słownie"_s,
         u"%1 znaków w 26 polach: wydruk w dwóch wierszach mniejszą czcionką."_s.arg(
             job.kwotaSlownie.size())},
        {u"adres"_s, u"Adres zleceniodawcy"_s,
         u"72 znaki w 27 polach: wydruk mniejszą czcionką."_s},
        {u"tytul2"_s, u"Tytułem (linia 2)"_s,
         u"80 znaków w 27 polach: wydruk mniejszą czcionką."_s},
    };
    EXPECT_EQ(smallerPrintNotes(job), expected);

    // A smaller amount's words stay on one line.
    job.kwotaSlownie = kwotaSlownie(u"1234.56"_s);
    ASSERT_EQ(job.kwotaSlownie.size(), 66);
    EXPECT_EQ(smallerPrintNotes(job).value(0).text,
              u"66 znaków w 26 polach: wydruk mniejszą czcionką."_s);
}

TEST(SmallerPrintNotes, RowSixIsThePayersAccountForATransfer) {
    PrintJob job = shortJob();
    job.wplataGotowkowa = false;
    job.kontoZleceniodawcy = QString(70, u'1');
    const QList<PrintNote> notes = smallerPrintNotes(job);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].field, u"kontoZleceniodawcy"_s);
    EXPECT_EQ(notes[0].label, u"Nr konta zleceniodawcy"_s);
}

TEST(SmallerPrintNotes, CountCharactersWithThePolishPlural) {
    const std::pair<qsizetype, QString> cases[] = {
        {72, u"72 znaki"_s},    {74, u"74 znaki"_s},    {75, u"75 znaków"_s},
        {81, u"81 znaków"_s},   {112, u"112 znaków"_s}, {113, u"113 znaków"_s},
        {114, u"114 znaków"_s}, {122, u"122 znaki"_s},  {200, u"200 znaków"_s},
    };
    for (const auto& [length, words] : cases) {
        PrintJob job = shortJob();
        job.odbiorcaCd = QString(length, u'b');
        const QList<PrintNote> notes = smallerPrintNotes(job);
        ASSERT_EQ(notes.size(), 1) << length;
        EXPECT_EQ(notes[0].field, u"odbiorcaCd"_s);
        EXPECT_TRUE(notes[0].text.startsWith(words + u" w 27 polach"_s))
            << notes[0].text.toStdString();
    }
}

} // namespace
