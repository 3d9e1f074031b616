// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pipeline with the real print layout and PDF writer: what lands in the Documents folder.

#include "core/pdf/pdf_generator.h"
#include "core/pdf/print_layout.h"
#include "core/pdf_test_support.h"
#include "core/qr/payment_qr.h"
#include "core/utils/notice_board.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/print_values.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qpdf/QPDFObjectHandle.hh>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the generation pipeline with the real PDF generator, then parses the saved bytes to compare
// them with the layout and payment code computed directly from the same form and settings.
// generateIntoFolder() does one complete run: it fixes the clock, waits for the run to finish,
// takes the file path from the notification and returns the file's content. The tests feed that
// content to the pdftest helpers. NoPage stands in for the window: it stays open throughout, so
// the notification is posted, and it ignores being told to show progress or to close.
class NoPage : public GenerationPage {
public:
    bool isOpen() const override { return true; }
    void setGenerating(bool) override {}
    void closePage() override {}
};

// Returns an empty array when the run times out or the file cannot be read, so callers that
// compare results check for emptiness first. The run's outcome is checked here too, which spares
// each test from repeating it.
QByteArray generateIntoFolder(const QString& dir, const TransferFormState& form,
                              const QVariantMap& settings) {
    // The render callback keeps a reference to the generator, so the generator is declared before
    // the pipeline and is destroyed after it.
    PdfGenerator generator;
    PdfGenerationPipeline pipeline({
        .render =
            [&generator](const std::vector<PrintJob>& jobs) { return generator.generate(jobs); },
        .recordHistory = {},
        .handOff = nullptr,
        .documentsDir = [dir] { return dir; },
        .clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(22, 15)); },
    });
    // The spy is connected before generate() is called, so the end of the run cannot be missed.
    // wait() then turns the event loop, which lets the run report back to this thread.
    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    kwitomat::NoticeBoard notices;
    pipeline.setNotices(&notices);
    QSignalSpy notified(&notices, &kwitomat::NoticeBoard::posted);
    NoPage page;
    pipeline.generate(&page, form, settings);
    if (!finished.wait(20000)) {
        ADD_FAILURE() << "the run did not finish";
        return {};
    }
    EXPECT_EQ(notified.count(), 1);
    // The arguments of the posted signal are read by position: 0 is the text and 2 is the error
    // flag.
    EXPECT_FALSE(notified.value(0).value(2).toBool())
        << notified.value(0).value(0).toString().toStdString();
    // The file the notification names: a second run in the same minute writes beside the first.
    const QString saved = notified.value(0).value(0).toString();
    // Only the start of the name is compared, because a test that runs twice into one folder gets
    // a number after the minute, and the fixed clock makes both runs share that minute.
    EXPECT_TRUE(saved.startsWith(u"PDF zapisany: "_s + dir + u"/Kwitomat_2026-12-13_2215"_s))
        << saved.toStdString();
    QFile file(saved.mid(QStringLiteral("PDF zapisany: ").size()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(PipelineOutput, SavedDocumentCarriesEveryGlyphWhereTheLayoutPutsIt) {
    test::ensureCoreApplication();
    struct Case {
        const char* name;
        TransferFormState form;
        QVariantMap settings;
        QString amountRow;
        QString row6;
    };
    const QString words = u"dwadzieścia jeden złotych pięćdziesiąt groszy"_s;
    // The amount row is the currency followed by the amount, filled with dashes to twelve
    // characters: "21,5" becomes "21,50" and seven dashes, "7" becomes "7,00" and eight. An empty
    // currency prints as PLN. Row 6 holds the amount in words for a cash deposit, and the digits
    // of the payer's account for a transfer.
    const QList<Case> cases{
        {"cash deposit, upper stub",
         TransferFormState({.odbiorca = u"Łukasz Żółw"_s,
                            .konto = u"pl61 1090 1014 0000 0712 1981 2874"_s,
                            .waluta = u"eur"_s,
                            .kwota = u"21,5"_s,
                            .tytul1 = u"Faktura"_s,
                            .odcinek = Odcinek::Gorny}),
         {},
         u"EUR21,50-------"_s,
         words},
        {"transfer from the payer's account, both stubs",
         TransferFormState(
             {.odbiorca = u"Jan"_s, .waluta = u""_s, .kwota = u"7"_s, .odcinek = Odcinek::Oba}),
         {{u"wplata_gotowkowa"_s, false}, {u"konto_zleceniodawcy"_s, u"PL 10 2030"_s}},
         u"PLN7,00--------"_s,
         u"102030"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QByteArray bytes = generateIntoFolder(tmp.path(), c.form, c.settings);
        ASSERT_FALSE(bytes.isEmpty());

        pdftest::ParsedPdf pdf(bytes);
        const auto drawn = pdf.glyphs();
        const auto unicode = pdf.toUnicode();
        // The expected glyphs come from the same print job and layout code, so this test checks
        // that the PDF writer keeps what the layout decided. The rows in the table are written out
        // by hand and check the values themselves.
        const auto expected = layoutPage(buildPrintJob(c.form, c.settings));
        // The loop pairs glyphs by index, so the counts must match before it starts, and both
        // lists must be in the same order.
        ASSERT_EQ(drawn.size(), expected.size());
        QString text;
        for (size_t i = 0; i < drawn.size(); ++i) {
            // A glyph code in the page stream is a font index, not a character. The font's
            // ToUnicode map gives the text that a reader would copy or search.
            const auto it = unicode.find(drawn[i].code);
            ASSERT_NE(it, unicode.end()) << "glyph " << i << " has no text";
            EXPECT_EQ(it->second, expected[i].character) << "glyph " << i;
            EXPECT_NEAR(drawn[i].x, expected[i].left, 0.01) << "glyph " << i;
            EXPECT_NEAR(drawn[i].size, expected[i].size, 1e-6) << "glyph " << i;
            text.append(QChar(it->second));
        }
        // Spaces take a cell but draw nothing, so the rows read without them.
        QString row6 = c.row6;
        row6.remove(u' ');
        // The two rows are looked for as one string, which also shows that row 6 is drawn directly
        // after the amount row.
        EXPECT_TRUE(text.contains(c.amountRow + row6)) << text.toStdString();
    }
}

// The saved page carries the code of its print job, built as the preview builds it (the
// preview controller's tests show that the preview shows that code), so screen and paper carry one
// code; the print switch takes it off the page only.
TEST(PipelineOutput, SavedDocumentCarriesTheCodeThePreviewShows) {
    test::ensureCoreApplication();
    const TransferFormState form({.odbiorca = u"Spółdzielnia „Łąka”"_s,
                                  .konto = u"PL61 1090 1014 0000 0712 1981 2874"_s,
                                  .waluta = u"pln"_s,
                                  .kwota = u"512"_s,
                                  .tytul1 = u"Czynsz marzec"_s,
                                  .tytul2 = u"lokal 12"_s,
                                  .odcinek = Odcinek::Gorny});
    QVariantMap settings;
    // The amount goes into the code in grosze with at least six digits, so 512 zł becomes 051200.
    // The two title lines are joined by a space, and the account loses its country prefix and
    // spaces.
    const QString shown = paymentQr(buildPrintJob(form, settings)).payload;
    EXPECT_EQ(
        shown,
        u"|PL|61109010140000071219812874|051200|Spółdzielnia „Łąka”|Czynsz marzec lokal 12|||"_s);

    QTemporaryDir tmp;
    EXPECT_EQ(pdftest::qrCodesOnPage(generateIntoFolder(tmp.path(), form, settings)),
              QStringList{shown});
    settings.insert(u"kod_qr"_s, false);
    EXPECT_EQ(pdftest::qrCodesOnPage(generateIntoFolder(tmp.path(), form, settings)),
              QStringList{});
    // Switching the code off for the page leaves the payload as it was, so the preview can go on
    // showing it.
    EXPECT_EQ(paymentQr(buildPrintJob(form, settings)).payload, shown);
}

// The stored "Tylko tekst" switch is for the printer: "Generuj PDF" saves the whole form, its
// image and its payment code, byte for byte as with the switch off.
TEST(PipelineOutput, TheTextOnlySwitchLeavesTheSavedDocumentWhole) {
    test::ensureCoreApplication();
    const TransferFormState form({.odbiorca = u"Jan"_s,
                                  .konto = u"PL61 1090 1014 0000 0712 1981 2874"_s,
                                  .waluta = u"PLN"_s,
                                  .kwota = u"12,5"_s,
                                  .tytul1 = u"Czynsz"_s,
                                  .odcinek = Odcinek::Oba});
    QTemporaryDir tmp;
    const QByteArray full = generateIntoFolder(tmp.path(), form, {});
    const QByteArray withSwitch = generateIntoFolder(tmp.path(), form, {{u"tylko_tekst"_s, true}});
    // Without this check two failed runs would pass the comparison below, since both would return
    // empty arrays.
    ASSERT_FALSE(full.isEmpty());
    // Equality to the last byte also needs the writer to be repeatable: nothing that differs
    // between two runs, such as a random identifier, may get into the document.
    EXPECT_EQ(withSwitch, full);
    pdftest::ParsedPdf pdf(withSwitch);
    EXPECT_TRUE(pdf.page().getKey("/Resources").hasKey("/XObject"));
    // Both stubs are printed here, yet the page carries a single code.
    EXPECT_EQ(pdftest::qrCodesOnPage(withSwitch).size(), 1);
}

} // namespace
