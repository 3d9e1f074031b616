// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/invoice/ksef_invoice_reader.h"
#include "support/qt_printers.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// Reads a sample from the source tree, so the tests do not depend on the working directory.
// KWITOMAT_SOURCE_DIR must be a string literal, as it is joined to the path at compile time.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(KWITOMAT_SOURCE_DIR "/tests/core/invoice/ksef/") +
               QString::fromLatin1(name));
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. When the file is missing the caller goes on with empty bytes, and this
    // message names the cause.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Reduces the notes to their kinds in the order found, so a comparison also catches a missing,
// extra or reordered note.
QList<BillNoteKind> kinds(const FoundTransfer& found) {
    QList<BillNoteKind> out;
    for (const BillNote& note : found.notes) {
        out.append(note.kind);
    }
    return out;
}

const QString kKonto = u"61109010140000071219812874"_s;
const QString kSeller = u"Wodociągi Miejskie Sp. z o.o."_s;
const QStringList kSellerAddress{u"ul. Wodna 5"_s, u"00-950 Warszawa"_s};

// The defaults describe fa3_normal.xml, so a case names just what differs from it. Designated
// initializers must follow the order of the fields here; moving a field means reordering the cases
// below.
struct InvoiceCase {
    const char* file;
    // The transfer expected; the fields not named keep those of the ordinary invoice.
    QString odbiorca = kSeller;
    QStringList adres = kSellerAddress;
    QString konto = kKonto;
    // Has no default amount: a case that forgets it expects a transfer without one.
    std::optional<std::int64_t> grosze;
    QString tytul = u"Faktura FV/2026/05/0001"_s;
    QString nip = u"5260250274"_s;
    QList<BillNoteKind> notes;
    QString inNote; // a text one of the notes holds
    friend void PrintTo(const InvoiceCase& c, std::ostream* os) { *os << c.file; }
};

class KsefInvoiceReads : public ::testing::TestWithParam<InvoiceCase> {};

TEST_P(KsefInvoiceReads, TheTransferAndItsNotes) {
    const InvoiceCase& c = GetParam();
    const BillReading reading = readKsefInvoice(fixture(c.file));
    // Stops the test before the optional is dereferenced, and prints the refusal to show why there
    // was no transfer.
    ASSERT_TRUE(reading.transfer) << reading.refusal.toStdString();
    const FoundTransfer& found = *reading.transfer;
    EXPECT_EQ(found.odbiorca, c.odbiorca);
    EXPECT_EQ(found.adres, c.adres);
    EXPECT_EQ(found.konto, c.konto);
    EXPECT_EQ(found.waluta, u"PLN"_s);
    EXPECT_EQ(found.grosze, c.grosze);
    EXPECT_EQ(found.tytul, c.tytul);
    EXPECT_EQ(found.nip, c.nip);
    // The whole list is compared, so an ordinary invoice must come back with no notes at all.
    EXPECT_EQ(kinds(found), c.notes);
    if (!c.inNote.isEmpty()) {
        QStringList texts;
        for (const BillNote& n : found.notes) {
            texts << n.text;
        }
        // The notes are joined by line breaks, so it does not matter which of them holds the text,
        // while a phrase cannot match across the end of one note and the start of the next by
        // accident.
        EXPECT_TRUE(texts.join(u'\n').contains(c.inNote)) << texts.join(u'\n').toStdString();
    }
}

