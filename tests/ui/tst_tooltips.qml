// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// Every icon-only control names itself in a tooltip drawn at the control, gone as soon as the
// pointer leaves.
Item {
    id: top
    width: 1000
    height: 700

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }

    UiTestCase {
        name: "ToolTips"
        root: top

        function cleanup() { while (Router.pop()) {} }

        // The control's tooltip: the AppToolTip declared inside it.
        function tipOf(control) {
            for (let i = 0; i < control.data.length; ++i) {
                if (control.data[i].objectName === "appToolTip")
                    return control.data[i];
            }
            return null;
        }

        function checkTip(control, text) {
            const tip = tipOf(control);
            verify(tip, (control.objectName || control) + " has no tooltip");
            mouseMove(control);
            tryVerify(() => tip.opened, 3000, text + " does not open");
            compare(tip.text, text);
            // Box and text together, beside the control: the text inside the box, the box
            // within a few pixels of the control's edge.
            const box = tip.background.mapToItem(null, 0, 0);
            const label = tip.contentItem.mapToItem(null, 0, 0);
            const own = control.mapToItem(null, 0, 0);
            verify(label.x >= box.x && label.y >= box.y
                   && label.x + tip.contentItem.width <= box.x + tip.background.width + 1
                   && label.y + tip.contentItem.height <= box.y + tip.background.height + 1,
                   "the text is drawn in its box");
            const gapY = Math.max(own.y - (box.y + tip.background.height), box.y - (own.y + control.height));
            const gapX = Math.max(own.x - (box.x + tip.background.width), box.x - (own.x + control.width));
            verify(gapY <= 16 && gapX <= 16, text + " is drawn away from its control: box "
                   + JSON.stringify(box) + " " + tip.background.width + "x" + tip.background.height
                   + ", control " + JSON.stringify(own) + " " + control.width + "x" + control.height);
            compare(tip.contentItem.text, text);
            // Elsewhere: gone, text and box.
            mouseMove(top, top.width - 5, top.height - 5);
            tryVerify(() => !tip.visible, 3000, text + " stays after the pointer left");
            verify(!tip.contentItem.visible || !tip.visible);
        }

        function test_railEntries() {
            const app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            const labels = ["Formularz", "Odbiorcy", "Historia", "Ustawienia"];
            for (let i = 0; i < labels.length; ++i)
                checkTip(byName(app.stack.currentItem, "railItem" + i), labels[i]);
        }

        function test_iconButtonsOfThePayeesAndTheBackArrow() {
            const app = create(appComponent);
            Router.push("/payees");
            tryVerify(() => !app.stack.busy && app.stack.currentItem.objectName === "payeesPage");
            const page = app.stack.currentItem;
            checkTip(byName(page, "addPayeeButton"), "Dodaj odbiorcę (Ctrl+N)");
            checkTip(byName(page, "payeeBookMenuButton"), "Import i eksport");
            checkTip(byName(page, "backButton"), "Wstecz");
        }
    }
}
