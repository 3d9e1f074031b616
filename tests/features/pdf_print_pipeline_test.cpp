// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// "Drukuj": the generation run that ends at a printer instead of the desktop's viewer.

#include "core/utils/notice_board.h"
#include "features/pipeline_fixture.h"
#include "support/recording_printer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;
using namespace kwitomat::testing;

namespace {

const PrinterInfo kDom{u"dom"_s, u"Drukarka w domu"_s, true};
const PrinterInfo kBiuro{u"biuro"_s, u"Biuro"_s, false};

class PrintPipelineTest : public PipelineTest {
protected:
    PrintPipelineTest() {
        printer->list = {kBiuro, kDom};
        pipeline.setPrinter(printer);
    }

    void printAndWait(GenerationPage* page, const PrintRequest& request,
                      const std::function<void()>& rightAfterStart = {}) {
        QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
        pipeline.print(page, kTransfer, {}, request);
        if (rightAfterStart) {
            rightAfterStart();
        }
        ASSERT_TRUE(finished.wait(10000));
    }

    QByteArray saved() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString path() const { return docsDir() + u"/Kwitomat_2026-12-13_2215.pdf"_s; }

    std::shared_ptr<test::RecordingPrinter> printer = std::make_shared<test::RecordingPrinter>();
};

TEST_F(PrintPipelineTest, SendsTheSavedBytesRecordsSaysWhereAndCloses) {
    const struct {
        const char* name;
        PrintRequest request;
        QString shown; // the printer the notification names
    } cases[] = {
        {"chosen printer, copies", {.printer = u"biuro"_s, .copies = 3, .title = {}}, u"Biuro"_s},
        {"the default", {.printer = {}, .copies = 1, .title = {}}, u"Drukarka w domu"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a folder without the document (another of the same minute
        // would be saved beside it, under the next number).
        QFile::remove(path());
        printer->printed.clear();
        printer->requests.clear();
        history.clear();
        notifications.clear();
        RecordingPage page;
        printAndWait(&page, c.request);

        ASSERT_EQ(printer->printed.size(), 1);
        EXPECT_FALSE(saved().isEmpty());
        EXPECT_EQ(printer->printed[0], saved()) << "the printer gets the very bytes saved";
        EXPECT_EQ(printer->requests[0].printer, c.request.printer);
        EXPECT_EQ(printer->requests[0].copies, c.request.copies);
        EXPECT_EQ(printer->requests[0].title, u"Kwitomat_2026-12-13_2215.pdf"_s);
        EXPECT_EQ(history.size(), 1);
        EXPECT_EQ(notifications,
                  (QList<Notification>{
                      {u"Wysłano do drukarki %1. PDF zapisany: %2"_s.arg(c.shown, path()), 4000,
                       false}}));
        EXPECT_TRUE(handOff.calls.isEmpty()) << "printed, not opened in a viewer";
        EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"close"_s}));
    }
}

// No server, no such printer, a refused job, or no printing at all: the document is saved and
// recorded, the message says why in plain words in the error colour and names the saved file,
// and the page stays for another try.
TEST_F(PrintPipelineTest, AFailedPrintKeepsTheFileTheEntryAndThePage) {
    const struct {
        const char* name;
        std::optional<QString> failWith;
        bool unreachable;
        QString printerName;
        bool noPrinting;
        QString error;
    } cases[] = {
        {"no server",
         u"nie można połączyć się z serwerem wydruku CUPS (localhost)"_s,
         true,
         {},
         false,
         u"Nie udało się połączyć z drukarką. Sprawdź, czy drukarka jest włączona, a usługa "
         u"drukowania działa."_s},
        {"refused",
         u"drukarka nie przyjmuje zadań (biuro)"_s,
         false,
         {},
         false,
         u"Nie udało się wydrukować: drukarka nie przyjmuje zadań (biuro)."_s},
        {"printer gone", std::nullopt, false, u"piwnica"_s, false,
         u"Nie udało się wydrukować: drukarka nie istnieje (piwnica)."_s},
        {"no printing",
         std::nullopt,
         false,
         {},
         true,
         u"Nie udało się wydrukować: drukowanie nie jest dostępne."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        printer->failWith = c.failWith;
        printer->unreachable = c.unreachable;
        pipeline.setPrinter(c.noPrinting ? nullptr : printer);
        history.clear();
        notifications.clear();
        RecordingPage page;
        printAndWait(&page, {.printer = c.printerName, .copies = 1, .title = {}});

        EXPECT_TRUE(saved().startsWith("Jan Kowalski|"));
        EXPECT_EQ(history.size(), 1);
        EXPECT_EQ(
            notifications,
            (QList<Notification>{{c.error + u" PDF zapisany mimo to: "_s + path(), 4000, true}}));
        EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"idle"_s}));
        EXPECT_TRUE(page.open);
        EXPECT_TRUE(handOff.calls.isEmpty());
    }
}

