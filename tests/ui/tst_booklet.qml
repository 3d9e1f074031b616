// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// The payment booklet from the preview: the dialog, and the one document and history entry it
// makes.
Item {
    id: top
    width: 1000
    height: 760

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }

    UiTestCase {
        name: "Booklet"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
        }

        function openBooklet() {
            TransferForm.updateTytul1("Czynsz");
            return openBookletForTheTitle();
        }
        function openBookletForTheTitle() {
            TransferForm.updateOdbiorca("Wspólnota Zorza");
            TransferForm.updateKonto("61109010140000071219812874");
            TransferForm.updateKwota("850");
            const app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            Router.push("/preview");
            tryVerify(() => !app.stack.busy);
            const preview = app.stack.currentItem;
            tap(byName(preview, "bookletButton"));
            const dialog = byName(preview, "bookletDialog");
            tryVerify(() => dialog.opened);
            return { app: app, preview: preview, dialog: dialog };
        }

        // "Generuj książeczkę" saves one document under the booklet's name, hands it over like a
        // single one, closes the preview and adds one history entry: the first slip, with the
        // number of slips and the pattern.
        function test_oneDocumentAndOneHistoryEntry() {
            const entries = TestSupport.historyEntries().length;
            const opened = openBooklet();
            const booklet = opened.dialog.controller;
            booklet.firstMonth = 11;
            booklet.firstYear = 2026;
            booklet.count = 3;
            compare(byName(opened.dialog.contentItem, "bookletPattern").text, "Czynsz {miesiąc} {rok}");
            compare(booklet.previewTitles,
                    ["Czynsz listopad 2026", "Czynsz grudzień 2026", "Czynsz styczeń 2027"]);
            tap(byName(opened.dialog.footer, "generateBookletButton"));

            tryCompare(Router, "currentPath", "/", 15000);
            compare(TestSupport.handedOff.length, 1);
            const path = TestSupport.handedOff[0];
            const name = path.split("/").pop();
            verify(/^Kwitomat_ksiazeczka_\d{4}-\d\d-\d\d_\d{4}(_\d+)?\.pdf$/.test(name), name);
            verify(TestSupport.documentsFiles().indexOf(name) >= 0, "the PDF is in the Documents folder");
            waitForNotification("PDF zapisany: " + path);
            compare(TestSupport.historyEntries().length, entries + 1);
            const entry = TestSupport.historyEntries()[0];
            compare(entry.odbiorca, "Wspólnota Zorza");
            compare(entry.tytul1, "Czynsz listopad 2026");
            compare(entry.ksiazeczka, "3");
            compare(entry.ksiazeczka_wzor, "Czynsz {miesiąc} {rok}");
        }

        // A title that already names its month gets no second one in the dialog's first titles.
        function test_aTitleThatNamesItsMonthIsNotGivenASecondOne() {
            TransferForm.updateTytul1("Czynsz za styczeń 2027");
            const opened = openBookletForTheTitle();
            const booklet = opened.dialog.controller;
            booklet.firstMonth = 1;
            booklet.firstYear = 2027;
            booklet.count = 2;
            compare(byName(opened.dialog.contentItem, "bookletPattern").text,
                    "Czynsz za {miesiąc} {rok}");
            compare(booklet.previewTitles, ["Czynsz za styczeń 2027", "Czynsz za luty 2027"]);
            tap(byName(opened.dialog.footer, "cancelBookletButton"));
            tryVerify(() => !opened.dialog.visible);
        }

        // A pattern that leaves the title empty names the problem and makes nothing; Anuluj
        // leaves the preview as it was.
        function test_aBadPatternMakesNothingAndCancelKeepsThePreview() {
            const opened = openBooklet();
            opened.dialog.controller.pattern = " ";
            const generate = byName(opened.dialog.footer, "generateBookletButton");
            verify(!generate.enabled);
            compare(opened.dialog.controller.problems, ["Brak tytułu przelewu"]);
            tap(byName(opened.dialog.footer, "cancelBookletButton"));
            tryVerify(() => !opened.dialog.visible);
            compare(Router.currentPath, "/preview");
            compare(TestSupport.handedOff.length, 0);
        }
    }
}
