// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every page Kwitomat renders carries a payment code that reads back to the job that made it:
// from the PDF itself, from the page rasterised at 150 dpi, and from that picture after what a
// phone photo does to it (a slight rotation, blur, strong JPEG compression).
#include "support/cli_run.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::testing::CliRun;
using kwitomat::testing::runKwitomat;

namespace {

// What the code of each page carries: the name cut after 20 characters, the title after 32.
struct Expected {
    QString odbiorca;
    QString konto;
    QString kwota;
    QString tytul;
    QString nip; // the first field of the code; empty when the job has none
};

const QByteArray kBatch = R"([
  {"odbiorca": "Spółdzielnia Mieszkaniowa", "odbiorcaCd": "„Zgoda”",
   "konto": "PL61 1090 1014 0000 0712 1981 2874", "kwota": "1234,56",
   "tytul1": "Czynsz za grudzień", "tytul2": "lokal 12/4"},
  {"odbiorca": "ZUS", "konto": "60102010260000042270201111", "kwota": "9999,99",
   "tytul1": "Składka 2026/05 | zaległa", "nip": "526-025-02-74"},
  {"odbiorca": "Żółć Gęślą Jaźń", "konto": "56249000050000400012345678", "kwota": "0,01",
   "tytul2": "Opłata roczna"}
])";

const Expected kPages[] = {
    {u"Spółdzielnia Mieszka"_s, u"61109010140000071219812874"_s, u"1234,56"_s,
     u"Czynsz za grudzień lokal 12/4"_s},
    {u"ZUS"_s, u"60102010260000042270201111"_s, u"9999,99"_s, u"Składka 2026/05 zaległa"_s,
     u"5260250274"_s},
    {u"Żółć Gęślą Jaźń"_s, u"56249000050000400012345678"_s, u"0,01"_s, u"Opłata roczna"_s},
};

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    const bool ok =
        p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    EXPECT_TRUE(ok) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return ok;
}

void expectReadsBack(const QString& file, const Expected& page) {
    SCOPED_TRACE(file.toStdString());
    const CliRun r = runKwitomat({u"odczytaj"_s, file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject job = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(job[u"odbiorca"_s].toString(), page.odbiorca);
    EXPECT_EQ(job[u"konto"_s].toString(), page.konto);
    EXPECT_EQ(job[u"nip"_s].toString(), page.nip);
    EXPECT_EQ(job[u"kwota"_s].toString(), page.kwota);
    EXPECT_EQ(job[u"waluta"_s].toString(), u"PLN"_s);
    EXPECT_EQ((job[u"tytul1"_s].toString() + u' ' + job[u"tytul2"_s].toString()).trimmed(),
              page.tytul);
}

} // namespace

TEST(OdczytajRoundTrip, EveryRenderedPageReadsBackToItsJob) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"strony.pdf"_s);
    const CliRun render = runKwitomat({u"render"_s, u"-"_s, u"-o"_s, pdf}, kBatch);
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();

    // The PDF as a whole: the first page's code is the one filled.
    expectReadsBack(pdf, kPages[0]);

    ASSERT_TRUE(run(u"pdftoppm"_s, {u"-r"_s, u"150"_s, u"-png"_s, pdf, dir.filePath(u"p"_s)}));
    const QStringList pictures =
        QDir(dir.path()).entryList({u"p-*.png"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(pictures.size(), 3);
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QString png = dir.filePath(pictures[i]);
        expectReadsBack(png, kPages[i]);

        const QString photo = dir.filePath(u"photo-%1.jpg"_s.arg(i));
        ASSERT_TRUE(run(u"convert"_s, {png, u"-background"_s, u"white"_s, u"-rotate"_s, u"4"_s,
                                       u"-blur"_s, u"0x1.2"_s, u"-quality"_s, u"40"_s, photo}));
        expectReadsBack(photo, kPages[i]);
    }
}

TEST(OdczytajRoundTrip, PicturesWithoutAPaymentCodeSaySo) {
    QTemporaryDir dir;
    const QString blank = dir.filePath(u"pusty.png"_s);
    ASSERT_TRUE(run(u"convert"_s, {u"-size"_s, u"400x300"_s, u"xc:white"_s, blank}));
    CliRun r = runKwitomat({u"odczytaj"_s, blank});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, u"kwitomat: Na obrazie nie ma kodu QR\n"_s);

    // A code, but not a payment code.
    const QString web = dir.filePath(u"www.png"_s);
    if (QProcess::execute(u"qrencode"_s, {u"-o"_s, web, u"https://example.com/"_s}) != 0) {
        GTEST_SKIP() << "qrencode is not installed";
    }
    r = runKwitomat({u"odczytaj"_s, web});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, u"kwitomat: Kod QR nie jest kodem płatności polskich banków\n"_s);
}
