// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/invoice/nip.h"
#include "core/invoice/payment_qr_reader.h"
#include "core/qr/payment_qr.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// Each case is either a success or a refusal. A non-empty refusal picks the second kind, and the
// expected values are then ignored, which is why those cases name three fields and leave the rest
// empty.
struct CodeCase {
    const char* name;
    QString text;
    // Expected on success; a refusal otherwise.
    QString konto;
    // No value stands for a code that carries no amount, which is different from an amount of zero
    // grosze.
    std::optional<std::int64_t> grosze;
    QString nazwa;
    QString tytul;
    QString nip;
    QString refusal;
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class PaymentQrReads : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PaymentQrReads, ValuesOrRefusal) {
    const CodeCase& c = GetParam();
    const BillReading r = readPaymentQr(c.text);
    if (!c.refusal.isEmpty()) {
        EXPECT_FALSE(r.transfer);
        EXPECT_EQ(r.refusal, c.refusal);
        // There is no transfer to look into after a refusal, so the value checks below must not
        // run.
        return;
    }
    ASSERT_TRUE(r.transfer) << r.refusal.toStdString();
    EXPECT_EQ(r.transfer->konto, c.konto);
    EXPECT_EQ(r.transfer->grosze, c.grosze);
    EXPECT_EQ(r.transfer->odbiorca, c.nazwa);
    EXPECT_EQ(r.transfer->tytul, c.tytul);
    // Cases that give no nip expect an empty one, so a NIP that appears from nowhere fails here.
    EXPECT_EQ(r.transfer->nip, c.nip);
}

const QString kKonto = u"61109010140000071219812874"_s;
// Used when the text does not have the form of a payment code: another country, a web address, too
// many fields or nothing at all. The two sentences below are for codes that have the form but hold
// a bad value.
const QString kNotPayment = u"Kod QR nie jest kodem płatności polskich banków"_s;
const QString kBadAccount =
    u"Kod QR płatności ma niepoprawny numer konta; nic nie zostało wpisane"_s;
const QString kBadAmount =
    u"Kod QR płatności ma niepoprawną kwotę (6 cyfr w groszach); nic nie zostało wpisane"_s;

// The printed code has eight separators and so nine fields; six are enough when the reserve is
// missing, and the eleven of the too long case are refused. The amount is six digits of grosze:
// 012345 reads as 12345, or 123,45 zł, and 000000 as no amount. The account must be 26 bare
// digits, so spaces or PL are refused here although IbanValidator::validate accepts them.
INSTANTIATE_TEST_SUITE_P(
    Codes, PaymentQrReads,
    ::testing::Values(
        CodeCase{"as Kwitomat prints it",
                 u"|PL|61109010140000071219812874|012345|Jan Kowalski|Czynsz|||"_s, kKonto, 12345,
                 u"Jan Kowalski"_s, u"Czynsz"_s},
        CodeCase{
            "with a NIP in dashes, lower-case country, a line break and a BOM",
            u"\uFEFF526-025-02-74|pl|61109010140000071219812874|100000|Wodociągi|FV 1/05|||\r\n"_s,
            kKonto, 100000, u"Wodociągi"_s, u"FV 1/05"_s, u"5260250274"_s},
        CodeCase{"without the reserve fields",
                 u"|PL|61109010140000071219812874|000199|Gazownia|Rachunek 7"_s, kKonto, 199,
                 u"Gazownia"_s, u"Rachunek 7"_s},
        CodeCase{"reserve fields holding something",
                 u"|PL|61109010140000071219812874|000199|Gazownia|Rachunek 7|ID123|x|"_s, kKonto,
                 199, u"Gazownia"_s, u"Rachunek 7"_s},
        CodeCase{"zero amount: a code without an amount",
                 u"|PL|61109010140000071219812874|000000|Gazownia|Rachunek 7|||"_s, kKonto,
                 std::nullopt, u"Gazownia"_s, u"Rachunek 7"_s},
        CodeCase{"a NIP with a wrong check digit is dropped",
                 u"5260250275|PL|61109010140000071219812874|000100|A|B|||"_s, kKonto, 100, u"A"_s,
                 u"B"_s, QString()},
        CodeCase{.name = "wrong control digits",
                 .text = u"|PL|61109010140000071219812875|000100|A|B|||"_s,
                 .refusal = kBadAccount},
        CodeCase{.name = "25 digits",
                 .text = u"|PL|6110901014000007121981287|000100|A|B|||"_s,
                 .refusal = kBadAccount},
        CodeCase{.name = "account with spaces",
                 .text = u"|PL|61 1090 1014 0000 0712 1981 2874|000100|A|B|||"_s,
                 .refusal = kBadAccount},
        CodeCase{.name = "account with PL",
                 .text = u"|PL|PL61109010140000071219812874|000100|A|B|||"_s,
                 .refusal = kBadAccount},
        CodeCase{.name = "amount with a comma",
                 .text = u"|PL|61109010140000071219812874|1,00|A|B|||"_s,
                 .refusal = kBadAmount},
        CodeCase{.name = "amount of seven digits",
                 .text = u"|PL|61109010140000071219812874|1000000|A|B|||"_s,
                 .refusal = kBadAmount},
        CodeCase{.name = "another country",
                 .text = u"|DE|61109010140000071219812874|000100|A|B|||"_s,
                 .refusal = kNotPayment},
        CodeCase{.name = "a web address",
                 .text = u"https://example.com/pay?id=1"_s,
                 .refusal = kNotPayment},
        CodeCase{.name = "too many fields",
                 .text = u"|PL|61109010140000071219812874|000100|A|B|||||"_s,
                 .refusal = kNotPayment},
        CodeCase{.name = "empty", .text = QString(), .refusal = kNotPayment}));

