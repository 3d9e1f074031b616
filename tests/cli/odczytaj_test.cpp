// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/cli_run.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::testing::CliRun;
using kwitomat::testing::runKwitomat;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(KWITOMAT_SOURCE_DIR "/tests/core/invoice/ksef/") + QLatin1String(name);
}

QJsonObject job(const CliRun& r) {
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

} // namespace

TEST(CliOdczytaj, PrintsTheJobOfAnInvoiceAndItsNotesApart) {
    const CliRun r = runKwitomat({u"odczytaj"_s, fixture("fa3_partly_paid.xml")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject j = job(r);
    EXPECT_EQ(j.keys(), (QStringList{u"konto"_s, u"kwota"_s, u"nip"_s, u"odbiorca"_s,
                                     u"odbiorcaCd"_s, u"tytul1"_s, u"tytul2"_s, u"waluta"_s}));
    // The seller's tax number goes on into the payment code that render prints.
    EXPECT_EQ(j[u"nip"_s].toString(), u"5260250274"_s);
    // The seller's name is longer than the 27 cells of its row: it takes the second row too.
    EXPECT_EQ(j[u"odbiorca"_s].toString(), u"Wodociągi Miejskie Sp. z"_s);
    EXPECT_EQ(j[u"odbiorcaCd"_s].toString(), u"o.o."_s);
    EXPECT_EQ(j[u"konto"_s].toString(), u"61109010140000071219812874"_s);
    EXPECT_EQ(j[u"kwota"_s].toString(), u"849,50"_s);
    EXPECT_EQ(j[u"tytul1"_s].toString(), u"Faktura FV/2026/05/0001"_s);
    // UTF-8 as it is, not escaped.
    EXPECT_TRUE(r.out.contains(u"Wodociągi"_s));
    EXPECT_TRUE(r.err.contains(
        u"źródło: e-faktura KSeF (faktura FV/2026/05/0001, NIP odbiorcy 5260250274, termin płatności 2026-05-24)"_s))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"uwaga: Faktura jest częściowo zapłacona"_s))
        << r.err.toStdString();
}

TEST(CliOdczytaj, PipesIntoRender) {
    QTemporaryDir dir;
    const CliRun read = runKwitomat({u"odczytaj"_s, fixture("fa3_normal.xml")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QString out = dir.filePath(u"przelew.pdf"_s);
    const CliRun render = runKwitomat({u"render"_s, u"-"_s, u"-o"_s, out}, read.out.toUtf8());
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

TEST(CliOdczytaj, ReadsThePaymentCodeTextFromStandardInput) {
    const CliRun r = runKwitomat({u"odczytaj"_s, u"-"_s},
                                 "|PL|61109010140000071219812874|012345|Jan Kowalski|Czynsz|||\n");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(job(r)[u"kwota"_s].toString(), u"123,45"_s);
    EXPECT_EQ(job(r)[u"odbiorca"_s].toString(), u"Jan Kowalski"_s);
}

TEST(CliOdczytaj, NothingUsableExitsTwoWithOneLine) {
    struct Case {
        QStringList args;
        QByteArray input;
        QString line;
    };
    const Case cases[] = {
        {{fixture("fa3_eur.xml")},
         {},
         u"Faktura jest w walucie EUR, a blankiet przelewu krajowego przyjmuje tylko złote (PLN)"_s},
        {{fixture("fa3_paid.xml")},
         {},
         u"Faktura jest oznaczona jako zapłacona; aby mimo to wypisać przelew, dodaj --zaplacona"_s},
        {{u"-"_s},
         "|PL|61109010140000071219812875|012345|A|B|||",
         u"Kod QR płatności ma niepoprawny numer konta; nic nie zostało wpisane"_s},
        {{u"-"_s},
         "to nie jest faktura",
         u"Plik nie jest e-fakturą KSeF, plikiem PDF ani obrazem (PNG, JPEG)"_s},
        {{u"--bez-sensu"_s, u"-"_s},
         {},
         u"nieznana opcja --bez-sensu (zobacz: kwitomat odczytaj --help)"_s},
    };
    for (const Case& c : cases) {
        const CliRun r = runKwitomat(QStringList{u"odczytaj"_s} + c.args, c.input);
        EXPECT_EQ(r.exitCode, 2) << c.line.toStdString();
        EXPECT_EQ(r.err, u"kwitomat: "_s + c.line + u'\n');
        EXPECT_EQ(r.out, QString());
    }
    SCOPED_TRACE("--zaplacona takes a paid invoice after all");
    const CliRun paid = runKwitomat({u"odczytaj"_s, u"--zaplacona"_s, fixture("fa3_paid.xml")});
    EXPECT_EQ(paid.exitCode, 0);
    EXPECT_TRUE(paid.err.contains(u"uwaga: Faktura jest oznaczona jako zapłacona\n"_s));
}

// Reading pictures and PDFs is the scanner's: `render` (and `odczytaj` of an XML file) loads
// neither Qt Gui, Qt PDF nor ZXing, so their start-up stays what it was; and a command that
// writes no PDF does not load the PDF writer.
TEST(CliOdczytaj, TheCommandLineLoadsNoPictureOrPdfLibrary) {
    QProcessEnvironment traced = QProcessEnvironment::systemEnvironment();
    traced.insert(u"LD_DEBUG"_s, u"files"_s);
    QTemporaryDir dir;
    const CliRun read = runKwitomat({u"odczytaj"_s, fixture("fa3_normal.xml")}, {}, traced);
    ASSERT_EQ(read.exitCode, 0);
    const CliRun render = runKwitomat({u"render"_s, u"-"_s, u"-o"_s, dir.filePath(u"a.pdf"_s)},
                                      read.out.toUtf8(), traced);
    ASSERT_EQ(render.exitCode, 0);
    for (const CliRun* run : {&read, &render}) {
        EXPECT_TRUE(run->err.contains(u"libQt6Core.so"_s)); // the trace is there
        for (const QString& library : {u"libQt6Gui"_s, u"libQt6Pdf"_s, u"libZXing"_s}) {
            EXPECT_FALSE(run->err.contains(library)) << library.toStdString();
        }
    }
    // The PDF writer library, and qpdf with it, comes in only to write a document.
    for (const QString& library : {u"libkwitomat-pdf-writer.so"_s, u"libqpdf.so"_s}) {
        EXPECT_FALSE(read.err.contains(library)) << library.toStdString();
        EXPECT_TRUE(render.err.contains(library)) << library.toStdString();
    }
}
