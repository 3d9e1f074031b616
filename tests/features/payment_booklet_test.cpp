// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/payment_booklet.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace booklet = kwitomat::booklet;
using kwitomat::Odcinek;
using kwitomat::TransferFormState;

namespace {

// Checks how a payment booklet turns one transfer form and a starting month into a series of
// slips. The tests go from the whole to its parts: transfers() first, then months(), monthName()
// and title(), and last patternFromTitle(), whose result is fed back into title() to show that the
// two agree on the placeholder spelling. titlesOf() flattens a list of slips to one of their two
// title lines, so a whole series can be compared at once.
QStringList titlesOf(const QList<TransferFormState>& slips, bool secondLine = false) {
    QStringList out;
    for (const TransferFormState& s : slips) {
        out.append(secondLine ? s.tytul2() : s.tytul1());
    }
    return out;
}

TEST(PaymentBooklet, TitlesRunAcrossTheYearEndInPolishMonthNames) {
    const TransferFormState form(TransferFormState::Fields{
        .odbiorca = u"Wspólnota Zorza"_s,
        .konto = u"61109010140000071219812874"_s,
        .kwota = u"850,00"_s,
        .tytul1 = u"ignored: the pattern gives line 1"_s,
        .tytul2 = u"lokal 4, {rok}"_s,
        .odcinek = Odcinek::Gorny,
    });
    // Four slips from November 2026 run over the year end: months 11 and 12 keep 2026, then the
    // count goes on with 1 and 2 of 2027. The pattern replaces the form's own first title line.
    const QList<TransferFormState> slips =
        booklet::transfers(form, u"Czynsz {miesiąc} {rok}"_s, {2026, 11}, 4);
    EXPECT_EQ(titlesOf(slips), (QStringList{u"Czynsz listopad 2026"_s, u"Czynsz grudzień 2026"_s,
                                            u"Czynsz styczeń 2027"_s, u"Czynsz luty 2027"_s}));
    // The form's second title line is a pattern too. Its {rok} is filled from the month of each
    // slip, so it changes to 2027 with the third slip.
    EXPECT_EQ(titlesOf(slips, true), (QStringList{u"lokal 4, 2026"_s, u"lokal 4, 2026"_s,
                                                  u"lokal 4, 2027"_s, u"lokal 4, 2027"_s}));
    for (const TransferFormState& s : slips) {
        EXPECT_EQ(s.odbiorca(), form.odbiorca());
        EXPECT_EQ(s.konto(), form.konto());
        EXPECT_EQ(s.kwota(), form.kwota());
        EXPECT_EQ(s.waluta(), form.waluta());
        EXPECT_EQ(s.odcinek(), Odcinek::Gorny);
    }
}

TEST(PaymentBooklet, MonthsAreConsecutiveAndTheCountStaysWithinTwoYears) {
    const QList<booklet::Month> year = booklet::months({2027, 1}, 12);
    ASSERT_EQ(year.size(), 12);
    EXPECT_EQ(year.first(), (booklet::Month{2027, 1}));
    EXPECT_EQ(year.last(), (booklet::Month{2027, 12}));

    // A count of 99 is cut down to kMaxMonths. Starting at December 2026, the last month is
    // November 2028, 23 steps after the first, so the limit is 24 slips.
    const QList<booklet::Month> most = booklet::months({2026, 12}, 99);
    ASSERT_EQ(most.size(), booklet::kMaxMonths);
    EXPECT_EQ(most.at(1), (booklet::Month{2027, 1}));
    EXPECT_EQ(most.last(), (booklet::Month{2028, 11}));
    // A count below the minimum is raised to it, so even a request for 0 gives a usable list.
    EXPECT_EQ(booklet::months({2026, 5}, 0).size(), booklet::kMinMonths);
}

TEST(PaymentBooklet, EveryMonthHasItsNameAndPlaceholdersAreReplacedEverywhere) {
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        names.append(booklet::monthName(m));
    }
    EXPECT_EQ(names, (QStringList{u"styczeń"_s, u"luty"_s, u"marzec"_s, u"kwiecień"_s, u"maj"_s,
                                  u"czerwiec"_s, u"lipiec"_s, u"sierpień"_s, u"wrzesień"_s,
                                  u"październik"_s, u"listopad"_s, u"grudzień"_s}));
    // Month numbers outside 1 to 12 give an empty name instead of an out-of-range lookup.
    EXPECT_EQ(booklet::monthName(0), QString());
    EXPECT_EQ(booklet::monthName(13), QString());

