// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/iban_validator.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using kwitomat::IbanValidator;
using namespace Qt::Literals::StringLiterals;

namespace {
// 04 followed by 24 zeros: its control digits are right.
const QString N = u"04"_s + QString(24, u'0');
// Under the IBAN rule the first four characters move to the end with PL read as 2521. N then ends
// in 252104, which leaves 1 modulo 97 and passes; here 252105 leaves 2 and fails.
const QString WrongCheck = u"05"_s + QString(24, u'0');
} // namespace

// Shape and control digits are expected separately, because validate accepts a text of the right
// shape even when its control digits are wrong.
struct AccountCase {
    QString text;
    bool shape;
    bool control; // checkMod97 on the text as given
    friend void PrintTo(const AccountCase& c, std::ostream* os) { PrintTo(c.text, os); }
};

class IbanCases : public ::testing::TestWithParam<AccountCase> {};

TEST_P(IbanCases, ShapeAndControlDigits) {
    const auto& c = GetParam();
    EXPECT_EQ(IbanValidator::validate(c.text), c.shape) << c.text.toStdString();
    EXPECT_EQ(IbanValidator::checkMod97(c.text), c.control) << c.text.toStdString();
}

// The dash case has 12 + 1 + 13 = 26 characters, so a check of the length alone would let it
// through. A PL prefix in either letter case keeps the shape valid but turns checkMod97 false, so
// the prefix has to go before the control digits are asked about. Whitespace, tab and no-break
// space included, changes neither answer.
INSTANTIATE_TEST_SUITE_P(
    Accounts, IbanCases,
    ::testing::Values(AccountCase{N, true, true}, AccountCase{WrongCheck, true, false},
                      AccountCase{u"0400 0000 0000 0000 0000 0000 00"_s, true, true},
                      AccountCase{u" \t04000000\u00a0000000000000000000 "_s, true, true},
                      AccountCase{u"pl"_s + N, true, false}, AccountCase{u"PL"_s + N, true, false},
                      AccountCase{u"PL 0400 0000 0000 0000 0000 0000 00"_s, true, false},
                      // a real-looking number with valid control digits
                      AccountCase{u"61109010140000071219812874"_s, true, true},
                      AccountCase{u"61109010140000071219812875"_s, true, false},
                      AccountCase{N.left(25), false, false}, AccountCase{N + u"0"_s, false, false},
                      AccountCase{N.left(12) + u"-"_s + N.mid(12, 13), false, false},
                      AccountCase{u"DE"_s + N, false, false},
                      AccountCase{u"PL"_s + N.left(25), false, false},
                      // Arabic-Indic digits are digits to Unicode but not to a bank
                      AccountCase{QString(26, QChar(0x0660)), false, false},
                      AccountCase{u""_s, false, false}));

TEST(IbanFormat, GroupsTwentySixCharactersFromTheLeft) {
    const QString grouped = u"0400 0000 0000 0000 0000 0000 00"_s;
    EXPECT_EQ(IbanValidator::format(N), grouped);
    // Old spaces are dropped before new ones go in, so formatting twice changes nothing.
    EXPECT_EQ(IbanValidator::format(grouped), grouped);
    // The length of 26 decides the grouping, not the content: letters are grouped like digits.
    EXPECT_EQ(IbanValidator::format(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s),
              u"ABCD EFGH IJKL MNOP QRST UVWX YZ"_s);
}

TEST(IbanFormat, OtherLengthsComeBackWithoutWhitespace) {
    // With the prefix the text has 28 characters, so it stays ungrouped.
    EXPECT_EQ(IbanValidator::format(u"PL"_s + N), u"PL"_s + N);
    EXPECT_EQ(IbanValidator::format(u" 12 34 "_s), u"1234"_s);
    EXPECT_EQ(IbanValidator::format(u""_s), u""_s);
}

TEST(IbanBigMod97, OneDigitAtATime) {
    EXPECT_EQ(IbanValidator::bigMod97(u"0"_s), 0);
    // Digit by digit: 9, then 9 * 10 + 8 = 98, which leaves 1.
    EXPECT_EQ(IbanValidator::bigMod97(u"98"_s), 1);
    EXPECT_EQ(IbanValidator::bigMod97(u"97"_s), 0);
    // longer than any 64-bit integer
    EXPECT_EQ(IbanValidator::bigMod97(u"123456789012345678901234567890"_s), 52);
}
