// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Transfer.PagePicture
import Kwitomat.App
import KwitomatTest

Item {
    id: top
    width: 1000
    height: 700

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }

    SignalSpy { id: runs; target: PdfPipeline; signalName: "runFinished" }

    // A saved document drawn as the preview draws its page.
    Component {
        id: savedPicture
        PagePicture { x: 0; y: 0; width: 420; height: 594 }
    }

    UiTestCase {
        name: "PreviewPage"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            SettingsState.tryUpdate({ tylko_tekst: false, kod_qr: true });
            TransferForm.reset();
        }

        function settled(app) {
            tryVerify(() => !app.stack.busy, 3000);
            return app.stack.currentItem;
        }

        function openPreview(app, fields) {
            TransferForm.reset();
            for (const key in fields) {
                const op = "update" + key.charAt(0).toUpperCase() + key.slice(1);
                TransferForm[op](fields[key]);
            }
            verify(Router.push("/preview"));
            const page = settled(app);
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

        function shownValue(page, label) {
            return byName(byName(page, "previewRow_" + label), "previewValue").text;
        }

        function test_rows_data() {
            return [
                { tag: "amount rounded, words of the same value",
                  fields: { odbiorca: "Jan Kowalski", odbiorcaCd: "ul. Długa 5", konto: "PL61 1090 1014 0000 0712 1981 2874",
                            waluta: "PLN", kwota: "21,5", tytul1: "Czynsz", tytul2: "luty", odcinek: Odcinek.Oba },
                  rows: { "Odbiorca": "Jan Kowalski", "Konto": "PL61 1090 1014 0000 0712 1981 2874",
                          "Waluta": "PLN", "Kwota": "21,50 PLN",
                          "Słownie": "dwadzieścia jeden złotych pięćdziesiąt groszy",
                          "Tytułem": "Czynsz", "Odcinek": "Oba odcinki" } },
                { tag: "unparsable amount, empty first title line",
                  fields: { kwota: "abc", tytul2: "tylko drugi", odcinek: Odcinek.Gorny },
                  rows: { "Odbiorca": "-", "Konto": "-", "Kwota": "0,00 PLN",
                          "Słownie": "zero złotych zero groszy", "Tytułem": "-",
                          "Odcinek": "Tylko górny" } },
                { tag: "currency as typed",
                  fields: { waluta: "eur", kwota: "12", odcinek: Odcinek.Dolny },
                  rows: { "Waluta": "eur", "Kwota": "12,00 eur", "Odcinek": "Tylko dolny" } },
            ];
        }

        function test_rows(data) {
            const app = create(appComponent);
            const page = openPreview(app, data.fields);
            compare(byName(page, "topBarTitle").text, "Podgląd");
            compare(byName(page, "previewHeading").text, "Dane przelewu");
            for (const label in data.rows)
                compare(shownValue(page, label), data.rows[label], label);
            // Seven rows top to bottom; the second payee and title lines are not among them.
            const labels = ["Odbiorca", "Konto", "Waluta", "Kwota", "Słownie", "Tytułem", "Odcinek"];
            let y = -1;
            for (const label of labels) {
                const row = byName(page, "previewRow_" + label);
                compare(byName(row, "previewLabel").text, label);
                verify(row.visible && row.y > y, label);
                verify(shownValue(page, label) !== (data.fields.odbiorcaCd || "?"), label);
                verify(shownValue(page, label) !== (data.fields.tytul2 || "?"), label);
                y = row.y;
            }
            compare(page.preview.rows.length, 7);
            // The actions share one row across the page inside its 16 margins, never past its
            // edge, and stay in sight at its foot however long the data is.
            const names = ["printButton", "generateButton", "cancelButton"];
            const first = byName(page, names[0]).mapToItem(page, 0, 0);
            compare(first.x, 16);
            const last = byName(page, names[2]);
            compare(last.mapToItem(page, 0, 0).x + last.width, page.width - 16);
            for (const name of names) {
                const b = byName(page, name);
                const at = b.mapToItem(page, 0, 0);
                compare(at.y, first.y, name);
                compare(at.y + b.height, page.height - 16, name);
            }
        }

        function test_rowsFollowTheTransfer() {
            const app = create(appComponent);
            const page = openPreview(app, { kwota: "7" });
            compare(shownValue(page, "Kwota"), "7,00 PLN");
            TransferForm.updateKwota("7,5");
            compare(shownValue(page, "Kwota"), "7,50 PLN");
            compare(shownValue(page, "Słownie"), "siedem złotych pięćdziesiąt groszy");
        }

        // The share of a grid of samples of the picture, as the window shows it, for which the
        // test holds. (grabImage crops by the item's position in its parent, so the window is
        // grabbed from its root and the picture's place in it is worked out here.)
        function shareOf(picture, step, test) {
            const grabbed = grabImage(top);
            const at = picture.mapToItem(top, 0, 0);
            let hits = 0;
            let samples = 0;
            for (let y = 2; y < picture.height - 2; y += step) {
                for (let x = 2; x < picture.width - 2; x += step) {
                    samples++;
                    if (test(grabbed.pixel(Math.round(at.x + x), Math.round(at.y + y))))
                        hits++;
                }
            }
            return hits / samples;
        }

        // The pink of the blank form.
        function pinkShare(picture) {
            return shareOf(picture, 4, c => c.r > 0.75 && c.r - c.g > 0.08);
        }

        // The dark of the printed characters.
        function inkShare(picture) {
            return shareOf(picture, 2, c => c.r + c.g + c.b < 1.2);
        }

        // The page as it will print, drawn beside the data: the blank form and the text, or the
        // text alone once "Tylko tekst" is on; the next visit shows the stored choice.
        function test_pagePictureShowsThePageInBothPrintModes() {
            const app = create(appComponent);
            const fields = { odbiorca: "Spółdzielnia Łąka", konto: "61109010140000071219812874",
                             kwota: "512", tytul1: "Czynsz", odcinek: Odcinek.Oba };
            let page = openPreview(app, fields);
            let picture = byName(page, "pagePicture");
            tryVerify(() => picture.ready, 10000, "the page picture is drawn");
            fuzzyCompare(picture.width / picture.height, 210 / 297, 0.01);
            verify(picture.height > 400, "as tall as the page allows: " + picture.height);
            const card = byName(page, "pagePictureCard");
            verify(card.x + card.width <= byName(page, "previewCard").mapToItem(page, 0, 0).x,
                   "beside the data");
            verify(pinkShare(picture) > 0.05, "the blank form is on the page");
            verify(inkShare(picture) > 0.001, "and the text");

            const textOnly = byName(page, "textOnlySwitch");
            verify(!textOnly.checked);
            reveal(page, textOnly);
            tap(textOnly);
            tryVerify(() => SettingsState.state.tylko_tekst === true);
            tryVerify(() => picture.ready && pinkShare(picture) === 0, 10000,
                      "text only: no blank form");
            verify(inkShare(picture) > 0.001, "the text stays");

            Router.pop();
            page = openPreview(app, fields);
            verify(byName(page, "textOnlySwitch").checked);
            picture = byName(page, "pagePicture");
            tryVerify(() => picture.ready, 10000);
            compare(pinkShare(picture), 0);
            reveal(page, byName(page, "textOnlyRow"));
            tap(byName(page, "textOnlyRow"));
            tryVerify(() => SettingsState.state.tylko_tekst === false);
            verify(!byName(page, "textOnlySwitch").checked);
            tryVerify(() => picture.ready && pinkShare(picture) > 0.05, 10000);
        }

        // Here no print server answers: the options say why, "Drukuj" is inert and looks it, the
        // reason stands right above it in sight, and the PDF path still works.
        function test_withoutAPrintServerThePageSaysWhyAndStillSaves() {
            const app = create(appComponent);
            const page = openPreview(app, { odbiorca: "Jan", kwota: "5" });
            const problem = byName(page, "printProblem");
            tryVerify(() => problem.text.startsWith(
                          "Błąd druku: nie można połączyć się z serwerem wydruku CUPS"), 10000,
                      problem.text);
            compare(problem.color, Theme.colors.error);
            verify(!byName(page, "printerBox").visible);
            const print = byName(page, "printButton");
            verify(!print.enabled);
            verify(print.opacity < 0.6, "looks disabled: " + print.opacity);
            const reason = byName(page, "printUnavailableText");
            tryCompare(reason, "text", "Brak drukarki: nie udało się połączyć z usługą drukowania");
            verify(reason.visible);
            const r = reason.mapToItem(page, 0, 0);
            const p = print.mapToItem(page, 0, 0);
            verify(r.y + reason.height <= p.y && p.y - (r.y + reason.height) < 24,
                   "right above the button");
            verify(r.x <= p.x + print.width / 2, "over the button, not across the page");
            verify(r.y >= 0 && p.y + print.height <= page.height, "in sight without scrolling");
            compare(print.Accessible.description, reason.text);

            const shown = TestSupport.notificationTexts.length;
            tap(print);
            compare(TestSupport.notificationTexts.length, shown, "a press does nothing");
            verify(byName(page, "generateButton").enabled);
        }

        // "Tylko tekst" is for the printer: the QR card says the printed page will carry no
        // code, while "Generuj PDF" still saves the whole form with it.
        function test_textOnlyTellsAboutTheCodeAndGenerateSavesTheWholePage() {
            const app = create(appComponent);
            const fields = { odbiorca: "Spółdzielnia Łąka", konto: "61109010140000071219812874",
                             kwota: "512", tytul1: "Czynsz", odcinek: Odcinek.Oba };
            let page = openPreview(app, fields);
            const note = byName(page, "paymentQrPrintNote");
            verify(byName(page, "paymentQr").visible);
            verify(!note.visible, "the code is printed");

            SettingsState.tryUpdate({ tylko_tekst: true });
            tryVerify(() => note.visible);
            compare(byName(note, "paymentQrPrintNoteText").text,
                    "Wydruk „Tylko tekst” będzie bez kodu. PDF z „Generuj PDF” ma go.");
            verify(byName(page, "paymentQr").visible, "the code stays on screen to pay from");

            SettingsState.tryUpdate({ tylko_tekst: false, kod_qr: false });
            tryCompare(byName(note, "paymentQrPrintNoteText"), "text",
                       "Wydruk i PDF będą bez kodu: „Kod QR na wydruku” jest wyłączony w ustawieniach.");
            SettingsState.tryUpdate({ kod_qr: true, tylko_tekst: true });
            tryVerify(() => byName(note, "paymentQrPrintNoteText").text.startsWith("Wydruk „Tylko tekst”"));

            const handed = TestSupport.handedOff.length;
            byName(page, "generateButton").Accessible.pressAction();
            tryVerify(() => TestSupport.handedOff.length === handed + 1, 10000);
            const name = TestSupport.handedOff[handed].split("/").pop();
            const saved = createTemporaryObject(savedPicture, top,
                                                { document: TestSupport.documentBytes(name) });
            tryVerify(() => saved.ready, 10000, "the saved file is drawn");
            waitForRendering(saved);
            verify(pinkShare(saved) > 0.05, "the saved page has the blank form");
            verify(inkShare(saved) > 0.001, "and the text");
        }

        function test_generateSavesHandsOverAndCloses() {
            const app = create(appComponent);
            const page = openPreview(app, { odbiorca: "Ewa", kwota: "21,5", waluta: "PLN", odcinek: Odcinek.Oba });
            const button = byName(page, "generateButton");
            compare(button.text, "Generuj PDF");
            // The press and the checks run without giving the event loop a turn, so the run
            // cannot have finished yet: busy at once, and a second press does nothing.
            button.Accessible.pressAction();
            compare(button.text, "Generowanie...");
            verify(!button.enabled);
            button.Accessible.pressAction();
            tap(button);
            tryVerify(() => app.stack.currentItem.objectName === "transferFormPage", 10000,
                      "the page closes after a successful run");
            compare(TestSupport.handedOff.length, 1);
            const path = TestSupport.handedOff[0];
            verify(/\/Kwitomat_\d{4}-\d\d-\d\d_\d{4}(_\d+)?\.pdf$/.test(path), path);
            waitForNotification("PDF zapisany: " + path);
            verify(TestSupport.documentsFiles().indexOf(path.split("/").pop()) >= 0);
            compare(TestSupport.historyEntries()[0].odbiorca, "Ewa");
            compare(TestSupport.historyEntries()[0].kwota, "21,50");
        }

        function test_leavingDuringARunKeepsFileAndEntryShowsNothing_data() {
            return [ { tag: "Anuluj", control: "cancelButton" }, { tag: "back arrow", control: "backButton" } ];
        }

        function test_leavingDuringARunKeepsFileAndEntryShowsNothing(data) {
            const app = create(appComponent);
            const entries = TestSupport.historyEntries().length;
            const handed = TestSupport.handedOff.length;
            const shown = TestSupport.notificationTexts.length;
            const page = openPreview(app, { odbiorca: "Odejście " + data.tag, kwota: "3" });
            runs.clear();
            const requested = spyOn(Notifications, "posted");
            // Both presses before the event loop runs again: the page is left mid-run.
            const leave = byName(page, data.control);
            byName(page, "generateButton").Accessible.pressAction();
            leave.Accessible.pressAction();
            tryVerify(() => runs.count === 1, 10000);
            tryVerify(() => app.stack.currentItem.objectName === "transferFormPage");
            compare(app.stack.depth, 1, "closed once, not twice");
            compare(TestSupport.historyEntries().length, entries + 1);
            compare(TestSupport.historyEntries()[0].odbiorca, "Odejście " + data.tag);
            compare(TestSupport.handedOff.length, handed);
            // A run asks for its one notification before it reports itself finished, so by now
            // any would have been asked for.
            compare(requested.count, 0);
            compare(TestSupport.notificationTexts.length, shown);
            verify(TestSupport.documentsFiles().length >= 1, "the file was written");
        }
    }
}
