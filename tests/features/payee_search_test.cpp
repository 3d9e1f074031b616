// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/domain/payee_search.h"
#include "support/qt_printers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::PayeeModel;
namespace search = kwitomat::payee_search;

namespace {

// Sorts a book whose payees have nothing but an alias, and returns the aliases in the resulting
// order.
QStringList sortedAliases(const QStringList& aliases) {
    QList<PayeeModel> book;
    for (const QString& alias : aliases) {
        book.append(PayeeModel{.alias = alias});
    }
    QStringList out;
    for (const PayeeModel& payee : search::sortedByAlias(book)) {
        out.append(payee.alias);
    }
    return out;
}

// The order follows the numeric values of the code units. Ó is U+00D3, Ą U+0104, Ś U+015A and Ż
// U+017B, so all of them come after Z at U+005A, and Ó comes before Ą. Digits compare as text,
// which puts 10 before 2, and a space (U+0020) sorts before a hyphen (U+002D).
TEST(PayeeOrder, AliasesSortByUtf16CodeUnitsNotByPolishAlphabet) {
    struct Case {
        const char* why;
        QStringList given;
        QStringList expected;
    };
    const Case cases[] = {
        {"Polish capitals after A-Z", {u"Z"_s, u"Ł"_s, u"A"_s}, {u"A"_s, u"Z"_s, u"Ł"_s}},
        {"every Polish capital after Z",
         {u"ŻABKA"_s, u"ĄB"_s, u"ŚWIATŁO"_s, u"ZUS"_s, u"ÓSEMKA"_s},
         {u"ZUS"_s, u"ÓSEMKA"_s, u"ĄB"_s, u"ŚWIATŁO"_s, u"ŻABKA"_s}},
        {"digits before letters, empty first",
         {u"B"_s, u"10"_s, u""_s, u"2"_s},
         {u""_s, u"10"_s, u"2"_s, u"B"_s}},
        {"a prefix before its extensions",
         {u"CZYNSZ 2"_s, u"CZYNSZ"_s, u"CZYNSZ-1"_s},
         {u"CZYNSZ"_s, u"CZYNSZ 2"_s, u"CZYNSZ-1"_s}},
        // U+1F600 is stored as D83D DE00, which sorts below U+FF21 by code units although its
        // code point is higher.
        {"surrogate pairs by their units",
         {u"\uFF21"_s, u"😀"_s, u"Z"_s},
         {u"Z"_s, u"😀"_s, u"\uFF21"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(sortedAliases(c.given), c.expected);
    }
}

// Every word of the query has to be found, but not all in one field: "lodz czynsz" matches through
// the name and the alias, while "czynsz gaz" fails because gaz is nowhere. A blank query matches
// every payee. The amount and both title lines are not searched, hence the misses for 1250, opłata
// and marzec. Ł has no Unicode decomposition, so stripping combining marks alone would not make
// lodz match Łódź.
TEST(PayeeSearch, FindsByAliasNameOrAccountIgnoringCaseAndDiacritics) {
    const PayeeModel payee{.alias = u"CZYNSZ"_s,
                           .odbiorca = u"Spółdzielnia Mieszkaniowa Łódź"_s,
                           .odbiorcaCd = u"ul. Żółkiewskiego 5"_s,
                           .konto = u"PL61109010140000071219812874"_s,
                           .kwota = u"1250,00"_s,
                           .tytul = u"Opłata za lokal"_s,
                           .tytulCd = u"marzec"_s};
    struct Case {
        QString query;
        bool found;
    };
    const Case cases[] = {
        {u""_s, true},
        {u"   "_s, true},
        {u"czynsz"_s, true},
        {u"  CzYn  "_s, true},
        {u"lodz"_s, true},
        {u"ŁÓDŹ"_s, true},
        {u"spoldzielnia  mieszkaniowa"_s, true},
        {u"zolkiewskiego"_s, true},
        {u"ŻÓŁKIEWSKIEGO 5"_s, true},
        {u"61109010"_s, true},
        {u"6110 9010 1400"_s, true},
        {u"pl61"_s, true},
        {u"lodz czynsz"_s, true},
        {u"czynsz gaz"_s, false},
        {u"opłata"_s, false},
        {u"1250"_s, false},
        {u"marzec"_s, false},
        {u"9999"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(search::matches(payee, c.query), c.found);
    }
}

TEST(PayeeSearch, AnAccountStoredWithSpacesIsFoundByItsDigits) {
    // Older files may hold an account with spaces; the book keeps it as read.
    const PayeeModel payee{.alias = u"GAZ"_s, .konto = u"61 1090 1014"_s};
    // These digits run across the space between two stored groups, so they match only when the
    // stored spaces are left out of the comparison.
    EXPECT_TRUE(search::matches(payee, u"10901014"_s));
    EXPECT_TRUE(search::matches(payee, u"1 1090"_s));
}

// The first QChar alone is not enough: the emoji takes two UTF-16 units, and E followed by U+0301
// is two code points seen as one letter. Cutting after one unit would leave half a surrogate pair
// or lose the accent. An empty alias gives an empty initial.
TEST(PayeeTile, InitialIsTheFirstCharacterAsTheReaderSeesIt) {
    struct Case {
        QString alias;
        QString initial;
    };
    const Case cases[] = {
        {u"CZYNSZ"_s, u"C"_s}, {u""_s, u""_s},        {u"ŁÓDŹ"_s, u"Ł"_s},
        {u"1A"_s, u"1"_s},     {u"😀 KINO"_s, u"😀"_s}, {u"E\u0301X"_s, u"E\u0301"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias.toStdString());
        EXPECT_EQ(search::initialOf(c.alias), c.initial);
    }
}

} // namespace