// Whatever Kwitomat prints reads back to the same values: the reader is the writer's inverse.
TEST(PaymentQrReader, ReadsBackWhatTheWriterPrints) {
    PrintJob job;
    job.odbiorca = u"PRZEDSIĘBIORSTWO KOMUNALNE"_s;
    job.odbiorcaCd = u"WODOCIĄGI SA."_s;
    job.konto = kKonto;
    job.waluta = u"PLN"_s;
    // The largest amount that fits: 9999,99 zł is 999999 grosze, exactly six digits.
    job.amount = ParsedAmount::parse(u"9999,99"_s);
    job.kwota = job.amount.printed();
    // The writer leaves the separator out of the title. If it were kept, the text after it would
    // move into the next field and the values would not read back.
    job.tytul1 = u"Faktura 2024/12/0457 | zaległa"_s;
    job.tytul2 = u"czynsz za grudzień"_s;
    const PaymentQr code = paymentQr(job);
    // Without a code the payload is empty, and the comparison would say nothing about the reader.
    ASSERT_TRUE(code.hasCode());
    const BillReading r = readPaymentQr(code.payload);
    ASSERT_TRUE(r.transfer);
    EXPECT_EQ(r.transfer->konto, code.konto);
    EXPECT_EQ(r.transfer->grosze, code.grosze);
    // Compared with the name in the code, not with the job: the two lines make 40 characters and
    // are cut to 20, so the full name cannot come back.
    EXPECT_EQ(r.transfer->odbiorca, code.nazwa);
    EXPECT_EQ(r.transfer->tytul, code.tytul);
}

// With the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 the first nine digits of 5260250274 sum to 169, which
// leaves 4 modulo 11, the last digit. Ending in 5 the same number fails. Dashes, spaces and a PL
// prefix in either letter case are removed by normalizeNip.
TEST(Nip, CheckDigitAndWrittenForms) {
    EXPECT_EQ(normalizeNip(u"5260250274"_s), u"5260250274"_s);
    EXPECT_EQ(normalizeNip(u"526-025-02-74"_s), u"5260250274"_s);
    EXPECT_EQ(normalizeNip(u" PL 526 025 02 74 "_s), u"5260250274"_s);
    EXPECT_EQ(normalizeNip(u"pl5260250274"_s), u"5260250274"_s);
    EXPECT_FALSE(isValidNip(u"5260250275"_s));  // wrong check digit
    EXPECT_FALSE(isValidNip(u"526025027"_s));   // nine digits
    EXPECT_FALSE(isValidNip(u"52602502744"_s)); // eleven
    // Ten characters long, so it is the test for digits that has to reject it, not the length.
    EXPECT_FALSE(isValidNip(u"526O250274"_s));  // a letter O
    // The weighted sum of 123456789 leaves 10 modulo 11: no check digit makes it valid.
    for (int d = 0; d <= 9; ++d) {
        EXPECT_FALSE(isValidNip(u"123456789"_s + QString::number(d))) << d;
    }
    EXPECT_FALSE(isValidNip(QString()));
}

} // namespace
