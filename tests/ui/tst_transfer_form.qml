// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

Item {
    id: top
    width: 1000
    height: 760

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }

    UiTestCase {
        id: tc
        name: "TransferFormPage"
        root: top

        property var app: null
        property var page: null

        function init() {
            app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            page = app.stack.currentItem;
            compare(page.objectName, "transferFormPage");
            waitForRendering(page);
        }
        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
            SettingsState.tryUpdate({ nazwa: "", adres: "", konto_zleceniodawcy: "",
                                   wplata_gotowkowa: true });
        }

        // Scrolls the form so that the item is on screen, as a user would before clicking.
        function reveal(item) {
            const flick = byName(page, "formScroll").contentItem;
            // Sections that just appeared are laid out at the next frame.
            waitForRendering(page);
            tryVerify(() => {
                const p = item.mapToItem(flick.contentItem, 0, 0);
                flick.contentY = Math.max(0, Math.min(p.y - 40, flick.contentHeight - flick.height));
                const inView = item.mapToItem(flick, 0, 0).y;
                return inView >= 0 && inView + item.height <= flick.height;
            }, 2000, "cannot scroll to " + item.objectName);
        }
        function input(name) {
            const field = byName(page, name);
            reveal(field);
            return byName(field, name + "Input");
        }
        function click(name) {
            const item = byName(page, name);
            reveal(item);
            tap(item);
            return item;
        }
        function typeText(text) {
            for (const ch of text)
                keyClick(ch);
        }
        function focusField(name) {
            const field = input(name);
            mouseClick(field);
            tryVerify(() => field.activeFocus);
            return field;
        }

        function test_payerTagShowsAndStoresTheMode() {
            const tag = byName(page, "senderToggle");
            const konto = byName(page, "senderKonto");
            compare(tag.text, "Gotówka");
            verify(!konto.visible);

            tap(tag);
            compare(tag.text, "Przelew");
            verify(konto.visible);
            compare(SettingsState.state.wplata_gotowkowa, false);

            tag.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            compare(tag.text, "Gotówka");
            compare(SettingsState.state.wplata_gotowkowa, true);
        }

        function test_payerTypingIsStoredAndOutsideChangesArrive() {
            const nazwa = focusField("senderNazwa");
            typeText("Jan Kowalski");
            compare(nazwa.text, "Jan Kowalski");
            compare(SettingsState.state.nazwa, "Jan Kowalski");

            // Typing in the middle keeps the cursor where the user put it.
            nazwa.cursorPosition = 3;
            keyClick("X");
            compare(nazwa.text, "JanX Kowalski");
            compare(nazwa.cursorPosition, 4);
            compare(SettingsState.state.nazwa, "JanX Kowalski");

            // Enter in the address starts a new line.
            const adres = focusField("senderAdres");
            typeText("ul. Polna 1");
            keyClick(Qt.Key_Return);
            typeText("Warszawa");
            compare(adres.text, "ul. Polna 1\nWarszawa");
            compare(SettingsState.state.adres, "ul. Polna 1\nWarszawa");

            // The settings page changes the name: the field follows.
            SettingsState.tryUpdate({ nazwa: "Firma" });
            compare(nazwa.text, "Firma");
        }

        function test_accountRegroupsWhileTyping() {
            const konto = focusField("konto");
            typeText("6110901014000007121981287");
            compare(konto.text, "6110901014000007121981287", "25 digits stay as typed");
            keyClick("4");
            compare(konto.text, "6110 9010 1400 0007 1219 8128 74");
            compare(konto.cursorPosition, konto.text.length);
            compare(TransferForm.state.konto, "6110 9010 1400 0007 1219 8128 74");

            // Deleting a digit: 25 digits with their spaces, the cursor stays.
            konto.cursorPosition = 7; // after "6110 90"
            keyClick(Qt.Key_Backspace);
            compare(konto.text, "6110 910 1400 0007 1219 8128 74");
            compare(konto.cursorPosition, 6);
            compare(TransferForm.state.konto, "6110 910 1400 0007 1219 8128 74");

            // Inserting a digit there makes 26 digits in the wrong groups: regrouped, and the
            // cursor goes to the end.
            konto.cursorPosition = 2;
            keyClick("5");
            compare(konto.text, "6151 0910 1400 0007 1219 8128 74");
            compare(konto.cursorPosition, konto.text.length);

            // Deleting a space: still 26 digits, so the space comes straight back.
            konto.cursorPosition = 5; // after "6151 "
            keyClick(Qt.Key_Backspace);
            compare(konto.text, "6151 0910 1400 0007 1219 8128 74");
            compare(konto.cursorPosition, konto.text.length);
            compare(TransferForm.state.konto, "6151 0910 1400 0007 1219 8128 74");

            // With the country prefix the text stays as typed.
            konto.selectAll();
            keyClick(Qt.Key_Delete);
            typeText("PL61109010140000071219812874");
            compare(konto.text, "PL61109010140000071219812874");
            compare(TransferForm.state.konto, "PL61109010140000071219812874");
        }

        function test_transferFieldsFollowTheRecordBothWays() {
            const odbiorca = focusField("odbiorca");
            typeText("Abc");
            odbiorca.cursorPosition = 1;
            keyClick("x");
            compare(odbiorca.text, "Axbc");
            compare(odbiorca.cursorPosition, 2);
            compare(TransferForm.state.odbiorca, "Axbc");

            const kwota = focusField("kwota");
            typeText("12,50");
            compare(TransferForm.state.kwota, "12,50");

            // A change made elsewhere (the history page, say) shows at once.
            TransferForm.updateTytul1("Czynsz");
            compare(input("tytul1").text, "Czynsz");
            TransferForm.reset();
            compare(odbiorca.text, "");
            compare(input("waluta").text, "PLN");
        }

        function test_emptyFormListsEveryFailureInOneNotification() {
            const depth = Router.depth;
            click("generateButton");
            waitForNotification("Brak nazwy odbiorcy\nBrak numeru konta\n"
                                + "Niepoprawna kwota (dodatnia liczba)\nBrak tytułu przelewu", 10000);
            compare(Router.depth, depth);
        }

        // Rectangles in the window's coordinates; true when they share any area.
        function overlaps(a, b) {
            const ra = a.mapToItem(null, 0, 0, a.width, a.height);
            const rb = b.mapToItem(null, 0, 0, b.width, b.height);
            return ra.x < rb.x + rb.width && rb.x < ra.x + ra.width
                && ra.y < rb.y + rb.height && rb.y < ra.y + ra.height;
        }
        function shownWhole(field) {
            const flick = byName(page, "formScroll").contentItem;
            const y = field.mapToItem(flick, 0, 0).y;
            return y >= 0 && y + field.height <= flick.height;
        }
        function markedWith(name, message) {
            const field = byName(page, name);
            const error = byName(field, "fieldError");
            return field.hasError && error.visible && error.text === message
                && Qt.colorEqual(byName(field, "fieldBox").border.color, Theme.colors.error);
        }
        // Ends what earlier tests left on screen, so that the next notification shows at once.
        function quietNotifications() {
            tryVerify(() => {
                if (Notifications.visible)
                    Notifications.dismiss();
                return !Notifications.visible && Notifications.pending === 0;
            }, 10000, "notifications keep coming");
        }
        function waitForToast() {
            const toast = byName(app, "notification");
            tryVerify(() => toast.shown && toast.opacity === 1, 5000, "no notification on screen");
            return toast;
        }

        function test_failedCheckMarksTheFieldsAndFocusesTheFirst() {
            quietNotifications();
            focusField("konto");
            typeText("12345");
            compare(TransferForm.state.konto, "12345");
            // Far below the payee's name, which is out of view when the button is pressed.
            const button = byName(page, "generateButton");
            reveal(button);
            verify(!shownWhole(byName(page, "odbiorca")));
            tap(button);
            waitForNotification("Brak nazwy odbiorcy\nNiepoprawny numer konta (26 cyfr)\n"
                                + "Niepoprawna kwota (dodatnia liczba)\nBrak tytułu przelewu");
            const odbiorca = byName(page, "odbiorca");
            tryVerify(() => byName(odbiorca, "odbiorcaInput").activeFocus, 2000, "focus");
            tryVerify(() => shownWhole(odbiorca), 2000, "the first failing field is not in view");
            verify(markedWith("odbiorca", "Brak nazwy odbiorcy"));
            verify(markedWith("konto", "Niepoprawny numer konta (26 cyfr)"));
            verify(markedWith("kwota", "Niepoprawna kwota (dodatnia liczba)"));
            verify(markedWith("tytul1", "Brak tytułu przelewu"));
            for (const name of ["senderNazwa", "odbiorcaCd", "waluta", "tytul2"])
                verify(!byName(page, name).hasError, name);
            // The focused field in error has the wider error outline.
            compare(byName(odbiorca, "fieldBox").border.width, 1.5);
            const toast = waitForToast();
            verify(!overlaps(toast, button) && !overlaps(toast, odbiorca));

            // An error goes once its field passes; one still failing keeps its message.
            typeText("Jan");
            tryVerify(() => !odbiorca.hasError);
            compare(byName(odbiorca, "fieldError").visible, false);
            focusField("kwota");
            typeText("1");
            verify(!byName(page, "kwota").hasError);
            focusField("konto");
            typeText("6");
            verify(markedWith("konto", "Niepoprawny numer konta (26 cyfr)"));
            click("clearAllButton");
            verify(!byName(page, "konto").hasError && !byName(page, "tytul1").hasError);
        }

        // The pressed tile at the bottom edge of the view, its failing field just above it:
        // nothing scrolls, and the notification must find room elsewhere.
        function test_notificationNeverCoversThePressedButton() {
            quietNotifications();
            focusField("odbiorca");
            typeText("Jan");
            focusField("konto");
            typeText("61109010140000071219812874");
            focusField("kwota");
            typeText("5");
            const button = byName(page, "previewButton");
            const flick = byName(page, "formScroll").contentItem;
            reveal(button);
            const p = button.mapToItem(flick.contentItem, 0, 0);
            flick.contentY = p.y + button.height + 8 - flick.height;
            const contentY = flick.contentY;
            tap(button);
            waitForNotification("Brak tytułu przelewu");
            const tytul1 = byName(page, "tytul1");
            tryVerify(() => byName(tytul1, "tytul1Input").activeFocus);
            compare(flick.contentY, contentY, "a field in view is not scrolled to");
            const toast = waitForToast();
            verify(!overlaps(toast, button), "the notification covers the pressed button");
            verify(!overlaps(toast, tytul1), "the notification covers the field to mend");
            verify(toast.y >= 0 && toast.y + toast.height <= app.height);
        }

        function test_validTransferOpensThePreview() {
            focusField("odbiorca");
            typeText("Jan");
            focusField("konto");
            typeText("pl61109010140000071219812874");
            focusField("kwota");
            typeText("5");
            focusField("tytul2");
            typeText("Tylko druga linia");
            click("previewButton");
            tryCompare(Router, "currentPath", "/preview");
        }

        // One rule for lengths: the field, the preview and the page say the same, in words.
        function test_lengthRuleIsTheSameOnTheFormAndInThePreview() {
            const field = byName(page, "tytul1");
            const counter = byName(field, "fieldCounter");
            const note = byName(field, "fieldNote");
            focusField("tytul1");
            typeText("Czynsz za lokal nr 12 pa");   // 24 characters of 27: a quiet count
            verify(counter.visible);
            compare(counter.text, "24/27");
            verify(Qt.colorEqual(counter.color, Theme.colors.textMuted));
            verify(!note.visible);
            keyClick(Qt.Key_Backspace);             // 23: clear of the end, nothing shown
            verify(!counter.visible);
            typeText("a ulica");                    // 30
            keyClick("X");                          // 31 in 27 cells: squeezed, in words
            compare(counter.text, "31/27");
            verify(Qt.colorEqual(counter.color, Theme.colors.textPrimary));
            verify(note.visible);
            compare(note.text, "31 znaków w 27 polach: wydruk ściśnięty.");
            verify(!byName(byName(page, "odbiorca"), "fieldCounter").visible);

            // An ordinary amount paid in cash: its words fit their row, nobody warns.
            TransferForm.updateOdbiorca("Jan Kowalski");
            TransferForm.updateKonto("61109010140000071219812874");
            TransferForm.updateKwota("1234,56");
            click("previewButton");
            tryCompare(Router, "currentPath", "/preview");
            tryVerify(() => !app.stack.busy);
            let preview = app.stack.currentItem;
            const titleNote = byName(byName(preview, "previewRow_Tytułem"), "printNote");
            verify(titleNote.visible);
            compare(byName(titleNote, "printNoteText").text, note.text);
            verify(!byName(byName(preview, "previewRow_Słownie"), "printNote").visible);
            verify(!byName(byName(preview, "previewRow_Kwota"), "printNote").visible);
            Router.pop();
            tryVerify(() => !app.stack.busy && app.stack.currentItem === page);

            // Three times the row, and a second line too long as well: both print smaller.
            focusField("tytul1");
            typeText(" i garaz nr 4 za miesiac luty oraz piwnica nr 7 b");   // 80
            compare(counter.text, "80/27");
            compare(note.text, "80 znaków w 27 polach: wydruk mniejszą czcionką.");
            TransferForm.updateTytul2("x".repeat(75));
            compare(byName(byName(page, "tytul2"), "fieldCounter").text, "75/27");
            click("previewButton");
            tryCompare(Router, "currentPath", "/preview");
            tryVerify(() => !app.stack.busy);
            preview = app.stack.currentItem;
            const smaller = byName(byName(preview, "previewRow_Tytułem"), "printNote");
            compare(byName(smaller, "printNoteText").text, note.text);
            compare(byName(byName(preview, "previewRow_Odbiorca"), "printNote").visible, false);
            compare(byName(byName(preview, "otherPrintNote"), "printNoteText").text,
                    "Tytułem (linia 2): 75 znaków w 27 polach: wydruk mniejszą czcionką.");
            // The title itself is shown in full.
            compare(byName(byName(preview, "previewRow_Tytułem"), "previewValue").text,
                    TransferForm.state.tytul1);
            Router.pop();
            tryVerify(() => !app.stack.busy && app.stack.currentItem === page);

            // Past what any field may hold: cannot fit, in the error colour; the check then
            // says it in its own words and the note steps aside.
            TransferForm.updateTytul1("y".repeat(210));
            compare(counter.text, "210/27");
            verify(Qt.colorEqual(counter.color, Theme.colors.error));
            compare(note.text, "210 znaków: nie zmieści się na blankiecie (najwyżej 200 znaków).");
            verify(Qt.colorEqual(note.color, Theme.colors.error));
            // By the keyboard: the long title re-lays the page out below the field, and a pointer
            // aimed before that settles can land beside the button.
            const generate = byName(page, "generateButton");
            generate.forceActiveFocus();
            keyClick(Qt.Key_Return);
            tryVerify(() => field.errorText !== "");
            verify(!note.visible);
            compare(Router.currentPath, "/");
        }

        function test_quickSaveThenPickKeepsCurrencyAndStub() {
            const empty = PayeeState.payees.length === 0;
            compare(byName(page, "noPayees").visible, empty);
            compare(byName(page, "payeePicker").visible, !empty);

            focusField("odbiorca");
            typeText("Zaklad Energetyczny Polnoc");
            focusField("konto");
            typeText("61109010140000071219812874");
            focusField("kwota");
            typeText("99,90");
            click("quickSaveButton");
            // Queued behind whatever an earlier test left on screen (up to 4 s).
            waitForNotification("Odbiorca \"ZAKLAD ENERGETYCZNY \" zapisany", 10000);

            const picker = byName(page, "payeePicker");
            tryVerify(() => picker.visible);
            compare(picker.count, 1);
            compare(picker.displayText, "Wybierz z bazy");

            click("clearAllButton");
            compare(input("odbiorca").text, "");
            click("odcinek_dolny");
            focusField("waluta");
            input("waluta").selectAll();
            typeText("EUR");

            reveal(picker);
            tap(picker);
            tryVerify(() => picker.popup.opened);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Return);
            tryVerify(() => !picker.popup.visible);
            compare(input("odbiorca").text, "Zaklad Energetyczny Polnoc");
            compare(input("konto").text, "61109010140000071219812874", "as stored, not regrouped");
            compare(input("kwota").text, "99,90");
            compare(input("waluta").text, "EUR");
            compare(TransferForm.state.odcinek, Odcinek.Dolny);
            verify(byName(page, "odcinek_dolny").selected);
        }

        function test_clearingKeepsThePayer() {
            focusField("senderNazwa");
            typeText("Anna");
            focusField("odbiorca");
            typeText("Jan");
            click("odcinek_gorny");
            click("clearButton");
            compare(input("odbiorca").text, "");
            compare(input("waluta").text, "PLN");
            verify(byName(page, "odcinek_oba").selected);
            compare(input("senderNazwa").text, "Anna");
            compare(SettingsState.state.nazwa, "Anna");
        }

        function test_stubTilesReactToKeys() {
            const gorny = byName(page, "odcinek_gorny");
            reveal(gorny);
            gorny.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            compare(TransferForm.state.odcinek, Odcinek.Gorny);
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Return);
            compare(TransferForm.state.odcinek, Odcinek.Dolny);
            verify(byName(page, "odcinek_dolny").selected);
            verify(!gorny.selected);
        }

        function test_tabFollowsTheReadingOrder() {
            const order = ["odbiorca", "odbiorcaCd", "konto", "waluta", "kwota", "tytul1", "tytul2"];
            focusField(order[0]);
            for (let i = 1; i < order.length; ++i) {
                keyClick(Qt.Key_Tab);
                const expected = byName(page, order[i] + "Input");
                tryVerify(() => expected.activeFocus, 1000, "Tab should reach " + order[i]);
            }
            // From the address, Tab leaves the text area instead of typing a tab.
            const adres = focusField("senderAdres");
            keyClick(Qt.Key_Tab);
            verify(!adres.activeFocus);
            compare(adres.text, "");
        }

        function test_recentTransfersOpenOrReload() {
            const section = byName(page, "historySection");
            compare(section.visible, TestSupport.historyEntries().length > 0);
            for (let i = 1; i <= 6; ++i) {
                const e = { data: "2026-01-0" + i + " 10:00", odbiorca: "Odbiorca " + i,
                            konto: "6110901014000007121981287" + (i % 10), waluta: "EUR",
                            kwota: i + ",00", tytul1: "Tytuł " + i, odcinek: "gorny" };
                TestSupport.addHistoryEntry(e, Object.keys(e));
            }
            // An entry as read from the old delimited form: four keys only.
            const old = { data: "2026-01-07 10:00", odbiorca: "Stary wpis", konto: "123", kwota: "7,00" };
            TestSupport.addHistoryEntry(old, Object.keys(old));

            tryVerify(() => section.visible);
            verify(findChild(page, "recent4") !== null);
            verify(findChild(page, "recent5") === null, "only the five newest");
            const first = byName(page, "recent0");
            compare(first.odbiorca, "Stary wpis");
            compare(first.kwota, "7,00");

            // The edit icon only reloads; the user stays on the form.
            const depth = Router.depth;
            click("recent1Edit");
            compare(Router.depth, depth);
            compare(input("odbiorca").text, "Odbiorca 6");
            compare(input("waluta").text, "EUR");
            verify(byName(page, "odcinek_gorny").selected);

            // The delimited entry fills three fields and the defaults, then opens the preview.
            click("recent0Tile");
            tryCompare(Router, "currentPath", "/preview");
            compare(TransferForm.state.odbiorca, "Stary wpis");
            compare(TransferForm.state.konto, "123");
            compare(TransferForm.state.kwota, "7,00");
            compare(TransferForm.state.waluta, "PLN");
            compare(TransferForm.state.odcinek, Odcinek.Oba);
            compare(TransferForm.state.tytul1, "");
        }

        function test_railOpensTheOtherScreens() {
            tap(byName(page, "railItem1"));
            tryCompare(Router, "currentPath", "/payees");
            Router.pop();
            tryVerify(() => !app.stack.busy);
            click("editPayeesButton");
            tryCompare(Router, "currentPath", "/payees");
        }
    }
}
