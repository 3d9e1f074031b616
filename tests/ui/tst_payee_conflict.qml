// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Payees
import Kwitomat.App
import KwitomatTest

// The question a save meets when another window changed or deleted the same payee meanwhile:
// the other window is the test writing the book file behind the window's back.
Item {
    id: top
    width: 1000
    height: 800

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }
    Component {
        id: modelComponent
        PayeeListModel { payeeNotifier: PayeeState }
    }

    UiTestCase {
        id: testCase
        name: "PayeeConflict"
        root: top

        readonly property string book: "baza_adresowa.json"

        function cleanup() {
            while (Router.pop()) {}
            const model = createTemporaryObject(modelComponent, testCase);
            const aliases = PayeeState.payees.map(p => p.alias);
            for (const alias of aliases)
                model.remove(alias);
            compare(PayeeState.payees.length, 0);
        }

        function payee(alias) {
            return PayeeState.payees.find(p => p.alias === alias);
        }

        // The sheet's texts saved from the payees page, as a user types them.
        function saveFromSheet(page, button, texts) {
            tap(button);
            let sheet = null;
            tryVerify(() => (sheet = findChild(page, "payeeFormSheet")) !== null && sheet.opened,
                      2000, "the sheet is open");
            for (const name in texts)
                byName(sheet.contentItem, name).input.text = texts[name];
            tap(byName(sheet.contentItem, "savePayeeButton"));
            tryVerify(() => findChild(page, "payeeFormSheet") === null, 2000, "the sheet is closed");
        }

        // What a version of the dialog shows, top to bottom, without the empty lines.
        function shownTexts(version) {
            const texts = [];
            for (let i = 0; i < version.children.length; ++i) {
                const child = version.children[i];
                if (child.text !== undefined && child.visible && child.text !== "")
                    texts.push(child.text);
            }
            return texts;
        }

        function test_theUserDecidesWhichVersionStays_data() {
            return [
                { tag: "changed there, theirs kept", deleted: false, answer: "theirs",
                  kept: "Z innego okna" },
                { tag: "changed there, mine written", deleted: false, answer: "mine",
                  kept: "Moja firma" },
                { tag: "changed there, Escape keeps theirs", deleted: false, answer: "escape",
                  kept: "Z innego okna" },
                { tag: "deleted there, mine written back", deleted: true, answer: "mine",
                  kept: "Moja firma" },
                { tag: "deleted there, stays deleted", deleted: true, answer: "theirs",
                  kept: undefined },
            ];
        }

        function test_theUserDecidesWhichVersionStays(data) {
            const app = create(appComponent);
            Router.push("/payees");
            tryVerify(() => !app.stack.busy);
            const page = app.stack.currentItem;
            saveFromSheet(page, byName(page, "addPayeeButton"),
                          { aliasField: "GAZ", odbiorcaField: "Stara firma", kwotaField: "10,00" });

            const other = JSON.parse(TestSupport.readDocument(book));
            if (data.deleted)
                delete other.GAZ;
            else
                other.GAZ.odbiorca = "Z innego okna";
            verify(TestSupport.writeDocument(book, JSON.stringify(other)));
            const written = TestSupport.readDocument(book);

            saveFromSheet(page, byName(byName(page, "payeeTile_GAZ"), "editPayeeButton"),
                          { odbiorcaField: "Moja firma", tytulField: "Abonament" });
            const dialog = byName(app, "payeeConflictDialog");
            tryVerify(() => dialog.opened, 2000, "the question is asked");
            compare(TestSupport.readDocument(book), written, "nothing written before the answer");
            compare(payee("GAZ") ? payee("GAZ").odbiorca : undefined,
                    data.deleted ? undefined : "Z innego okna", "the book shows the other's version");

            compare(dialog.title, "Odbiorca zmieniony w innym oknie");
            compare(dialog.contentItem.children[0].text,
                    "Odbiorcę GAZ " + (data.deleted ? "usunięto" : "zmieniono")
                    + " w innym oknie, zanim zapisano go tutaj. Którą wersję zachować?");
            compare(shownTexts(byName(dialog.contentItem, "conflictMine")),
                    ["Twoja wersja", "Moja firma", "10,00", "Abonament"]);
            compare(shownTexts(byName(dialog.contentItem, "conflictTheirs")),
                    data.deleted ? ["Wersja z innego okna", "(usunięty)"]
                                 : ["Wersja z innego okna", "Z innego okna", "10,00"]);

            // The sheet closing under the question leaves the keys with the question.
            tryVerify(() => dialog.activeFocus, 2000, "the question has the keys");
            if (data.answer === "escape") {
                keyClick(Qt.Key_Escape);
            } else {
                const button = byName(dialog.footer,
                                      data.answer === "mine" ? "conflictKeepMine" : "conflictKeepTheirs");
                button.Accessible.pressAction();
            }
            tryVerify(() => !dialog.visible, 2000, "the dialog closes");
            compare(dialog.pending, false, "the question is answered");
            tryVerify(() => page.list.activeFocus, 2000, "the keys are back on the list");

            compare(payee("GAZ") ? payee("GAZ").odbiorca : undefined, data.kept);
            const stored = JSON.parse(TestSupport.readDocument(book)).GAZ;
            compare(stored ? stored.odbiorca : undefined, data.kept, "the file holds the answer");
            if (data.answer !== "mine")
                compare(TestSupport.readDocument(book), written, "keeping theirs writes nothing");
            compare(TestSupport.notificationTexts.filter(t => t.startsWith("Błąd")), []);
        }
    }
}
