// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/transfer_validation.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using kwitomat::FormField;
using kwitomat::TransferFormState;
using namespace Qt::Literals::StringLiterals;

namespace {
// 26 digits with matching control digits. The cases derive their bad and prefixed accounts from
// it, so it has to stay valid; left(25), for example, must fail for its length alone.
const QString kValidKonto = u"61109010140000071219812874"_s;

// The form that every case starts from. It passes all checks, so whatever a case reports comes
// from the fields it changes. Fields not set here keep their defaults.
TransferFormState validForm() {
    return TransferFormState({.odbiorca = u"Jan Kowalski"_s,
                              .konto = kValidKonto,
                              .waluta = u"PLN"_s,
                              .kwota = u"12,50"_s,
                              .tytul1 = u"Czynsz"_s});
}
} // namespace

// One change to the valid form and the complete list of messages it must cause, in order. An empty
// list means that the changed form must still pass.
struct ValidationCase {
    const char* name;
    kwitomat::TransferFormChanges change;
    QStringList messages;
    // GoogleTest finds this through the argument's type and prints the case name; without it the
    // parameter would be dumped as raw bytes.
    friend void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }
};

class ValidationCases : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationCases, ReportsExactlyTheFailingChecks) {
    const auto& c = GetParam();
    // copyWith leaves the fields a case does not name as validForm() set them. The whole list is
    // compared, so an extra message, a missing one or a different order fails the case.
    const auto messages = kwitomat::validateTransfer(validForm().copyWith(c.change), {});
    EXPECT_EQ(messages, c.messages) << c.name;
}

