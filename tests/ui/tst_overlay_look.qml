// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer
import Kwitomat.App
import KwitomatTest

// Everything that opens over a page lives in the window's overlay, outside the application
// root: each kind is opened in every look and its colours, fonts and captions compared with the
// palette in force.
Item {
    id: top
    width: 1000
    height: 760

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }

    // Controls as the screens use them, but with the toolkit's own popups where the screens
    // restyle theirs: the window must give those the look too.
    Component {
        id: pickerComponent
        PayeePicker { x: 20; y: 20; width: 300; aliases: ["ZUS", "URZĄD SKARBOWY"] }
    }
    Component {
        id: plainComboComponent
        ComboBox { x: 20; y: 80; width: 300; model: ["Ciemny", "Biuro"] }
    }
    Component {
        id: dialogComponent
        Dialog {
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            title: "Pytanie"
            property alias field: field
            property alias button: button
            contentItem: Column {
                CustomTextField { id: field; objectName: "dialogField"; width: 300; label: "Nazwa" }
            }
            footer: Row {
                Button { id: button; flat: true; text: "Anuluj" }
            }
        }
    }
    Component {
        id: toolTipOwnerComponent
        Button {
            id: owner
            property alias tip: tip
            x: 400
            y: 300
            text: "Edytuj"
            AppToolTip { id: tip; text: "Edytuj w formularzu"; shown: owner.hovered }
        }
    }
    Component {
        id: menuComponent
        Menu {
            MenuItem { text: "Eksportuj do pliku CSV…" }
            MenuItem { text: "Importuj z pliku CSV lub JSON…" }
        }
    }

    UiTestCase {
        name: "OverlayLook"
        root: top

        function useLook(key) {
            SettingsState.tryUpdate({ "theme_mode": key });
            tryVerify(() => !Theme.transitioning && AppThemeMode.key === key, 2000);
        }

        function cleanup() {
            while (Router.pop()) {}
            useLook("dark");
        }

        function looks_data() {
            return [{ tag: "dark", look: "dark" }, { tag: "office", look: "office" },
                    { tag: "contrast", look: "contrast" }];
        }

        function open(popup) {
            popup.open();
            tryVerify(() => popup.opened, 3000, "does not open");
            return popup;
        }

        function sameColor(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + ", expected " + expected);
        }

        function test_comboListsShowTheirItemsOnTheSurface_data() { return looks_data(); }
        function test_comboListsShowTheirItemsOnTheSurface(data) {
            create(appComponent);
            useLook(data.look);
            // The picker sets its font on its items; the toolkit's list takes the window's.
            for (const [component, ownFont] of [[pickerComponent, true], [plainComboComponent, false]]) {
                const combo = create(component);
                const popup = open(combo.popup);
                sameColor(popup.background.color, Theme.colors.surface, "list background");
                // The last item: the current one is drawn in the accent.
                const list = popup.contentItem;
                tryVerify(() => list.itemAtIndex(combo.count - 1) !== null);
                const item = list.itemAtIndex(combo.count - 1);
                sameColor(item.contentItem.color, Theme.colors.textPrimary, item.text);
                if (ownFont)
                    compare(item.font.family, Theme.fonts.interFamily);
                popup.close();
                tryVerify(() => !popup.visible);
            }
        }

        function test_dialogsTakeTheSurfaceAndText_data() { return looks_data(); }
        function test_dialogsTakeTheSurfaceAndText(data) {
            create(appComponent);
            useLook(data.look);
            const dialog = open(create(dialogComponent));
            sameColor(dialog.background.color, Theme.colors.surface, "dialog background");
            sameColor(dialog.header.color, Theme.colors.textPrimary, "dialog title");
            compare(dialog.Material.theme, Theme.dark ? Material.Dark : Material.Light);
            sameColor(dialog.button.contentItem.color, Theme.colors.textPrimary, "flat button");

            // The cursor and the selection of a field in a dialog are in the accent.
            const input = byName(dialog.field, "dialogFieldInput");
            input.forceActiveFocus();
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_B);
            let cursor = null;
            tryVerify(() => {
                cursor = Array.from(input.children).find(c => c.width === 2 && c.visible) || null;
                return cursor !== null;
            }, 2000, "no visible cursor");
            sameColor(cursor.color, Theme.colors.accent, "cursor");
            const selection = input.selectionColor;
            sameColor(Qt.rgba(selection.r, selection.g, selection.b, 1), Theme.colors.accent,
                      "selection");
            dialog.close();
        }

        function test_menusAndToolTipsTakeTheLook_data() { return looks_data(); }
        function test_menusAndToolTipsTakeTheLook(data) {
            const app = create(appComponent);
            useLook(data.look);
            const menu = open(create(menuComponent));
            sameColor(menu.background.color, Theme.colors.surface, "menu background");
            const item = menu.itemAt(0);
            sameColor(item.contentItem.color, Theme.colors.textPrimary, "menu item");
            compare(item.font.capitalization, Font.MixedCase);
            menu.close();

            const owner = create(toolTipOwnerComponent);
            const tip = owner.tip;
            mouseMove(owner);
            tryVerify(() => tip.opened && tip.parent === owner);
            sameColor(tip.background.color, Theme.colors.surface, "tooltip background");
            sameColor(tip.background.border.color, Theme.colors.border, "tooltip edge");
            sameColor(tip.contentItem.color, Theme.colors.textPrimary, "tooltip text");
            compare(tip.contentItem.text, "Edytuj w formularzu");
            mouseMove(app, 5, 5);
            tryVerify(() => !tip.visible);
        }

        // The question that was unreadable in the dark look (title #030305 on #1A1A26, captions
        // in capitals, buttons not the theme's) and the payee's delete question.
        function test_questionsReadInEveryLook_data() {
            const rows = [];
            for (const look of ["dark", "office", "contrast"]) {
                rows.push({ tag: "reset " + look, look: look, route: "/settings", page: "settingsPage",
                            dialog: "resetDialog", title: "resetDialogTitle",
                            buttons: [["resetCancel", "Anuluj", "textSecondary"],
                                      ["resetConfirm", "Usuń", "error"]] });
                rows.push({ tag: "delete payee " + look, look: look, route: "/payees",
                            page: "payeesPage", dialog: "deletePayeeDialog",
                            title: "deleteDialogTitle",
                            buttons: [["cancelDeleteButton", "Anuluj", "textSecondary"],
                                      ["confirmDeleteButton", "Usuń", "error"]] });
            }
            return rows;
        }
        function test_questionsReadInEveryLook(data) {
            const app = create(appComponent);
            useLook(data.look);
            Router.push(data.route);
            tryVerify(() => !app.stack.busy && app.stack.currentItem.objectName === data.page);
            const dialog = open(byName(app.stack.currentItem, data.dialog));
            sameColor(dialog.background.color, Theme.colors.surface, "background");
            compare(dialog.header.objectName, data.title);
            sameColor(dialog.header.color, Theme.colors.textPrimary, "title");
            sameColor(dialog.contentItem.color, Theme.colors.textPrimary, "question");
            for (const [name, text, role] of data.buttons) {
                const button = byName(dialog.footer, name);
                // The toolkit's style upper-cases captions: they stay as written.
                compare(button.font.capitalization, Font.MixedCase, name);
                compare(button.font.pixelSize, 11, name);
                compare(button.contentItem.text, text);
                sameColor(button.contentItem.color, Theme.colors[role], name);
            }
            dialog.close();
            tryVerify(() => !dialog.visible);
        }
    }
}
