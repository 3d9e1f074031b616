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

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }
    // Reads the clipboard the way a user pasting would.
    Component {
        id: pasteTarget
        TextEdit {}
    }

    UiTestCase {
        name: "SettingsPage"
        root: top

        readonly property var storedBaseline: ({
            "nazwa": "Jan Kowalski", "adres": "ul. Polna 1\n00-001 Warszawa",
            "konto_zleceniodawcy": "61 1090 1014", "wplata_gotowkowa": true, "theme_mode": "dark",
            "shift_x": 1.5, "kod_qr": true
        })
        property int shownBefore: 0

        function initTestCase() {
            TestSupport.storeSettings(storedBaseline);
        }

        // Every test starts from the stored baseline, in the dark look, with no notification up.
        function init() {
            compare(SettingsState.tryUpdate(storedBaseline), "");
            tryVerify(() => Theme.dark && !Theme.transitioning);
            tryVerify(() => {
                Notifications.dismiss();
                return Notifications.pending === 0 && !Notifications.visible;
            }, 5000);
            shownBefore = TestSupport.notificationTexts.length;
        }

        function cleanup() {
            while (Router.pop()) {}
        }

        // A notification shown during this test; the ones before it are dismissed early.
        function expectNotification(text) {
            tryVerify(() => {
                const shown = TestSupport.notificationTexts.slice(shownBefore);
                if (shown.indexOf(text) < 0 && Notifications.visible && Notifications.text !== text)
                    Notifications.dismiss();
                return shown.indexOf(text) >= 0;
            }, 5000, "no notification \"" + text + "\", seen: " + TestSupport.notificationTexts.slice(shownBefore));
        }

        property var app: null

        function openSettings() {
            app = create(appComponent);
            return pushSettings();
        }

        function pushSettings() {
            verify(Router.push("/settings"));
            tryVerify(() => !app.stack.busy, 2000);
            const page = app.stack.currentItem;
            compare(page.objectName, "settingsPage");
            return page;
        }

        function input(page, name) {
            return byName(page, name + "Input");
        }

        // Replaces a field's text by typing, as a user does.
        function typeInto(page, name, text) {
            const field = input(page, name);
            mouseClick(field);
            tryVerify(() => field.activeFocus);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (const ch of text)
                keyClick(ch);
            compare(field.text, text);
        }

        function test_showsTheStoredDataWithTheTitleAndAbout() {
            const page = openSettings();
            compare(byName(page, "topBarTitle").text, "Ustawienia");
            compare(input(page, "nazwaField").text, "Jan Kowalski");
            compare(input(page, "adresField").text, "ul. Polna 1\n00-001 Warszawa");
            compare(input(page, "kontoField").text, "61 1090 1014");
            verify(byName(page, "wplataSwitch").checked);
            compare(byName(page, "themeModeBox").displayText, "Ciemny");
            compare(byName(page, "emailValue").text, page.controller.email);
            compare(page.controller.aboutRows.map(r => r.value).slice(0, 2), ["Kwitomat", "2.0.0"]);
        }

        function test_saveStoresWhatWasTypedAndTheSwitch() {
            const page = openSettings();
            typeInto(page, "nazwaField", "Anna Nowak ");
            tap(byName(page, "wplataSwitch"));
            verify(!byName(page, "wplataSwitch").checked);
            compare(SettingsState.state.wplata_gotowkowa, true, "nothing stored before Zapisz");

            tap(byName(page, "saveButton"));

            expectNotification("Zapisano ustawienia");
            compare(SettingsState.state.nazwa, "Anna Nowak ");
            compare(SettingsState.state.wplata_gotowkowa, false);
            compare(SettingsState.state.shift_x, 1.5, "calibration stays");
        }

        function test_switchOffAndLeavingStoresNothing() {
            let page = openSettings();
            // Keyboard: the switch takes focus with Tab and toggles with Space.
            const sw = byName(page, "wplataSwitch");
            sw.forceActiveFocus();
            keyClick(Qt.Key_Space);
            verify(!sw.checked);
            typeInto(page, "kontoField", "999");
            tap(byName(page, "backButton"));
            tryVerify(() => Router.depth === 1);
            compare(SettingsState.state.wplata_gotowkowa, true);
            compare(SettingsState.state.konto_zleceniodawcy, "61 1090 1014");

            tryVerify(() => !app.stack.busy);
            page = pushSettings();
            tryVerify(() => byName(page, "wplataSwitch").checked);
            compare(input(page, "kontoField").text, "61 1090 1014");
        }

        function test_choosingTheOtherThemeDiscardsATypedName() {
            const page = openSettings();
            typeInto(page, "nazwaField", "Niezapisana");
            const box = byName(page, "themeModeBox");
            tap(box);
            tryVerify(() => box.popup.opened);
            tap(byName(box.popup.contentItem, "themeMode_office"));

            tryVerify(() => !Theme.dark && AppThemeMode.key === "office");
            compare(SettingsState.state.theme_mode, "office");
            compare(TestSupport.titleBarCalls[TestSupport.titleBarCalls.length - 1], false);
            compare(box.displayText, "Biuro");
            compare(input(page, "nazwaField").text, "Jan Kowalski");

            // And back by keyboard: the box opens with Space and takes the choice with Enter.
            tryVerify(() => !box.popup.visible);
            box.forceActiveFocus();
            keyClick(Qt.Key_Space);
            tryVerify(() => box.popup.opened);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Return);
            tryVerify(() => Theme.dark && SettingsState.state.theme_mode === "dark");
            compare(box.displayText, "Ciemny");
        }

        function test_theHighContrastLookIsChosenLikeTheOthers() {
            const page = openSettings();
            const box = byName(page, "themeModeBox");
            compare(box.count, 3);
            tap(box);
            tryVerify(() => box.popup.opened);
            const item = byName(box.popup.contentItem, "themeMode_contrast");
            compare(item.text, "Wysoki kontrast");
            tap(item);

            tryVerify(() => AppThemeMode.key === "contrast" && !Theme.transitioning);
            compare(SettingsState.state.theme_mode, "contrast");
            compare(box.displayText, "Wysoki kontrast");
            verify(!Theme.dark);
            verify(!Theme.colors.glassEffect);
            compare(TestSupport.titleBarCalls[TestSupport.titleBarCalls.length - 1], false);
            // Its own palette, not the office one: black text on white.
            verify(Qt.colorEqual(Theme.colors.textPrimary, "#000000"));
            verify(Qt.colorEqual(Theme.colors.surface, "#ffffff"));
        }

        function test_theResetDialogDeletesNothingUnlessConfirmed() {
            const page = openSettings();
            TestSupport.storeHistory(["2024-03-01 12:00|Jan|12345678|10,00"]);
            const dialog = byName(page, "resetDialog");
            const entries = TestSupport.historyEntries().length;
            verify(entries > 0);
            const ways = [
                { how: "Anuluj", close: () => tap(byName(dialog.footer, "resetCancel")) },
                { how: "Escape", close: () => keyClick(Qt.Key_Escape) },
                { how: "click outside", close: () => mouseClick(top, 5, 5) },
            ];
            for (const way of ways) {
                tap(byName(page, "resetButton"));
                tryVerify(() => dialog.opened, 2000, way.how);
                compare(dialog.title, "Reset danych");
                way.close();
                tryVerify(() => !dialog.visible, 2000, way.how);
                compare(SettingsState.state.nazwa, "Jan Kowalski", way.how);
                compare(TestSupport.historyEntries().length, entries, way.how);
            }
            verify(TestSupport.notificationTexts.slice(shownBefore).indexOf("Wszystkie dane usunięte") < 0);
        }

        function test_resetEmptiesSettingsAndHistoryButKeepsTheForm() {
            const page = openSettings();
            TestSupport.storeHistory(["2024-03-01 12:00|Jan|12345678|10,00"]);
            TransferForm.updateOdbiorca("Odbiorca w formularzu");
            SettingsState.tryUpdate({ "theme_mode": "office" });
            tryVerify(() => !Theme.dark);

            tap(byName(page, "resetButton"));
            const dialog = byName(page, "resetDialog");
            tryVerify(() => dialog.opened);
            tap(byName(dialog.footer, "resetConfirm"));
            tryVerify(() => !dialog.visible);

            expectNotification("Wszystkie dane usunięte");
            verify(SettingsState.state.isEmpty());
            compare(TestSupport.historyEntries().length, 0);
            tryVerify(() => Theme.dark);
            compare(TransferForm.state.odbiorca, "Odbiorca w formularzu");
            compare(input(page, "nazwaField").text, "");
            compare(input(page, "adresField").text, "");
            verify(byName(page, "wplataSwitch").checked);
            compare(byName(page, "themeModeBox").displayText, "Ciemny");

            // Saving now stores the empty copies; the rest reads its defaults.
            tap(byName(page, "saveButton"));
            expectNotification("Zapisano ustawienia");
            compare(SettingsState.state.nazwa, "");
            compare(SettingsState.state.wplata_gotowkowa, true);
            TransferForm.reset();
        }

        function test_qrSwitchIsStoredAtOnceAndKeepsWhatIsTyped() {
            const page = openSettings();
            const sw = byName(page, "kodQrSwitch");
            verify(sw.checked);
            typeInto(page, "nazwaField", "Nie zapisana");

            tap(sw);

            tryVerify(() => SettingsState.state.kod_qr === false);
            verify(!sw.checked);
            compare(input(page, "nazwaField").text, "Nie zapisana");
            compare(SettingsState.state.nazwa, "Jan Kowalski");

            // The whole row toggles it back.
            mouseClick(byName(page, "kodQrRow"), 10, 10);
            tryVerify(() => SettingsState.state.kod_qr === true);
            verify(sw.checked);
        }

        function test_tappingTheEmailCopiesAMailtoLink() {
            const page = openSettings();
            // The About card lies below the fold of this window.
            const scroller = byName(page, "settingsScroll");
            scroller.contentY = scroller.contentHeight - scroller.height;
            const email = byName(page, "emailValue");
            compare(email.color, Theme.colors.accent);
            verify(email.font.underline);

            tap(email);

            expectNotification("Email skopiowany do schowka");
            compare(Notifications.text, "Email skopiowany do schowka");
            compare(Notifications.durationMs, 2000);
            const paste = create(pasteTarget);
            paste.paste();
            compare(paste.text, "mailto:" + page.controller.email);
        }
    }
}
