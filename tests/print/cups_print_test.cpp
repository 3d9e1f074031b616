// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing through a real CUPS server. tests/print/with_cups starts a private one with a virtual
// PDF printer whose A4 paper has half-inch margins and whose default paper is Letter; what the
// printer "printed" is read back and compared with what we sent, glyph by glyph.

#include "core/pdf/pdf_generator.h"
#include "core/print/cups_printer.h"
#include "core/utils/error.h"
#include "support/cli_run.h"
#include "support/full_form_job.h"
#include "support/pdf_glyph_origins.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::test::compareOrigins;
using kwitomat::test::readGlyphOrigins;

namespace {

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// The harness's queues; a test that runs outside it fails here with the way to run it.
struct Harness {
    QString printer = env("KWITOMAT_CUPS_PRINTER");
    QString rejecting = env("KWITOMAT_CUPS_REJECTING");
    QString out = env("KWITOMAT_CUPS_OUT");
    [[nodiscard]] bool ready() const {
        return !printer.isEmpty() && !rejecting.isEmpty() && !out.isEmpty() &&
               !env("CUPS_SERVER").isEmpty();
    }
};

class CupsPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ready())
            << "run through tests/print/with_cups (ctest -R cups_print does)";
    }

    // Waits until the server has finished the job, whatever the outcome; returns its state.
    static ipp_jstate_t waitForJob(int id) {
        QElapsedTimer clock;
        clock.start();
        // An upper bound for a failing server, not the expected duration.
        while (clock.elapsed() < 180000) {
            cups_job_t* jobs = nullptr;
            const int count =
                cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
            ipp_jstate_t state = IPP_JSTATE_PENDING;
            for (int i = 0; i < count; ++i) {
                if (jobs[i].id == id) {
                    state = jobs[i].state;
                }
            }
            cupsFreeJobs(count, jobs);
            if (state >= IPP_JSTATE_CANCELED) {
                return state;
            }
            QThread::msleep(50);
        }
        return IPP_JSTATE_PENDING;
    }

    QByteArray printedDocument(int id) const {
        const QStringList files = QDir(harness.out).entryList({u"job_%1-*.pdf"_s.arg(id)});
        if (files.size() != 1) {
            ADD_FAILURE() << "expected one printed file of job " << id << ", found "
                          << files.join(u", "_s).toStdString();
            return {};
        }
        QFile file(QDir(harness.out).filePath(files.front()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The attribute as the server keeps it for the job ("" when it has none).
    static QString jobAttribute(int id, const char* name) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     "ipp://localhost/");
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
        QString value;
        if (ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
            std::array<char, 256> text{};
            ippAttributeString(attr, text.data(), text.size());
            value = QString::fromUtf8(text.data());
        }
        ippDelete(response);
        return value;
    }

    // Sends bytes with options of the test's choosing, bypassing CupsPrinter.
    static int sendRaw(const QByteArray& pdf, const QString& printer,
                       const std::vector<std::pair<const char*, const char*>>& settings) {
        int count = 0;
        cups_option_t* options = nullptr;
        for (const auto& [name, value] : settings) {
            count = cupsAddOption(name, value, count, &options);
        }
        const QByteArray queue = printer.toUtf8();
        const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), "raw", count, options);
        cupsFreeOptions(count, options);
        if (id == 0) {
            return 0;
        }
        cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), id, "raw", CUPS_FORMAT_PDF, 1);
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), std::size_t(pdf.size()));
        return cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <=
                       IPP_STATUS_OK_EVENTS_COMPLETE
                   ? id
                   : 0;
    }

    static const QByteArray& fullForm() {
        static const QByteArray bytes =
            kwitomat::PdfGenerator().generate(kwitomat::fixtures::fullFormJob());
        return bytes;
    }

    Harness harness;
};

TEST_F(CupsPrint, ListsEveryQueueWithTheDefaultMarked) {
    kwitomat::CupsPrinter cups;
    const QList<kwitomat::PrinterInfo> printers = cups.printers();
    ASSERT_EQ(printers.size(), 2);
    for (const kwitomat::PrinterInfo& p : printers) {
        EXPECT_EQ(p.isDefault, p.name == harness.printer) << p.name.toStdString();
        EXPECT_FALSE(p.description.isEmpty());
    }
    EXPECT_EQ(kwitomat::CupsPrinter::choose(printers, {}).name, harness.printer);
}

