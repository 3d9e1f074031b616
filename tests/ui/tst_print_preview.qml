// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// "Drukuj" on the preview, through the private CUPS server of tests/print/with_cups: a virtual
// PDF printer (the default) and a queue that refuses every job.
Item {
    id: top
    width: 1100
    height: 800

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }

    SignalSpy { id: runs; target: PdfPipeline; signalName: "runFinished" }

    UiTestCase {
        name: "PrintPreview"
        root: top

        readonly property string printerName: TestSupport.environment("KWITOMAT_CUPS_PRINTER")
        readonly property string refusingName: TestSupport.environment("KWITOMAT_CUPS_REJECTING")
        readonly property string printedDir: TestSupport.environment("KWITOMAT_CUPS_OUT")

        function initTestCase() {
            verify(printerName !== "" && refusingName !== "", "runs inside tests/print/with_cups");
        }

        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
        }

        function openPreview(app) {
            TransferForm.reset();
            TransferForm.updateOdbiorca("Spółdzielnia Łąka");
            TransferForm.updateKonto("61109010140000071219812874");
            TransferForm.updateKwota("512");
            TransferForm.updateTytul1("Czynsz");
            verify(Router.push("/preview"));
            tryVerify(() => !app.stack.busy, 3000);
            const page = app.stack.currentItem;
            compare(page.objectName, "previewPage");
            return page;
        }

        // Scrolls the preview's data until the item is in sight, as a user would.
        function reveal(page, item) {
            const flick = byName(page, "previewScroll").contentItem;
            waitForRendering(page);
            tryVerify(() => {
                const p = item.mapToItem(flick.contentItem, 0, 0);
                flick.contentY = Math.max(0, Math.min(p.y - 16, flick.contentHeight - flick.height));
                const inView = item.mapToItem(flick, 0, 0).y;
                return inView >= 0 && inView + item.height <= flick.height;
            }, 2000, "cannot scroll to " + item.objectName);
        }

        function listed(page) {
            const box = byName(page, "printerBox");
            tryVerify(() => box.count === 2, 10000, "the printers are listed");
            reveal(page, box);
            return box;
        }

        function savedName(text) {
            return text.split("/").pop();
        }

        function test_a_printsOnTheDefaultPrinterSavesRecordsAndCloses() {
            const app = create(appComponent);
            const page = openPreview(app);
            const box = listed(page);
            compare(box.currentText, printerName, "the default printer is chosen");
            box.popup.open();
            tryVerify(() => box.popup.opened);
            const marked = byName(box.popup.contentItem, "printer_" + printerName);
            compare(marked.text, printerName + " (domyślna)");
            box.popup.close();

            const copies = byName(page, "copiesBox");
            reveal(page, copies);
            copies.value = 2;
            copies.valueModified();
            compare(PrintOptions.copies, 2);

            const printedBefore = TestSupport.filesIn(printedDir).length;
            const entries = TestSupport.historyEntries().length;
            runs.clear();
            const print = byName(page, "printButton");
            compare(print.text, "Drukuj");
            verify(print.enabled);
            tap(print);
            compare(print.text, "Drukowanie...");
            verify(!byName(page, "generateButton").enabled, "one run at a time");
            tryVerify(() => runs.count === 1, 20000);
            tryVerify(() => app.stack.currentItem.objectName === "transferFormPage", 5000,
                      "a printed page closes");

            const sent = TestSupport.notificationTexts.filter(
                t => t.startsWith("Wysłano do drukarki " + printerName + ". PDF zapisany: "));
            compare(sent.length, 1, TestSupport.notificationTexts);
            const name = savedName(sent[0]);
            verify(/^Kwitomat_\d{4}-\d\d-\d\d_\d{4}(_\d+)?\.pdf$/.test(name), name);
            verify(TestSupport.readDocument(name).startsWith("%PDF"), "the file is saved too");
            compare(TestSupport.historyEntries().length, entries + 1);
            compare(TestSupport.handedOff.length, 0, "printed, not opened in a viewer");
            tryVerify(() => TestSupport.filesIn(printedDir).length > printedBefore, 30000,
                      "the virtual printer wrote the job");
        }

        // The pick is remembered; a queue that refuses the job gets the message in the error
        // colour, and nothing is lost: the PDF is saved and the page stays for another try.
        function test_b_aRefusedJobSaysSoKeepsThePdfAndThePage() {
            const app = create(appComponent);
            let page = openPreview(app);
            let box = listed(page);
            const refusing = PrintOptions.printers.findIndex(p => p.name === refusingName);
            verify(refusing >= 0);
            box.activated(refusing);
            tryVerify(() => SettingsState.state.drukarka === refusingName);
            compare(box.currentText, refusingName);
            Router.pop();
            page = openPreview(app);
            box = listed(page);
            tryCompare(box, "currentText", refusingName);

            const shown = TestSupport.notificationTexts.length;
            runs.clear();
            // The last test's notifications float over the actions until they end.
            tryVerify(() => !Notifications.visible, 15000);
            tap(byName(page, "printButton"));
            tryVerify(() => runs.count === 1, 20000);
            tryVerify(() => TestSupport.notificationTexts.length > shown, 5000);
            const texts = TestSupport.notificationTexts.slice(shown);
            compare(texts.length, 1, texts);
            verify(/^Nie udało się wydrukować: drukarka nie przyjmuje zadań .*\. PDF zapisany mimo to: .*\.pdf$/
                   .test(texts[0]), texts[0]);
            compare(byName(app, "notificationBox").color, Theme.colors.error);
            verify(TestSupport.readDocument(savedName(texts[0])).startsWith("%PDF"),
                   "the PDF is saved");
            compare(app.stack.currentItem, page, "the preview stays open");
            compare(byName(page, "printButton").text, "Drukuj");
            verify(byName(page, "printButton").enabled);

            // Back to the default printer for whatever runs next.
            box.activated(PrintOptions.printers.findIndex(p => p.name === printerName));
            tryVerify(() => SettingsState.state.drukarka === printerName);
        }
    }
}