// The expected lists also fix the order of the checks. The empty form reports name, account,
// amount and title, and nothing on currency because PLN is still given. Length and print font
// messages come after these: the account of 100000 ones is first reported for its digit count,
// then, after the long name, for its length. An account with the wrong number of digits gets no
// message about control digits. A NIP of 5260250274 passes because its weighted sum is 169 and 169
// mod 11 is 4, its last digit; ending in 5 it fails.
INSTANTIATE_TEST_SUITE_P(
    Form, ValidationCases,
    ::testing::Values(
        ValidationCase{"valid", {}, {}},
        ValidationCase{"empty form",
                       {.odbiorca = u""_s,
                        .odbiorcaCd = u""_s,
                        .konto = u""_s,
                        .waluta = u"PLN"_s,
                        .kwota = u""_s,
                        .tytul1 = u""_s,
                        .tytul2 = u""_s},
                       {u"Brak nazwy odbiorcy"_s, u"Brak numeru konta"_s,
                        u"Niepoprawna kwota (dodatnia liczba)"_s, u"Brak tytułu przelewu"_s}},
        ValidationCase{"name of spaces", {.odbiorca = u"   "_s}, {u"Brak nazwy odbiorcy"_s}},
        ValidationCase{"only second name line",
                       {.odbiorca = u""_s, .odbiorcaCd = u"x"_s},
                       {u"Brak nazwy odbiorcy"_s}},
        ValidationCase{"account of spaces", {.konto = u"   "_s}, {u"Brak numeru konta"_s}},
        ValidationCase{
            "25 digits", {.konto = kValidKonto.left(25)}, {u"Niepoprawny numer konta (26 cyfr)"_s}},
        ValidationCase{"wrong control digits",
                       {.konto = u"05"_s + QString(24, u'0')},
                       {u"Cyfra kontrolna IBAN jest niepoprawna"_s}},
        ValidationCase{"PL prefix", {.konto = u"PL"_s + kValidKonto}, {}},
        ValidationCase{"pl prefix", {.konto = u"pl"_s + kValidKonto}, {}},
        ValidationCase{"grouped", {.konto = u"PL61 1090 1014 0000 0712 1981 2874"_s}, {}},
        ValidationCase{
            "two letters", {.waluta = u"PL"_s}, {u"Niepoprawna waluta (3 litery, np. PLN)"_s}},
        ValidationCase{
            "four letters", {.waluta = u"PLNN"_s}, {u"Niepoprawna waluta (3 litery, np. PLN)"_s}},
        ValidationCase{
            "digit", {.waluta = u"PL1"_s}, {u"Niepoprawna waluta (3 litery, np. PLN)"_s}},
        ValidationCase{
            "diacritic", {.waluta = u"ZŁO"_s}, {u"Niepoprawna waluta (3 litery, np. PLN)"_s}},
        ValidationCase{"lower case with spaces", {.waluta = u" eur "_s}, {}},
        ValidationCase{
            "zero amount", {.kwota = u"0,00"_s}, {u"Niepoprawna kwota (dodatnia liczba)"_s}},
        ValidationCase{"title on line 2 only", {.tytul1 = u" "_s, .tytul2 = u"Czynsz"_s}, {}},
        ValidationCase{
            "no title", {.tytul1 = u" "_s, .tytul2 = u"\t"_s}, {u"Brak tytułu przelewu"_s}},
        // The payee's tax number is optional; given, it must pass its check digit.
        ValidationCase{"NIP of spaces", {.nip = u"  "_s}, {}},
        ValidationCase{"NIP as a bill writes it", {.nip = u"PL 526-025-02-74"_s}, {}},
        ValidationCase{"NIP with a wrong check digit",
                       {.nip = u"5260250275"_s},
                       {u"Niepoprawny NIP odbiorcy (10 cyfr z poprawną cyfrą kontrolną)"_s}},
        ValidationCase{"NIP of nine digits",
                       {.nip = u"526025027"_s},
                       {u"Niepoprawny NIP odbiorcy (10 cyfr z poprawną cyfrą kontrolną)"_s}},
        // Lengths: 200 fits, one more does not, and a long text is reported after the other
        // checks it fails.
        ValidationCase{"title of 200", {.tytul2 = QString(200, u'x')}, {}},
        ValidationCase{"title of 201",
                       {.tytul2 = QString(201, u'x')},
                       {u"Pole „Tytułem (linia 2)” jest za długie (najwyżej 200 znaków)"_s}},
        // Characters the print font lacks would leave empty cells: named, each once, after
        // the other checks; every letter of a Polish list prints.
        ValidationCase{"Chinese name",
                       {.odbiorca = u"王伟 Wang 王"_s},
                       {u"Odbiorca (linia 1): tych znaków nie da się wydrukować (brak ich w "
                        u"czcionce wydruku): „王”, „伟”"_s}},
        ValidationCase{"emoji and Arabic",
                       {.odbiorcaCd = u"شركة"_s, .tytul1 = u"Czynsz 🏠"_s},
                       {u"Odbiorca (linia 2): tych znaków nie da się wydrukować (brak ich w "
                        u"czcionce wydruku): „ش”, „ر”, „ك”, „ة”"_s,
                        u"Tytułem (linia 1): tych znaków nie da się wydrukować (brak ich w "
                        u"czcionce wydruku): „🏠”"_s}},
        ValidationCase{"an invisible format character",
                       {.tytul2 = u"a\u200Bb"_s},
                       {u"Tytułem (linia 2): tych znaków nie da się wydrukować (brak ich w "
                        u"czcionce wydruku): U+200B"_s}},
        ValidationCase{"every Polish letter",
                       {.odbiorca = u"ZAŻÓŁĆ GĘŚLĄ JAŹŃ zażółć gęślą jaźń"_s,
                        .odbiorcaCd = u"Müller & Dvořák, ul. 3 Maja 5/7; #12"_s,
                        .tytul2 = u"Czynsz 03/2027 (lokal 4) - 100% \"x\" @ ! ? = +\t"_s},
                       {}},
        ValidationCase{"huge name and account",
                       {.odbiorca = QString(100000, u'A'), .konto = QString(100000, u'1')},
                       {u"Niepoprawny numer konta (26 cyfr)"_s,
                        u"Pole „Odbiorca (linia 1)” jest za długie (najwyżej 200 znaków)"_s,
                        u"Pole „Nr konta” jest za długie (najwyżej 200 znaków)"_s}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "25 digits"
        // becomes 25_digits. Two cases must not end up with the same name after the replacement;
        // "PL prefix" and "pl prefix" still differ by case.
        std::string n = info.param.name;
        for (char& ch : n) {
            // isalnum is undefined for negative values, which a plain char can hold for non-ASCII
            // bytes; the cast keeps the argument in range.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

TEST(PayerValidation, ReportsCharactersThePrintFontLacks) {
    const auto checks = kwitomat::checkPayerTexts(u"Jan 王"_s, u"ul. Polna 1, Łódź"_s,
                                                  u"PL 61 1090 1014 0000 0712 1981 2874"_s);
    // Only the name is reported: the Polish letters in the address can be printed, and so can the
    // spaced account with its PL prefix. The ASSERT also guards the calls to first() below.
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks.first().field, FormField::Nazwa);
    EXPECT_EQ(checks.first().message, u"Nazwa zleceniodawcy: tych znaków nie da się wydrukować "
                                      u"(brak ich w czcionce wydruku): „王”"_s);
}

TEST(PayerValidation, ReportsEveryTooLongText) {
    // An address of exactly 200 characters is still accepted.
    EXPECT_EQ(kwitomat::validatePayerTexts(u"Jan"_s, QString(200, u'a'), kValidKonto),
              QStringList{});
    // The address between the two long texts fits and adds nothing. The 300 ones are reported only
    // for their length: unlike the payee's account, the payer's gets no message about its digits
    // here.
    EXPECT_EQ(
        kwitomat::validatePayerTexts(QString(201, u'n'), u"ul. Polna 1"_s, QString(300, u'1')),
        (QStringList{u"Pole „Nazwa zleceniodawcy” jest za długie (najwyżej 200 znaków)"_s,
                     u"Pole „Nr konta zleceniodawcy” jest za długie (najwyżej 200 znaków)"_s}));
}

// The form marks the field each message is about, so every check must name the right one.
TEST(FieldValidation, EachMessageNamesTheFieldItIsAbout) {
    // The fields are listed in the order of the messages, one entry per message, so a field with
    // two messages appears twice.
    struct Case {
        const char* name;
        kwitomat::TransferFormChanges change;
        QList<FormField> fields;
    };
    // Traced values: in "account digits", PL counts as 2521 and moves behind the zeros with the
    // control digits, giving 252105, and 252105 mod 97 is 2 where 1 is needed; 04 in place of 05
    // would pass. In "tax number" the weighted sum of the first nine digits is 230, and 230 mod 11
    // is 10, which no single check digit can match. "long account" names Konto twice, once for the
    // digit count and once for the length.
    const Case cases[] = {
        {"name", {.odbiorca = u" "_s}, {FormField::Odbiorca}},
        {"account missing", {.konto = u""_s}, {FormField::Konto}},
        {"account digits", {.konto = u"05"_s + QString(24, u'0')}, {FormField::Konto}},
        {"currency", {.waluta = u"PL"_s}, {FormField::Waluta}},
        {"amount", {.kwota = u"-1"_s}, {FormField::Kwota}},
        {"amount too large", {.kwota = u"1000000000"_s}, {FormField::Kwota}},
        // No title at all is the first line's error: that is where the title starts.
        {"no title", {.tytul1 = u""_s, .tytul2 = u""_s}, {FormField::Tytul1}},
        {"tax number", {.nip = u"1234567890"_s}, {FormField::Nip}},
        {"long second lines",
         {.odbiorcaCd = QString(201, u'x'), .tytul2 = QString(201, u'x')},
         {FormField::OdbiorcaCd, FormField::Tytul2}},
        {"long account", {.konto = QString(201, u'1')}, {FormField::Konto, FormField::Konto}},
        {"characters the font lacks",
         {.odbiorca = u"王"_s, .tytul2 = u"🏠"_s},
         {FormField::Odbiorca, FormField::Tytul2}},
    };
    for (const Case& c : cases) {
        // The same changed form goes through checkTransfer here and validateTransfer below, so the
        // two must agree on the texts and their order as well as on the fields.
        const auto checks = kwitomat::checkTransfer(validForm().copyWith(c.change), {});
        QList<FormField> fields;
        QStringList messages;
        for (const auto& check : checks) {
            fields << check.field;
            messages << check.message;
        }
        // Comparing lists and not sets catches a field that is reported once too often.
        EXPECT_EQ(fields, c.fields) << c.name;
        EXPECT_EQ(messages, kwitomat::validateTransfer(validForm().copyWith(c.change), {}))
            << c.name;
    }
    // The empty address between the two long texts raises no check, so exactly two are expected.
    // 201 is the shortest length that is refused.
    const auto payer = kwitomat::checkPayerTexts(QString(201, u'n'), u""_s, QString(201, u'1'));
    // ASSERT and not EXPECT: with fewer than two checks, the indexing below would read past the
    // end of the list.
    ASSERT_EQ(payer.size(), 2);
    EXPECT_EQ(payer[0].field, FormField::Nazwa);
    EXPECT_EQ(payer[1].field, FormField::KontoZleceniodawcy);
}
