// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// Qt's own texts speak Polish: the standard buttons of a dialog and the file dialog of the
// payee export, whose confirm button saves.
Item {
    id: top
    width: 1000
    height: 760

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }
    Component {
        id: standardDialog
        Dialog {
            parent: Overlay.overlay
            standardButtons: Dialog.Save | Dialog.Cancel | Dialog.Close
        }
    }

    UiTestCase {
        name: "QtTranslations"
        root: top

        function cleanup() { while (Router.pop()) {} }

        // The visible texts under an item, buttons' captions included.
        function shownTexts(item) {
            const out = [];
            if (!item || !item.visible)
                return out;
            if (item.text !== undefined && typeof item.text === "string" && item.text !== "")
                out.push(item.text);
            for (let i = 0; i < item.children.length; ++i)
                out.push(...shownTexts(item.children[i]));
            return out;
        }

        function test_standardButtonsArePolish() {
            create(appComponent);
            const dialog = create(standardDialog);
            dialog.open();
            tryVerify(() => dialog.opened);
            compare(dialog.standardButton(Dialog.Cancel).text, "Anuluj");
            compare(dialog.standardButton(Dialog.Save).text, "Zachowaj");
            compare(dialog.standardButton(Dialog.Close).text, "Zamknij");
            dialog.close();
        }

        function test_exportFileDialogSpeaksPolishAndSaves() {
            const app = create(appComponent);
            Router.push("/payees");
            tryVerify(() => !app.stack.busy && app.stack.currentItem.objectName === "payeesPage");
            const page = app.stack.currentItem;
            const dialog = byName(page, "exportPayeesDialog");
            dialog.open();
            let texts = [];
            tryVerify(() => {
                texts = shownTexts(top.Overlay.overlay);
                return texts.indexOf("Anuluj") >= 0;
            }, 5000, "no \"Anuluj\" among " + texts);
            verify(texts.indexOf("Zapisz") >= 0, texts);
            for (const english of ["Cancel", "Open", "Save", "File name", "Filter"])
                verify(texts.indexOf(english) < 0, english + " in " + texts);
            dialog.close();
        }
    }
}
