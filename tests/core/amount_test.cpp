// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/amount.h"
#include "features/transfer/data/transfer_repository.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <limits>

using kwitomat::Amount;
using kwitomat::AmountCheck;
using kwitomat::ParsedAmount;
using namespace Qt::Literals::StringLiterals;

// Pins down how typed text becomes an amount held as whole grosze, when that amount is acceptable
// for a payment and how it is printed. A table of texts runs through both the repository's check
// and ParsedAmount, so the two have to give the same verdict. The later tests go to the edges:
// exponents too long for an integer, the ends of the signed 64-bit range, the reason given for a
// refusal, and limits chosen by the caller.
struct KwotaCase {
    QString text;
    bool valid;      // validateKwota
    QString printed; // the amount as printed and recorded
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its text;
    // without it the parameter would be shown as raw bytes.
    friend void PrintTo(const KwotaCase& c, std::ostream* os) { PrintTo(c.text, os); }
};

class AmountCases : public ::testing::TestWithParam<KwotaCase> {};

TEST_P(AmountCases, CheckAndPrintAgree) {
    const auto& c = GetParam();
    EXPECT_EQ(kwitomat::TransferRepository{}.validateKwota(c.text), c.valid)
        << c.text.toStdString();
    const ParsedAmount amount = ParsedAmount::parse(c.text);
    EXPECT_EQ(amount.check() == AmountCheck::Ok, c.valid) << c.text.toStdString();
    // The printed form is checked for refused texts too: "-5" is not valid yet prints as -5,00,
    // while text that gives no amount, such as "abc", prints as 0,00.
    EXPECT_EQ(amount.printed(), c.printed) << c.text.toStdString();
}

// A comma and a point both work as the decimal mark, but only one may appear: "1.2,5" is refused.
// Digits may be missing on one side of it (",5", "5,") but not on both ("."). Halves round away
// from zero: "-1,005" is 100.5 grosze below zero, so it becomes 101 and prints as -1,01, while
// "1234567.891" is 123456789.1 grosze and drops the tenth.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountCases,
    ::testing::Values(
        KwotaCase{u"12,50"_s, true, u"12,50"_s}, KwotaCase{u"12.5"_s, true, u"12,50"_s},
        KwotaCase{u"0,01"_s, true, u"0,01"_s}, KwotaCase{u"  21,5\t"_s, true, u"21,50"_s},
        KwotaCase{u"+7"_s, true, u"7,00"_s}, KwotaCase{u"5,"_s, true, u"5,00"_s},
        KwotaCase{u",5"_s, true, u"0,50"_s}, KwotaCase{u"1e3"_s, true, u"1000,00"_s},
        KwotaCase{u"1E-2"_s, true, u"0,01"_s}, KwotaCase{u"1234567.891"_s, true, u"1234567,89"_s},
        KwotaCase{u"0"_s, false, u"0,00"_s}, KwotaCase{u"0,00"_s, false, u"0,00"_s},
        KwotaCase{u"-0"_s, false, u"0,00"_s}, KwotaCase{u"-5"_s, false, u"-5,00"_s},
        // found by fuzzing: below half a grosz a negative amount prints as 0,00
        KwotaCase{u"-3,E-322"_s, false, u"0,00"_s}, KwotaCase{u"-0,004"_s, false, u"0,00"_s},
        KwotaCase{u""_s, false, u"0,00"_s}, KwotaCase{u"abc"_s, false, u"0,00"_s},
        KwotaCase{u"1 000"_s, false, u"0,00"_s}, KwotaCase{u"1.2,5"_s, false, u"0,00"_s},
        KwotaCase{u"10 zł"_s, false, u"0,00"_s}, KwotaCase{u"10PLN"_s, false, u"0,00"_s},
        KwotaCase{u"NaN"_s, false, u"0,00"_s}, KwotaCase{u"Infinity"_s, false, u"0,00"_s},
        KwotaCase{u"."_s, false, u"0,00"_s}, KwotaCase{u"1e"_s, false, u"0,00"_s},
        KwotaCase{u"1e400"_s, false, u"0,00"_s}, KwotaCase{u"0x10"_s, false, u"0,00"_s},
        KwotaCase{u"\u0661\u0662"_s, false, u"0,00"_s},
        // Rounded on the typed digits: a negative half goes away from zero too.
        KwotaCase{u"-1,005"_s, false, u"-1,01"_s}, KwotaCase{u"-0,001"_s, false, u"0,00"_s},
        KwotaCase{u"0001,50"_s, true, u"1,50"_s}, KwotaCase{u"12345e-2"_s, true, u"123,45"_s}));

TEST(AmountRead, ExponentsFarOutsideTheRangeStillGiveAnAnswer) {
    const auto check = [](const QString& typed) { return ParsedAmount::parse(typed).check(); };
    const auto printed = [](const QString& typed) { return ParsedAmount::parse(typed).printed(); };
    // These exponents do not fit in 64 bits, so the answer has to follow from the sign of the
    // exponent and from whether the digits are zero: a huge value is TooLarge, a vanishing one
    // counts as zero, and zero stays zero whatever its exponent.
    EXPECT_EQ(check(u"1e99999999999999999999"_s), AmountCheck::TooLarge);
    EXPECT_EQ(check(u"1e-99999999999999999999"_s), AmountCheck::Invalid);
    EXPECT_EQ(check(u"0e99999999999999999999"_s), AmountCheck::Invalid);
    // Many typed digits whose value is small: only the value counts.
    EXPECT_EQ(check(u"0."_s + QString(400, u'0') + u"1e401"_s), AmountCheck::Ok);
    // The 1 stands after 400 zeros, so the digits are worth 10^-401, and e401 brings that back to
    // exactly 1.
    EXPECT_EQ(printed(u"0."_s + QString(400, u'0') + u"1e401"_s), u"1,00"_s);
    // 10^19 zł is 10^21 grosze, more than 64 bits hold, so there is no amount and the text falls
    // back to 0,00.
    EXPECT_EQ(printed(u"10000000000000000000"_s), u"0,00"_s);
}

