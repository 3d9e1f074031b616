// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// The keyboard path: where focus starts, that the focused control is always in sight, that
// Enter presses what Space presses, the ring that shows the focus, and the shortcuts.
Item {
    id: top
    width: 1000
    height: 620

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }

    UiTestCase {
        name: "Keyboard"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
            SettingsState.tryUpdate({ nazwa: "", adres: "", konto_zleceniodawcy: "",
                                   wplata_gotowkowa: true });
        }

        function openForm() {
            const app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            const page = app.stack.currentItem;
            compare(page.objectName, "transferFormPage");
            waitForRendering(page);
            return { app: app, page: page };
        }
        function fillTransfer() {
            TransferForm.updateOdbiorca("Jan Kowalski");
            TransferForm.updateKonto("61109010140000071219812874");
            TransferForm.updateKwota("12,50");
            TransferForm.updateTytul1("Czynsz");
        }
        // Whether the item is wholly inside the visible part of the flickable.
        function inSight(item, flick) {
            const p = item.mapToItem(flick, 0, 0);
            return p.y >= 0 && p.y + item.height <= flick.height;
        }

        function test_focusStartsInTheFirstEmptyField() {
            SettingsState.tryUpdate({ nazwa: "Anna Nowak" });
            const form = openForm();
            const adres = byName(form.page, "senderAdresInput");
            tryVerify(() => adres.activeFocus, 3000, "the first empty field is the address");
        }

        function test_tabKeepsTheFocusedControlInSight() {
            const form = openForm();
            const flick = byName(form.page, "formScroll").contentItem;
            const start = byName(form.page, "tytul2Input");
            start.forceActiveFocus(Qt.TabFocusReason);
            const seen = [];
            // From "Tytułem (linia 2)" down past the fold to "GENERUJ PDF".
            for (let i = 0; i < 14; ++i) {
                keyClick(Qt.Key_Tab);
                const focused = top.Window.activeFocusItem;
                verify(focused, "something has the focus");
                seen.push(focused.objectName);
                tryVerify(() => inSight(focused, flick), 1000,
                          (focused.objectName || focused) + " is out of sight");
                if (focused.objectName === "generateButton")
                    break;
            }
            verify(seen.indexOf("generateButton") >= 0, "Tab reaches GENERUJ PDF: " + seen);
            verify(flick.contentY > 0, "the form scrolled");
        }

        function test_enterAndSpaceBothPressAFocusedButton_data() {
            return [{ tag: "Enter", key: Qt.Key_Return }, { tag: "Space", key: Qt.Key_Space }];
        }
        function test_enterAndSpaceBothPressAFocusedButton(data) {
            fillTransfer();
            const form = openForm();
            const button = byName(form.page, "generateButton");
            button.forceActiveFocus(Qt.TabFocusReason);
            verify(button.visualFocus);
            keyClick(data.key);
            tryCompare(Router, "currentPath", "/preview");
        }

        // The ring shows where the keyboard is, apart from what is selected, in every look.
        function test_focusRingIsDistinctFromSelected_data() {
            return [{ tag: "dark", look: "dark" }, { tag: "office", look: "office" },
                    { tag: "contrast", look: "contrast" }];
        }
        function test_focusRingIsDistinctFromSelected(data) {
            SettingsState.tryUpdate({ theme_mode: data.look });
            const form = openForm();
            tryVerify(() => !Theme.transitioning && AppThemeMode.key === data.look, 2000);
            const selected = byName(form.page, "odcinek_oba");
            const other = byName(form.page, "odcinek_gorny");
            other.forceActiveFocus(Qt.TabFocusReason);
            const ring = byName(other, "focusRing");
            verify(ring.visible);
            verify(Qt.colorEqual(ring.border.color, Theme.colors.textPrimary));
            verify(ring.border.width >= 2);
            verify(!byName(selected, "focusRing").visible, "selected is not focused");
            verify(!other.selected);
            // Rail: focus on an entry that is not the selected one.
            const entry = byName(form.page, "railItem2");
            entry.forceActiveFocus(Qt.TabFocusReason);
            verify(byName(entry, "focusRing").visible);
            verify(!byName(byName(form.page, "railItem0"), "focusRing").visible);
            SettingsState.tryUpdate({ theme_mode: "dark" });
        }

        function test_shortcutsPreviewAndGenerate() {
            fillTransfer();
            const form = openForm();
            keySequence("Ctrl+P");
            tryCompare(Router, "currentPath", "/preview");
            tryVerify(() => !form.app.stack.busy);
            const handed = TestSupport.handedOff.length;
            keySequence("Ctrl+S");
            tryVerify(() => TestSupport.handedOff.length === handed + 1, 15000,
                      "Ctrl+S saves the PDF");
        }

        function test_escapeClosesTheDialogOrSheet() {
            fillTransfer();
            const form = openForm();
            Router.push("/preview");
            tryVerify(() => !form.app.stack.busy);
            const preview = form.app.stack.currentItem;
            preview._showBooklet(0);
            const booklet = byName(preview, "bookletDialog");
            tryVerify(() => booklet.opened);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !booklet.visible);
            compare(Router.currentPath, "/preview");

            Router.pop();
            Router.push("/payees");
            tryVerify(() => !form.app.stack.busy && form.app.stack.currentItem.objectName === "payeesPage");
            const sheet = form.app.stack.currentItem._showForm(null);
            tryVerify(() => sheet.opened);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !sheet.visible);
        }

        // In the preview, the print card's controls come into sight as the focus reaches them.
        function test_previewKeepsTheFocusedControlInSight() {
            fillTransfer();
            const form = openForm();
            Router.push("/preview");
            tryVerify(() => !form.app.stack.busy);
            const preview = form.app.stack.currentItem;
            const flick = byName(preview, "previewScroll").contentItem;
            const textOnly = byName(preview, "textOnlySwitch");
            textOnly.forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => inSight(textOnly, flick), 1000, "the switch is out of sight");
        }
    }
}