TEST_F(PrintPipelineTest, NothingIsPrintedWhenTheDocumentCouldNotBeMadeOrRecorded) {
    for (const bool render : {true, false}) {
        SCOPED_TRACE(render ? "render" : "history");
        renderFails = render;
        historyFails = !render;
        notifications.clear();
        RecordingPage page;
        printAndWait(&page, {});
        EXPECT_TRUE(printer->printed.isEmpty());
        ASSERT_EQ(notifications.size(), 1);
        EXPECT_TRUE(notifications[0].isError);
        EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd: "_s))
            << notifications[0].text.toStdString();
        EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"idle"_s}));
    }
}

// Left during the run: the file and the entry are kept, but nothing goes to the printer that
// the user can no longer see being printed, and nothing is shown.
TEST_F(PrintPipelineTest, APageClosedDuringTheRunPrintsNothing) {
    RecordingPage page;
    printAndWait(&page, {}, [&page] { page.open = false; });
    EXPECT_FALSE(saved().isEmpty());
    EXPECT_EQ(history.size(), 1);
    EXPECT_TRUE(printer->printed.isEmpty());
    EXPECT_TRUE(notifications.isEmpty());
    EXPECT_EQ(page.events, QStringList{u"busy"_s});
}

} // namespace

// "Tylko tekst" is what the printer gets: the printed document is the text alone (and the file
// saved with the print holds the same bytes), while "Generuj PDF" and the booklet save the whole
// form with the switch on.
TEST_F(PrintPipelineTest, TheTextOnlySwitchReachesThePrinterOnly) {
    const QVariantMap textOnly{{u"tylko_tekst"_s, true}};
    const auto run = [this](const std::function<void(RecordingPage*)>& start) {
        // Each run under the one name of its minute, whatever an earlier run left there.
        QFile::remove(path());
        QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
        RecordingPage page;
        start(&page);
        EXPECT_TRUE(finished.wait(10000));
        return saved();
    };

    const QByteArray generated =
        run([&](RecordingPage* page) { pipeline.generate(page, kTransfer, textOnly); });
    EXPECT_TRUE(generated.startsWith("Jan Kowalski|"));
    EXPECT_FALSE(generated.contains("tylko tekst")) << generated.toStdString();

    const QString bookletFile = docsDir() + u"/Kwitomat_ksiazeczka_2026-12-13_2215.pdf"_s;
    run([&](RecordingPage* page) {
        pipeline.generateBooklet(page, {kTransfer, kTransfer}, textOnly, u"{rok}"_s);
    });
    QFile booklet(bookletFile);
    ASSERT_TRUE(booklet.open(QIODevice::ReadOnly));
    const QByteArray slips = booklet.readAll();
    EXPECT_EQ(slips.count('\n'), 1) << "two slips";
    EXPECT_FALSE(slips.contains("tylko tekst")) << slips.toStdString();

    const QByteArray printed = run([&](RecordingPage* page) {
        pipeline.print(page, kTransfer, textOnly,
                       {.printer = u"biuro"_s, .copies = 1, .title = {}});
    });
    ASSERT_EQ(printer->printed.size(), 1);
    EXPECT_TRUE(printer->printed[0].endsWith("|tylko tekst")) << printer->printed[0].toStdString();
    EXPECT_EQ(printed, printer->printed[0]) << "the file saved with the print is what was printed";
}