// The proof that nothing between us and the paper scaled the page: the printer's margins would
// make CUPS shrink it unless the job asks for 100 %, and its Letter paper would be used unless
// the job asks for A4.
TEST_F(CupsPrint, AFullFormComesOutOnA4WithEveryGlyphWhereTheSavedPdfHasIt) {
    const QByteArray& saved = fullForm();
    kwitomat::CupsPrinter cups;
    const kwitomat::PrintedJob job =
        cups.print(saved, {.printer = {}, .copies = 2, .title = u"Kwitomat"_s});
    EXPECT_EQ(job.printer.name, harness.printer);
    const int id = job.id;
    ASSERT_GT(id, 0);
    ASSERT_EQ(waitForJob(id), IPP_JSTATE_COMPLETED);

    EXPECT_EQ(jobAttribute(id, "copies"), u"2"_s);
    EXPECT_EQ(jobAttribute(id, "print-scaling"), u"none"_s);

    const auto expected = readGlyphOrigins(saved);
    const auto printed = readGlyphOrigins(printedDocument(id));
    ASSERT_TRUE(expected.ok);
    ASSERT_TRUE(printed.ok);
    // A4 as the printer's description rounds it: 595 x 842 pt. (The virtual printer makes
    // its copies itself, so the file holds one.)
    EXPECT_NEAR(printed.width, 595.28, 0.5);
    EXPECT_NEAR(printed.height, 841.89, 0.5);
    ASSERT_GT(expected.glyphs.size(), 400U);

    const auto shift = compareOrigins(expected.glyphs, printed.glyphs);
    EXPECT_EQ(shift.actual, shift.expected);
    EXPECT_LE(shift.worstMove, 0.5);
    EXPECT_LE(shift.worstResize, 0.5);
}

// The same bytes sent as a print dialog sends them when it fits the page, or when it leaves the
// scaling to the printer's default: if these did not move the glyphs far beyond the tolerance
// above, that test could not fail.
TEST_F(CupsPrint, TheVirtualPrinterShowsAPageThatCupsScaled) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> options;
    } cases[] = {
        {"fit to page", {{"media", "iso_a4_210x297mm"}, {"fit-to-page", "true"}}},
        {"the printer's default scaling", {{"media", "iso_a4_210x297mm"}}},
    };
    const auto saved = readGlyphOrigins(fullForm());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = sendRaw(fullForm(), harness.printer, c.options);
        ASSERT_GT(id, 0) << cupsLastErrorString();
        ASSERT_EQ(waitForJob(id), IPP_JSTATE_COMPLETED);
        const auto printed = readGlyphOrigins(printedDocument(id));
        ASSERT_TRUE(printed.ok);
        const auto shift = compareOrigins(saved.glyphs, printed.glyphs);
        EXPECT_EQ(shift.actual, shift.expected);
        EXPECT_GT(shift.worstMove, 10.0);
        EXPECT_GT(shift.worstResize, 0.5);
    }
}

// The command line end to end: what "kwitomat print" sends is what "kwitomat render" saves.
TEST_F(CupsPrint, TheCommandLinePrintsWhatRenderSaves) {
    const QByteArray transfer = R"({"odbiorca":"ZUS","konto":"61109010140000071219812874",
        "kwota":"1600,32","tytul1":"Składki","shift_x":3.5,"offset_y":1})";
    QTemporaryDir dir;
    const QString rendered = dir.filePath(u"render.pdf"_s);
    auto run = [&](const QStringList& args) {
        const kwitomat::testing::CliRun r = kwitomat::testing::runKwitomat(args, transfer);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out;
    };
    run({u"render"_s, u"--text-only"_s, u"-o"_s, rendered});
    const QString said = run({u"print"_s, u"-P"_s, harness.printer, u"--text-only"_s});
    const QRegularExpressionMatch m =
        QRegularExpression(u"^Wysłano do drukarki (\\S+) \\(zadanie (\\d+), kopie: 1\\)\n$"_s)
            .match(said);
    ASSERT_TRUE(m.hasMatch()) << said.toStdString();
    EXPECT_EQ(m.captured(1), harness.printer);
    const int id = m.captured(2).toInt();
    ASSERT_EQ(waitForJob(id), IPP_JSTATE_COMPLETED);

    QFile file(rendered);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto saved = readGlyphOrigins(file.readAll());
    const auto printed = readGlyphOrigins(printedDocument(id));
    ASSERT_TRUE(saved.ok && printed.ok);
    ASSERT_GT(saved.glyphs.size(), 40U);
    const auto shift = compareOrigins(saved.glyphs, printed.glyphs);
    EXPECT_EQ(shift.actual, shift.expected);
    EXPECT_LE(shift.worstMove, 0.5);
}

TEST_F(CupsPrint, AJobThatCannotBeSentSaysWhyAndLeavesNoJob) {
    kwitomat::CupsPrinter cups;
    const struct {
        kwitomat::PrintRequest request;
        QString says;
    } cases[] = {
        {{.printer = harness.rejecting, .copies = 1, .title = {}}, u"nie przyjmuje zadań"_s},
        {{.printer = u"Nieistniejąca"_s, .copies = 1, .title = {}},
         u"drukarka „Nieistniejąca” nie istnieje"_s},
        {{.printer = harness.printer, .copies = 0, .title = {}}, u"liczba kopii"_s},
        {{.printer = harness.printer, .copies = 100, .title = {}}, u"liczba kopii"_s},
    };
    for (const auto& c : cases) {
        try {
            cups.print(fullForm(), c.request);
            ADD_FAILURE() << "printed to " << c.request.printer.toStdString();
        } catch (const kwitomat::Error& e) {
            EXPECT_TRUE(e.text().contains(c.says)) << e.text().toStdString();
        }
    }
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(count, 0);
}

} // namespace
