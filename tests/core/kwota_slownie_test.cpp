// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/kwota_slownie.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using kwitomat::Amount;
using kwitomat::kwotaSlownie;
using kwitomat::ParsedAmount;
using namespace Qt::Literals::StringLiterals;

namespace {
// The words of a typed amount: read once, then spelled.
QString wordsOf(const QString& typed) {
    // Goes through ParsedAmount, so these cases also cover reading and rounding. Text that is not
    // a number is spelled as zero, not reported.
    return ParsedAmount::parse(typed).words();
}
} // namespace

struct WordsCase {
    QString amount;
    QString words;
    // Shows the typed amount in the test output instead of the raw bytes of the struct.
    friend void PrintTo(const WordsCase& c, std::ostream* os) { PrintTo(c.amount, os); }
};

class KwotaSlownieCases : public ::testing::TestWithParam<WordsCase> {};

TEST_P(KwotaSlownieCases, SpellsAmount) {
    EXPECT_EQ(wordsOf(GetParam().amount), GetParam().words) << GetParam().amount.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, KwotaSlownieCases,
    ::testing::Values(
        WordsCase{u"0"_s, u"zero złotych zero groszy"_s},
        WordsCase{u"0,00"_s, u"zero złotych zero groszy"_s},
        WordsCase{u"1"_s, u"jeden złoty zero groszy"_s},
        WordsCase{u"1,01"_s, u"jeden złoty jeden grosz"_s},
        WordsCase{u"2,02"_s, u"dwa złote dwa grosze"_s},
        WordsCase{u"5,05"_s, u"pięć złotych pięć groszy"_s},
        WordsCase{u"12,12"_s, u"dwanaście złotych dwanaście groszy"_s},
        WordsCase{u"14,14"_s, u"czternaście złotych czternaście groszy"_s},
        WordsCase{u"21,21"_s, u"dwadzieścia jeden złotych dwadzieścia jeden groszy"_s},
        WordsCase{u"22,22"_s, u"dwadzieścia dwa złote dwadzieścia dwa grosze"_s},
        WordsCase{u"10,10"_s, u"dziesięć złotych dziesięć groszy"_s},
        WordsCase{u"101,10"_s, u"sto jeden złotych dziesięć groszy"_s},
        WordsCase{u"112"_s, u"sto dwanaście złotych zero groszy"_s},
        WordsCase{u"212,20"_s, u"dwieście dwanaście złotych dwadzieścia groszy"_s},
        WordsCase{u"1000"_s, u"tysiąc złotych zero groszy"_s},
        WordsCase{u"1001"_s, u"tysiąc jeden złotych zero groszy"_s},
        WordsCase{u"1234.56"_s,
                  u"tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy"_s},
        WordsCase{u"2000"_s, u"dwa tysiące złotych zero groszy"_s},
        WordsCase{u"12000"_s, u"dwanaście tysięcy złotych zero groszy"_s},
        WordsCase{u"22000"_s, u"dwadzieścia dwa tysiące złotych zero groszy"_s},
        WordsCase{u"101000"_s, u"sto jeden tysięcy złotych zero groszy"_s},
        WordsCase{u"1000000"_s, u"milion złotych zero groszy"_s},
        WordsCase{u"2000000"_s, u"dwa miliony złotych zero groszy"_s},
        WordsCase{u"5000000"_s, u"pięć milionów złotych zero groszy"_s},
        WordsCase{u"1234567,89"_s,
                  u"milion dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem "
                  u"złotych osiemdziesiąt dziewięć groszy"_s},
        WordsCase{u"1000000000"_s, u"tysiąc milionów złotych zero groszy"_s},
        WordsCase{u"2001000000"_s, u"dwa tysiące jeden milionów złotych zero groszy"_s},
        WordsCase{u" 7,5 "_s, u"siedem złotych pięćdziesiąt groszy"_s},
        WordsCase{u"7.50"_s, u"siedem złotych pięćdziesiąt groszy"_s},
        // halves of a grosz go away from zero
        WordsCase{u"0,125"_s, u"zero złotych trzynaście groszy"_s},
        WordsCase{u"0,995"_s, u"jeden złoty zero groszy"_s},
        WordsCase{u"1e3"_s, u"tysiąc złotych zero groszy"_s},
        WordsCase{u"-5"_s, u"zero złotych zero groszy"_s},
        WordsCase{u"abc"_s, u"zero złotych zero groszy"_s},
        WordsCase{u""_s, u"zero złotych zero groszy"_s},
        WordsCase{u"1 000"_s, u"zero złotych zero groszy"_s},
        WordsCase{u"1e400"_s, u"zero złotych zero groszy"_s},
        WordsCase{u"NaN"_s, u"zero złotych zero groszy"_s}));

TEST(KwotaSlownieRange, LargestAmountsStillGiveWords) {
    // a count of millions is itself spelled with millions
    EXPECT_EQ(wordsOf(u"1000000000000"_s), u"milion milionów złotych zero groszy"_s);
    // 900 000 000 000 000 is 900 000 000 millions, and that count is itself 900 millions, hence
    // the word twice.
    EXPECT_EQ(wordsOf(u"900000000000000"_s),
              u"dziewięćset milionów milionów złotych zero groszy"_s);
    // 1e30 złotych is far more than 64 bits of grosze can hold. No exact wording is required, just
    // that some words come back.
    EXPECT_FALSE(wordsOf(u"1e30"_s).isEmpty());
}

TEST(KwotaSlownieAmount, SpellsTheGroszeOfTheValue) {
    // Starts from grosze, with no typed text or rounding involved: 123456 splits into 1234 złotych
    // and 56 groszy.
    EXPECT_EQ(kwotaSlownie(Amount::fromGrosze(123456)),
              u"tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy"_s);
    // The method and the free function are two ways to the same words; 101 grosze is one of each
    // unit, so both nouns are singular.
    EXPECT_EQ(Amount::fromGrosze(101).words(), u"jeden złoty jeden grosz"_s);
    // Below zero the form has no words: they read as zero.
    EXPECT_EQ(kwotaSlownie(Amount::fromGrosze(-500)), u"zero złotych zero groszy"_s);
}