// Notes do not block the transfer: a paid invoice still fills 1234,56 zł and leaves the decision
// to the user. The partly paid one fills what remains, 1000,00 - 150,50 = 849,50 zł, which is
// 84950 grosze. With a factor the name, address, account and NIP all change together, and its two
// notes are expected in the order listed. A foreign IBAN leaves the account empty but keeps the
// rest.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, KsefInvoiceReads,
    ::testing::Values(
        InvoiceCase{.file = "fa3_normal.xml", .grosze = 123456},
        // The amount due after the settlement, not the gross total of 500,00.
        InvoiceCase{.file = "fa2_settled.xml", .grosze = 45000, .tytul = u"Faktura 2025/11/17"_s},
        InvoiceCase{.file = "fa3_partly_paid.xml",
                    .grosze = 84950,
                    .notes = {BillNoteKind::PartlyPaid},
                    .inNote = u"(150,50 zł z 1000,00 zł); wpisano pozostałe 849,50 zł"_s},
        InvoiceCase{.file = "fa3_paid.xml",
                    .grosze = 123456,
                    .notes = {BillNoteKind::Paid},
                    .inNote = u"Faktura jest oznaczona jako zapłacona"_s},
        InvoiceCase{.file = "fa3_split_payment.xml",
                    .grosze = 1845000,
                    .notes = {BillNoteKind::SplitPayment},
                    .inNote = u"(MPP)"_s},
        // The factor's account, given with "PL" and spaces, and the factor as the payee.
        InvoiceCase{.file = "fa3_factor.xml",
                    .odbiorca = u"Faktor Finanse S.A."_s,
                    .adres = {u"ul. Bankowa 1"_s, u"00-001 Warszawa"_s},
                    .konto = u"56249000050000400012345678"_s,
                    .grosze = 123456,
                    .nip = u"7771234567"_s,
                    .notes = {BillNoteKind::SeveralAccounts, BillNoteKind::Factor},
                    .inNote = u"pozostałe: 61109010140000071219812874"_s},
        InvoiceCase{.file = "fa3_two_accounts.xml",
                    .konto = u"60102010260000042270201111"_s,
                    .grosze = 123456,
                    .notes = {BillNoteKind::SeveralAccounts},
                    .inNote = u"Faktura podaje 2 rachunki"_s},
        InvoiceCase{
            .file = "fa3_foreign_iban.xml",
            .konto = QString(),
            .grosze = 123456,
            .notes = {BillNoteKind::NoPolishAccount},
            .inNote = u"DE89370400440532013000 z faktury nie jest polskim numerem konta"_s}));

struct RefusalCase {
    const char* file;
    // The complete sentence shown to the user, compared word for word, so a change of wording in
    // the reader has to be made here too.
    QString refusal;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.file; }
};

class KsefInvoiceRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(KsefInvoiceRefuses, WithOneSentence) {
    const BillReading reading = readKsefInvoice(fixture(GetParam().file));
    // A refusal carries no transfer, so a caller can tell the two outcomes apart by the optional
    // alone.
    EXPECT_FALSE(reading.transfer);
    EXPECT_EQ(reading.refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, KsefInvoiceRefuses,
    ::testing::Values(
        RefusalCase{
            "fa3_eur.xml",
            u"Faktura jest w walucie EUR, a blankiet przelewu krajowego przyjmuje tylko złote (PLN)"_s},
        RefusalCase{
            "fa3_correction.xml",
            u"Faktura korygująca zmniejsza należność o 200,00 zł: nie ma czego zapłacić, to sprzedawca oddaje pieniądze"_s},
        RefusalCase{"fa3_malformed.xml", u"Plik XML jest uszkodzony (wiersz 45, kolumna 0)"_s},
        RefusalCase{
            "fa3_doctype_entity.xml",
            u"Plik XML z deklaracją DOCTYPE nie jest czytany (e-faktura KSeF jej nie ma)"_s},
        RefusalCase{"not_an_invoice.xml", u"Plik nie jest e-fakturą KSeF (FA(3) ani FA(2))"_s}));

// Variations of the ordinary invoice that need no file of their own.
QByteArray normalWith(const QByteArray& from, const QByteArray& to) {
    QByteArray xml = fixture("fa3_normal.xml");
    // Without this check a text that is no longer in the fixture would make the replacement do
    // nothing, and the case would quietly test the unchanged invoice.
    EXPECT_TRUE(xml.contains(from)) << from.toStdString();
    // Replaces each occurrence, so the searched text should be specific enough to hit just the
    // element meant.
    return xml.replace(from, to);
}

TEST(KsefInvoice, EdgeCasesOfTheOrdinaryInvoice) {
    {
        SCOPED_TRACE("a NIP with a wrong check digit is left out and said");
        const BillReading r =
            readKsefInvoice(normalWith("<NIP>5260250274</NIP>", "<NIP>5260250275</NIP>"));
        ASSERT_TRUE(r.transfer);
        // A null QString equals an empty one in Qt, so this asks for an empty field, not for a
        // particular kind of emptiness.
        EXPECT_EQ(r.transfer->nip, QString());
        EXPECT_EQ(kinds(*r.transfer), QList{BillNoteKind::InvalidNip});
    }
    {
        SCOPED_TRACE("a Polish account whose control digits are wrong is not filled");
        const BillReading r = readKsefInvoice(normalWith(
            "<NrRB>61109010140000071219812874</NrRB>", "<NrRB>61109010140000071219812875</NrRB>"));
        ASSERT_TRUE(r.transfer);
        EXPECT_EQ(r.transfer->konto, QString());
        // value(0) gives a default note when the list is empty, so a missing note fails the check
        // instead of reading past the end.
        EXPECT_TRUE(r.transfer->notes.value(0).text.contains(u"niepoprawne cyfry kontrolne"_s));
    }
    {
        SCOPED_TRACE("no account at all");
        // The account element is swapped for another complete element, so the XML stays well
        // formed and the missing account is the one thing tested.
        const BillReading r = readKsefInvoice(
            normalWith("<NrRB>61109010140000071219812874</NrRB>", "<Opis>brak</Opis>"));
        ASSERT_TRUE(r.transfer);
        EXPECT_EQ(r.transfer->notes.value(0).text,
                  u"Faktura nie podaje numeru rachunku; pole „Nr konta” zostaje puste"_s);
    }
    {
        SCOPED_TRACE("a correction that raises the amount is paid, with a note");
        const BillReading r = readKsefInvoice(
            normalWith("<RodzajFaktury>VAT</RodzajFaktury>", "<RodzajFaktury>KOR</RodzajFaktury>"));
        ASSERT_TRUE(r.transfer);
        // The invoice type alone does not cause a refusal: the amount here stays positive, unlike
        // in fa3_correction.xml, which lowers the sum due by 200,00 zł and is refused.
        EXPECT_EQ(r.transfer->grosze, 123456);
        EXPECT_EQ(kinds(*r.transfer), QList{BillNoteKind::Correction});
    }
    {
        SCOPED_TRACE("nothing to pay");
        const BillReading r =
            readKsefInvoice(normalWith("<P_15>1234.56</P_15>", "<P_15>0.00</P_15>"));
        EXPECT_EQ(r.refusal, u"Faktura nie ma nic do zapłaty (0,00 zł)"_s);
    }
    {
        SCOPED_TRACE("the due date and the number");
        const BillReading r = readKsefInvoice(fixture("fa3_normal.xml"));
        ASSERT_TRUE(r.transfer);
        // The due date and the number are not among the fields of InvoiceCase, so they are checked
        // here. The same number follows the word Faktura in the default title.
        EXPECT_EQ(r.transfer->termin, QDate(2026, 5, 24));
        EXPECT_EQ(r.transfer->numer, u"FV/2026/05/0001"_s);
    }
}

TEST(KsefInvoice, RefusesWhatCouldHurtTheReader) {
    // An internal entity that would grow without end is never expanded: the DOCTYPE stops it.
    const QByteArray laughs = R"(<?xml version="1.0"?>
<!DOCTYPE Faktura [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/"><Fa><P_2>&d;&d;&d;</P_2></Fa></Faktura>)";
    // Expanded, a is 10 characters, b 100, c 1000 and d 10 000, so P_2 would hold 30 000. That is
    // far below the size limit, so the DOCTYPE itself has to be the reason given.
    EXPECT_TRUE(readKsefInvoice(laughs).refusal.contains(u"DOCTYPE"_s));

    // One byte over the limit even before the root element is put in front. The root is left open,
    // so the size must be reported ahead of any complaint about broken XML.
    QByteArray big(kMaxInvoiceBytes + 1, ' ');
    big.prepend("<Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\">");
    EXPECT_EQ(readKsefInvoice(big).refusal, u"Plik jest za duży na e-fakturę (ponad 4 MB)"_s);

    QByteArray deep = "<Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\">";
    // None of the 100 elements is closed. The depth has to be noticed while descending, before the
    // end of the data turns this into a damaged file.
    for (int i = 0; i < 100; ++i) {
        deep += "<a>";
    }
    EXPECT_TRUE(readKsefInvoice(deep).refusal.contains(u"zbyt głęboko"_s));

    // Bytes that are not XML at all get the same sentence as a foreign XML file, not the one about
    // a damaged file.
    EXPECT_EQ(readKsefInvoice("%PDF-1.7 not xml").refusal,
              u"Plik nie jest e-fakturą KSeF (FA(3) ani FA(2))"_s);
    // For empty input just the absence of a transfer is fixed; the wording is left open.
    EXPECT_FALSE(readKsefInvoice(QByteArray()).transfer);
}

} // namespace