    const booklet::Month may{2027, 5};
    // Both the accented and the plain spelling of the month placeholder work, and a placeholder
    // that occurs twice is replaced twice.
    EXPECT_EQ(booklet::title(u"{miesiąc}/{miesiac} {rok}-{rok}"_s, may), u"maj/maj 2027-2027"_s);
    EXPECT_EQ(booklet::title(u"Opłata stała"_s, may), u"Opłata stała"_s);
    // A capital first letter in the placeholder gives a capital first letter in the name. The
    // unclosed {rok at the end is not a placeholder and stays as text.
    EXPECT_EQ(booklet::title(u"{Miesiąc} {Miesiac}: {rok"_s, may), u"Maj Maj: {rok"_s);
    EXPECT_EQ(booklet::title(u"{MIESIĄC} {miesiąc }"_s, may), u"{MIESIĄC} {miesiąc }"_s)
        << "only the exact placeholders are replaced";
}

} // namespace

// The pattern suggested by the transfer's title never names a month twice.
TEST(PaymentBooklet, PatternFromTheTitleNamesTheMonthOnce) {
    // Each pair holds a title and the pattern expected from it. A month or year found in the title
    // becomes a placeholder in its place; otherwise the missing ones are appended at the end, as
    // in "Składka 2026", where the year is replaced and the month is put before it. The case of
    // the found name picks the placeholder: "styczeń" gives {miesiąc}, while "Październik" and
    // "STYCZEŃ" both give {Miesiąc}.
    const std::pair<QString, QString> cases[] = {
        {u" Czynsz "_s, u"Czynsz {miesiąc} {rok}"_s},
        {u""_s, u"{Miesiąc} {rok}"_s},
        {u"Opłata {rok}"_s, u"Opłata {rok}"_s}, // a placeholder: the title is the pattern
        {u"Czynsz za {miesiąc}"_s, u"Czynsz za {miesiąc}"_s},
        {u"Czynsz za styczeń 2027"_s, u"Czynsz za {miesiąc} {rok}"_s},
        {u"Czynsz za STYCZEŃ 2027 lokal 4"_s, u"Czynsz za {Miesiąc} {rok} lokal 4"_s},
        {u"czynsz za lipiec 2026"_s, u"czynsz za {miesiąc} {rok}"_s},
        {u"Październik 2026 - czynsz"_s, u"{Miesiąc} {rok} - czynsz"_s},
        {u"Abonament maj"_s, u"Abonament {miesiąc}"_s}, // no year named: none is added
        {u"Składki za 03/2026"_s, u"Składki za {miesiąc} {rok}"_s},
        {u"Składka 2026"_s, u"Składka {miesiąc} {rok}"_s},
        // Words that only begin like a month, and numbers that are no year, are left alone.
        {u"Majątek nr 12"_s, u"Majątek nr 12 {miesiąc} {rok}"_s},
        {u"Faktura 13/2026/45"_s, u"Faktura 13/2026/45 {miesiąc} {rok}"_s},
    };
    for (const auto& [title, pattern] : cases) {
        EXPECT_EQ(booklet::patternFromTitle(title), pattern) << title.toStdString();
    }
    // What the booklet then prints for the first title.
    EXPECT_EQ(booklet::title(booklet::patternFromTitle(u"Czynsz za styczeń 2027"_s), {2027, 2}),
              u"Czynsz za luty 2027"_s);
}