// The calibration panel's test page: made with the stored calibration, saved under its own name,
// shown or printed, never recorded as a transfer, and the panel stays open. "Tylko tekst" leaves
// the form off the printed test page only.
TEST_F(PrintPipelineTest, TestPageIsSavedOrPrintedWithTheStoredCalibrationAndRecordsNothing) {
    const QVariantMap settings{{u"shift_x"_s, 1.5}, {u"tylko_tekst"_s, true}};
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "printed" : "saved");
        const QByteArray expected =
            print ? "test page 1.5 -1 3.5 text-only" : "test page 1.5 -1 3.5 full";
        // The second page of the same minute gets a name of its own.
        const QString name = print ? u"Kwitomat_strona_testowa_2026-12-13_2215_2.pdf"_s
                                   : u"Kwitomat_strona_testowa_2026-12-13_2215.pdf"_s;
        const QString file = docsDir() + u'/' + name;
        printer->printed.clear();
        handOff.calls.clear();
        notifications.clear();
        RecordingPage page;
        QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
        pipeline.generateTestPage(&page, settings,
                                  print ? std::optional<PrintRequest>(PrintRequest{
                                              .printer = u"biuro"_s, .copies = 1, .title = {}})
                                        : std::nullopt);
        ASSERT_TRUE(finished.wait(10000));

        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), expected);
        EXPECT_TRUE(history.isEmpty()) << "a test page is no transfer";
        EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"idle"_s})) << "the panel stays";
        if (print) {
            ASSERT_EQ(printer->printed.size(), 1);
            EXPECT_EQ(printer->printed[0], expected);
            EXPECT_EQ(printer->requests.last().title, name);
            EXPECT_TRUE(handOff.calls.isEmpty());
            EXPECT_EQ(notifications,
                      (QList<Notification>{
                          {u"Wysłano do drukarki Biuro. PDF zapisany: "_s + file, 4000, false}}));
        } else {
            EXPECT_TRUE(printer->printed.isEmpty());
            ASSERT_EQ(handOff.calls.size(), 1);
            EXPECT_EQ(handOff.calls[0].path, file);
            EXPECT_EQ(notifications,
                      (QList<Notification>{{u"PDF zapisany: "_s + file, 4000, false}}));
        }
    }
}

TEST_F(PrintPipelineTest, TestPageThatCannotBeMadeSaysSoAndSendsNothing) {
    PdfGenerationPipeline::Dependencies failing = deps();
    failing.renderTestPage = [](const PrintJob&) -> QByteArray {
        throw Error(u"Nie można wczytać czcionki"_s);
    };
    PdfGenerationPipeline local(failing);
    local.setPrinter(printer);
    QList<Notification> shown;
    kwitomat::NoticeBoard notices;
    local.setNotices(&notices);
    QObject::connect(&notices, &kwitomat::NoticeBoard::posted,
                     [&shown](const QString& text, int ms, bool isError) {
                         shown.append({text, ms, isError});
                     });
    RecordingPage page;
    QSignalSpy finished(&local, &PdfGenerationPipeline::runFinished);
    local.generateTestPage(&page, {}, PrintRequest{});
    ASSERT_TRUE(finished.wait(10000));

    EXPECT_EQ(shown, (QList<Notification>{{u"Błąd: Nie można wczytać czcionki"_s, 4000, true}}));
    EXPECT_TRUE(printer->printed.isEmpty());
    EXPECT_FALSE(QDir(docsDir()).exists() && !QDir(docsDir()).isEmpty());
    EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"idle"_s}));
}
