// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/qr/payment_qr.h"
#include "support/qt_printers.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

const QString kKonto = u"61109010140000071219812874"_s;

// The amount of a job as buildPrintJob makes it from what was typed.
void setKwota(PrintJob& job, const QString& typed) {
    // The number is parsed once, and the printed form and the words come from that result. Setting
    // one of the three alone would give a job whose parts disagree.
    job.amount = ParsedAmount::parse(typed);
    job.kwota = job.amount.printed();
    job.kwotaSlownie = job.amount.words();
}

// An ordinary transfer as the print job carries it; each case changes what it is about.
PrintJob transfer() {
    // The second lines of the name and title and the tax number are left unset, so a case that
    // needs them fills them in.
    PrintJob job;
    job.odbiorca = u"Jan Kowalski"_s;
    job.konto = kKonto;
    job.waluta = u"PLN"_s;
    // Appears as 012345 in the expected payloads: 12345 grosze padded to six digits.
    setKwota(job, u"123,45"_s);
    job.tytul1 = u"Czynsz"_s;
    return job;
}

struct Case {
    const char* name;
    // Receives a fresh copy of the ordinary transfer, so cases do not affect each other and their
    // order is free.
    std::function<void(PrintJob&)> change;
    // Compared as a whole, so a field in the wrong place fails even when its value is right.
    QString payload; // empty: no code
    QString reason;  // expected when there is no code
};

