// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/pipeline_fixture.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/preview_controller.h"
#include "features/transfer/presentation/transfer_form_controller.h"
#include "support/amount_parses.h"
#include "support/qt_printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kwitomat;
using namespace kwitomat::testing;
using namespace Qt::Literals::StringLiterals;
using kwitomat::amount_testing::parseCount;

namespace {

// The form page and an open preview, wired to one transfer as the window wires them.
class AmountParsedOnce : public PipelineTest {
protected:
    // Fills in every field the test needs except the amount, and lets the page finish its work, so
    // that nothing left over from the setup falls into a count taken later by a test.
    AmountParsedOnce() {
        settings.load();
        controller =
            std::make_unique<TransferFormController>(&transfer, &settings, nullptr, nullptr);
        preview.setTransferForm(&transfer);
        preview.setSettings(&settings);
        preview.setPipeline(&pipeline);
        transfer.updateOdbiorca(u"Jan Kowalski"_s);
        transfer.updateKonto(u"61109010140000071219812874"_s);
        transfer.updateTytul1(u"Czynsz"_s);
        pageSettled();
    }

    void pageSettled() {
        QSignalSpy made(preview.page(), &PageDocumentSource::documentChanged);
        // One documentChanged may arrive while the page is still busy, hence the loop. If none
        // comes for ten seconds, wait() returns false, the loop ends and the assertion below
        // reports the stuck page.
        while (preview.page()->isBusy() && made.wait(10000)) {
        }
        ASSERT_FALSE(preview.page()->isBusy());
    }

    // Everything the form and the preview show of the transfer, and the saved document.
    void readEverything() {
        (void)controller->lengthsForQml();
        controller->validateAndProceed();
        (void)controller->fieldErrorsForQml();
        (void)preview.rowsForQml();
        (void)preview.otherPrintNotes();
        (void)preview.qrPayload();
        (void)preview.qrReason();
        (void)preview.qrLines();
        (void)preview.qrShortenings();
        (void)preview.qrPrintNote();
        // Lets the page document started by the edit finish before the PDF run, so readings made
        // for it are part of the count taken after this helper returns.
        pageSettled();
        QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
        preview.generatePdf();
        ASSERT_TRUE(finished.wait(10000));
    }

    // The order matters: settings is built on store, and the controller and the preview get
    // pointers to transfer and settings, so they are declared later and destroyed earlier.
    TransferNotifier transfer;
    SettingsRepository store{tmp.filePath(u"settings.sqlite"_s)};
    SettingsNotifier settings{store};
    std::unique_ptr<TransferFormController> controller;
    PreviewController preview;
};

TEST_F(AmountParsedOnce, AnEditOfTheAmountReadsItOnceForTheFormThePreviewAndTheDocument) {
    // parseCount() is a running total, so the tests compare a difference and not the value itself.
    const std::uint64_t before = parseCount();
    // Three decimals make the rounding visible: 1234,565 becomes 1234,57, which the payload below
    // carries as 123457 grosze.
    transfer.updateKwota(u"1234,565"_s);
    readEverything();
    EXPECT_EQ(parseCount() - before, 1U);

    // What was read once is what every reader shows: the rounded grosze, their words, the code.
    EXPECT_EQ(preview.rowsForQml().at(3).value, u"1234,57 PLN"_s);
    EXPECT_EQ(preview.rowsForQml().at(4).value,
              u"tysiąc dwieście trzydzieści cztery złote pięćdziesiąt siedem groszy"_s);
    EXPECT_EQ(preview.qrPayload(),
              u"|PL|61109010140000071219812874|123457|Jan Kowalski|Czynsz|||"_s);
    // value(0) yields an empty call when nothing was handed off, so the check fails instead of
    // reading past the end of the list.
    EXPECT_TRUE(handOff.calls.value(0).bytes.contains(
        "|1234,57|tysiąc dwieście trzydzieści cztery złote pięćdziesiąt siedem groszy|"));
}

TEST_F(AmountParsedOnce, AnEditOfAnotherFieldDoesNotReadTheAmountAgain) {
    transfer.updateKwota(u"21,5"_s);
    // Taken after the amount was edited, so the zero below holds only if the amount has been read
    // by the time updateKwota() returns. A reading put off until the first reader asks would be
    // counted as 1.
    const std::uint64_t before = parseCount();
    transfer.updateTytul2(u"luty"_s);
    readEverything();
    EXPECT_EQ(parseCount() - before, 0U);
}

} // namespace