TEST(AmountRead, GroszeStopAtTheLargestSigned64BitCount) {
    const auto max = std::numeric_limits<std::int64_t>::max(); // 9223372036854775807 grosze
    const ParsedAmount fits = ParsedAmount::parse(u"92233720368547758,07"_s);
    // Stops the test here if there is no amount, because the next line dereferences the optional.
    ASSERT_TRUE(fits.amount());
    EXPECT_EQ(fits.amount()->grosze(), max);
    // Half a grosz above the maximum: rounding away from zero would give 9223372036854775808, one
    // more than fits.
    const ParsedAmount over = ParsedAmount::parse(u"92233720368547758,075"_s);
    // The rounding step itself would overflow.
    EXPECT_FALSE(over.amount());
    EXPECT_EQ(over.failure(), ParsedAmount::Failure::OutOfRange);
    EXPECT_EQ(ParsedAmount::parse(u"92233720368547758,08"_s).failure(),
              ParsedAmount::Failure::OutOfRange);
    // Below zero the magnitude has the same limit.
    EXPECT_EQ(ParsedAmount::parse(u"-92233720368547758,07"_s).amount()->grosze(), -max);
    // A value out of range still remembers its sign. That is why check() answers Invalid here, as
    // for other negative amounts, and not TooLarge as for "1e30".
    const ParsedAmount below = ParsedAmount::parse(u"-1e30"_s);
    EXPECT_EQ(below.failure(), ParsedAmount::Failure::OutOfRange);
    EXPECT_TRUE(below.isNegative());
    EXPECT_EQ(below.check(), AmountCheck::Invalid);
}

TEST(AmountRead, WhatIsNotAnAmountSaysWhy) {
    EXPECT_EQ(ParsedAmount::parse(u"abc"_s).failure(), ParsedAmount::Failure::NotANumber);
    EXPECT_EQ(ParsedAmount().failure(), ParsedAmount::Failure::NotANumber);
    // Empty text and a default-constructed value compare equal, so an untouched field and a
    // cleared one look the same.
    EXPECT_EQ(ParsedAmount::parse(u""_s), ParsedAmount());
    EXPECT_EQ(ParsedAmount::parse(u"1e400"_s).failure(), ParsedAmount::Failure::OutOfRange);
    const ParsedAmount ok = ParsedAmount::parse(u" 12,5 "_s);
    EXPECT_EQ(ok.failure(), ParsedAmount::Failure::None);
    EXPECT_EQ(ok.amount(), Amount::fromGrosze(1250));
    // A minus before zero is still a minus: the words command refuses it.
    EXPECT_TRUE(ParsedAmount::parse(u"-0"_s).isNegative());
    // Whole grosze have no negative zero, so the amount equals plain zero and only ParsedAmount
    // keeps the typed minus.
    EXPECT_EQ(ParsedAmount::parse(u"-0"_s).amount(), Amount::fromGrosze(0));
}

TEST(AmountFormat, GroszeAsTheFormPrintsThem) {
    EXPECT_EQ(Amount::fromGrosze(123456).printed(), u"1234,56"_s);
    EXPECT_EQ(Amount::fromGrosze(7).printed(), u"0,07"_s);
    EXPECT_EQ(Amount::fromGrosze(-500).printed(), u"-5,00"_s);
    EXPECT_EQ(Amount().printed(), u"0,00"_s);
    // The minimum has no positive counterpart in 64 bits: negating it as a signed number would
    // overflow, yet all its digits must be printed.
    EXPECT_EQ(Amount::fromGrosze(std::numeric_limits<std::int64_t>::min()).printed(),
              u"-92233720368547758,08"_s);
}

TEST(AmountCheckUpTo, TheLimitIsTheCallersAndBeyond64BitsIsTooLarge) {
    const ParsedAmount amount = ParsedAmount::parse(u"10000"_s);
    EXPECT_EQ(amount.check(), AmountCheck::Ok);
    // The limit is in grosze and inclusive: 10000 zł is 1000000 grosze, refused at 999999 and
    // accepted at 1000000.
    EXPECT_EQ(amount.checkUpTo(999'999), AmountCheck::TooLarge);
    EXPECT_EQ(amount.checkUpTo(1'000'000), AmountCheck::Ok);
    EXPECT_EQ(ParsedAmount::parse(u"1e30"_s).checkUpTo(999'999), AmountCheck::TooLarge);
    // 0,004 zł rounds to 0 grosze, and zero is Invalid however high the limit is.
    EXPECT_EQ(ParsedAmount::parse(u"0,004"_s).checkUpTo(999'999), AmountCheck::Invalid);
}