TEST(PaymentQr, PayloadOrReasonForEachKindOfTransfer) {
    const QString tooLarge = u"Kod QR tylko dla kwot do 9 999,99 zł"_s;
    const QString noAmount = u"Kod QR wymaga kwoty większej od zera"_s;
    // Limits are tested after rounding to grosze: 9999,995 becomes 1000000, seven digits, and is
    // too large, while 0,004 becomes 0 and counts as no amount. A number too big to store is also
    // too large, but one that is negative or unreadable counts as no amount.
    const Case cases[] = {
        {"ordinary transfer", [](PrintJob&) {},
         u"|PL|61109010140000071219812874|012345|Jan Kowalski|Czynsz|||"_s},
        {"the payee's tax number goes into the first field as ten digits",
         [](PrintJob& j) { j.nip = u"PL 526-025-02-74"_s; },
         u"5260250274|PL|61109010140000071219812874|012345|Jan Kowalski|Czynsz|||"_s},
        {"a tax number with a wrong check digit is left out",
         [](PrintJob& j) { j.nip = u"5260250275"_s; },
         u"|PL|61109010140000071219812874|012345|Jan Kowalski|Czynsz|||"_s},
        {"name of 40 characters over both lines is cut after 20",
         [](PrintJob& j) {
             j.odbiorca = u"PRZEDSIĘBIORSTWO KOMUNALNE"_s;
             j.odbiorcaCd = u"WODOCIĄGI SA."_s;
             // A failure here leaves just the lambda; the loop goes on with the job as changed so
             // far.
             ASSERT_EQ((j.odbiorca + u' ' + j.odbiorcaCd).size(), 40);
         },
         u"|PL|61109010140000071219812874|012345|PRZEDSIĘBIORSTWO KOM|Czynsz|||"_s},
        {"a cut that ends on a space leaves none behind",
         [](PrintJob& j) { j.odbiorca = u"Anna Maria Kowalska Nowak"_s; },
         u"|PL|61109010140000071219812874|012345|Anna Maria Kowalska|Czynsz|||"_s},
        {"title in two lines is joined by one space and cut after 32",
         [](PrintJob& j) {
             // 20 characters, one joining space and the first 11 of the second line make 32, so
             // the cut falls inside the word grudzień.
             j.tytul1 = u"Faktura 2024/12/0457"_s;
             j.tytul2 = u"czynsz za grudzień"_s;
         },
         u"|PL|61109010140000071219812874|012345|Jan Kowalski|Faktura 2024/12/0457 czynsz za g|||"_s},
        {"only the second title line",
         [](PrintJob& j) {
             // With the first line empty no joining space may be left at the front, and runs of
             // spaces inside the second become one.
             j.tytul1.clear();
             j.tytul2 = u"  Opłata   roczna "_s;
         },
         u"|PL|61109010140000071219812874|012345|Jan Kowalski|Opłata roczna|||"_s},
        {"9 999,99 is the largest amount", [](PrintJob& j) { setKwota(j, u"9999,99"_s); },
         u"|PL|61109010140000071219812874|999999|Jan Kowalski|Czynsz|||"_s},
        {"10 000,00 does not fit six digits",
         [](PrintJob& j) { setKwota(j, u"10000,00"_s); },
         {},
         tooLarge},
        {"9 999,995 rounds up past the limit",
         [](PrintJob& j) { setKwota(j, u"9999,995"_s); },
         {},
         tooLarge},
        {"an amount too large for a number",
         [](PrintJob& j) { setKwota(j, u"1e400"_s); },
         {},
         tooLarge},
        {"an amount too large for grosze in 64 bits",
         [](PrintJob& j) { setKwota(j, u"1e30"_s); },
         {},
         tooLarge},
        {"currency other than PLN",
         [](PrintJob& j) { j.waluta = u"EUR"_s; },
         {},
         u"Kod QR tylko dla przelewów w PLN"_s},
        {"currency pln typed in lower case with spaces", [](PrintJob& j) { j.waluta = u" pln "_s; },
         u"|PL|61109010140000071219812874|012345|Jan Kowalski|Czynsz|||"_s},
        {"amount with one decimal", [](PrintJob& j) { setKwota(j, u"21,5"_s); },
         u"|PL|61109010140000071219812874|002150|Jan Kowalski|Czynsz|||"_s},
        {"one grosz", [](PrintJob& j) { setKwota(j, u"0,01"_s); },
         u"|PL|61109010140000071219812874|000001|Jan Kowalski|Czynsz|||"_s},
        {"zero", [](PrintJob& j) { setKwota(j, u"0,00"_s); }, {}, noAmount},
        {"less than half a grosz rounds to zero",
         [](PrintJob& j) { setKwota(j, u"0,004"_s); },
         {},
         noAmount},
        {"negative amount", [](PrintJob& j) { setKwota(j, u"-5"_s); }, {}, noAmount},
        {"amount that is not a number", [](PrintJob& j) { setKwota(j, u"abc"_s); }, {}, noAmount},
        {"Polish letters pass unchanged",
         [](PrintJob& j) {
             j.odbiorca = u"Łukasz Żółć"_s;
             j.tytul1 = u"Opłata za śmieci, źródło"_s;
         },
         u"|PL|61109010140000071219812874|012345|Łukasz Żółć|Opłata za śmieci, źródło|||"_s},
        {"the separator and control characters are left out",
         [](PrintJob& j) {
             // The separator and the zero-width space vanish with nothing in their place, giving
             // ABC. The escape takes exactly four hex digits, so the C after it is a letter of the
             // name.
             j.odbiorca = u"A|B\u200BC"_s;
             // Tab and line break are treated as spaces, so the words stay apart instead of
             // running together.
             j.tytul1 = u"raz\tdwa\nTrzy|"_s;
         },
         u"|PL|61109010140000071219812874|012345|ABC|raz dwa Trzy|||"_s},
        {"account with wrong control digits",
         [](PrintJob& j) { j.konto = u"61109010140000071219812875"_s; },
         {},
         u"Kod QR wymaga poprawnego numeru konta"_s},
        {"account of fewer digits",
         [](PrintJob& j) { j.konto = u"102030"_s; },
         {},
         u"Kod QR wymaga poprawnego numeru konta"_s},
        {"empty name and title still give a code",
         [](PrintJob& j) {
             // Empty fields keep their separators, so the payload still splits into nine fields.
             j.odbiorca.clear();
             j.tytul1.clear();
         },
         u"|PL|61109010140000071219812874|012345|||||"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job = transfer();
        c.change(job);
        const PaymentQr code = paymentQr(job);
        EXPECT_EQ(code.payload, c.payload);
        EXPECT_EQ(code.hasCode(), !c.payload.isEmpty());
        // Payload and reason exclude each other: a transfer with a code must leave the reason
        // empty, whatever the case says.
        EXPECT_EQ(code.reason, c.payload.isEmpty() ? c.reason : QString());
        if (code.hasCode()) {
            // Nine fields, and the carried values are the ones inside the payload.
            const QStringList fields = code.payload.split(u'|');
            // Must hold before the fields are picked by index. It also shows that no separator got
            // through from the name or the title.
            ASSERT_EQ(fields.size(), 9);
            EXPECT_EQ(fields[2], code.konto);
            // toInt ignores the padding, so 012345 equals the 12345 grosze carried beside the
            // payload.
            EXPECT_EQ(fields[3].toInt(), code.grosze);
            EXPECT_EQ(fields[4], code.nazwa);
            EXPECT_EQ(fields[5], code.tytul);
        }
    }
}

// Separators, country, account and amount take 8 + 2 + 26 + 6 = 42 bytes and the name 20 * 3 = 60,
// which leaves 58 for the title. That holds 14 characters of 4 bytes, for a total of 158; a
// fifteenth would make 162.
TEST(PaymentQr, WideCharactersKeepThePayloadWithin160BytesAndWhole) {
    PrintJob job = transfer();
    job.odbiorca = QString(20, QChar(u'€'));           // 3 bytes each in UTF-8
    job.tytul1 = QString::fromUcs4(U"😀").repeated(32); // 4 bytes each, a UTF-16 pair
    const PaymentQr code = paymentQr(job);
    ASSERT_TRUE(code.hasCode());
    EXPECT_LE(code.payload.toUtf8().size(), 160);
    // One more character would take 4 bytes, so a result of 156 or less would mean that more was
    // cut than needed.
    EXPECT_GT(code.payload.toUtf8().size(), 156); // gave way one character at a time
    EXPECT_EQ(code.nazwa, job.odbiorca);          // the title gives way first
    EXPECT_FALSE(code.tytul.isEmpty());
    // No half of a surrogate pair survives the cut.
    EXPECT_EQ(QString::fromUtf8(code.payload.toUtf8()), code.payload);
    // size() counts UTF-16 units, two for each of these characters, so an odd number would mean a
    // split pair.
    EXPECT_EQ(code.tytul.size() % 2, 0);
}

TEST(PaymentQr, TextCutCountsCharactersNotCodeUnits) {
    const QString face = QString::fromUcs4(U"😀");
    // 25 faces are 50 code units; a cut by units would keep 10 faces instead of 20.
    EXPECT_EQ(paymentQrText(face.repeated(25), 20), face.repeated(20));
    // The whole run of space, carriage return and line feed becomes one space, and the ends are
    // trimmed.
    EXPECT_EQ(paymentQrText(u"  a \r\n b  "_s, 20), u"a b"_s);
    EXPECT_EQ(paymentQrText(u"|||"_s, 20), QString());
    // An unpaired half of a surrogate pair is dropped rather than encoded as garbage.
    EXPECT_EQ(paymentQrText(u"x"_s + QChar(0xD83D) + u"y"_s, 20), u"xy"_s);
}

TEST(PaymentQr, CarriedValuesAreTheCodesOwn) {
    PrintJob job = transfer();
    // The cut at 20 falls right after the space that follows Kowalska, and trimming it leaves 19
    // characters. The lines must show this shortened name, as it is what the bank's app will read.
    job.odbiorca = u"Anna Maria Kowalska Nowak"_s;
    setKwota(job, u"1005"_s);
    // The account is grouped as two control digits and then fours, unlike IbanValidator::format,
    // which counts fours from the left. The amount has two decimals and no thousands separator.
    EXPECT_EQ(paymentQrLines(paymentQr(job)),
              QStringList({u"Odbiorca: Anna Maria Kowalska"_s,
                           u"Konto: 61 1090 1014 0000 0712 1981 2874"_s, u"Kwota: 1005,00 PLN"_s,
                           u"Tytuł: Czynsz"_s}));
    // Seven grosze need both a zero before the comma and a padded second part; without the padding
    // this would read as 0,7.
    setKwota(job, u"0,07"_s);
    EXPECT_EQ(paymentQrLines(paymentQr(job)).at(2), u"Kwota: 0,07 PLN"_s);
    job.waluta = u"EUR"_s;
    // The currency rules out a code, so there are no carried values to list.
    EXPECT_TRUE(paymentQrLines(paymentQr(job)).isEmpty());
}

// The card says when the standard's limits cut a value short, and only then.
TEST(PaymentQr, SaysWhatTheLimitsCutShort) {
    PrintJob job = transfer();
    EXPECT_EQ(paymentQrShortenings(paymentQr(job)), QStringList());
    // Exactly 20 characters once the two lines are joined and the spaces tidied: whole.
    job.odbiorca = u"Wspólnota   Zorza"_s;
    // Tidied, this is 21 characters, and the cut takes the final 2.
    job.odbiorcaCd = u"nr 12"_s;
    ASSERT_EQ(paymentQr(job).nazwa, u"Wspólnota Zorza nr 12"_s.left(20));
    // Now the tidied name has exactly 20 characters, though 22 as typed. The name in the code is
    // the same as before, so the warning cannot be worked out from its length; it has to depend on
    // whether something was really cut after tidying.
    job.odbiorcaCd = u"nr 1"_s;
    EXPECT_EQ(paymentQr(job).nazwa.size(), 20);
    EXPECT_EQ(paymentQrShortenings(paymentQr(job)), QStringList());

    job.odbiorca = u"Spółdzielnia Mieszkaniowa Łąka"_s;
    job.odbiorcaCd.clear();
    EXPECT_EQ(paymentQr(job).nazwa, u"Spółdzielnia Mieszka"_s);
    EXPECT_EQ(paymentQrShortenings(paymentQr(job)),
              QStringList{u"Nazwa skrócona do 20 znaków w kodzie"_s});
    // Both values are now too long, and each gets its own sentence, the name first.
    job.tytul1 = QString(40, u't');
    EXPECT_EQ(paymentQrShortenings(paymentQr(job)),
              (QStringList{u"Nazwa skrócona do 20 znaków w kodzie"_s,
                           u"Tytuł skrócony do 32 znaków w kodzie"_s}));
    // The name and title are still too long, but the currency leaves no code for them to be cut
    // in.
    job.waluta = u"EUR"_s;
    EXPECT_EQ(paymentQrShortenings(paymentQr(job)), QStringList()) << "no code, nothing cut";
}

} // namespace
