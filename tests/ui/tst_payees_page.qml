// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Payees
import Kwitomat.App
import KwitomatTest

// The payee list page: empty state, delete with its confirmation, search and the keyboard.
Item {
    id: top
    width: 1000
    height: 760

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }
    Component {
        id: controllerComponent
        PayeeFormController { payeeNotifier: PayeeState }
    }
    Component {
        id: modelComponent
        PayeeListModel { payeeNotifier: PayeeState }
    }

    UiTestCase {
        id: testCase
        name: "PayeesPage"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            const model = createTemporaryObject(modelComponent, testCase);
            // Copied first: the holder's list is read afresh after every delete.
            const aliases = PayeeState.payees.map(p => p.alias);
            for (const alias of aliases)
                model.remove(alias);
            compare(PayeeState.payees.length, 0);
        }

        function addPayee(fields) {
            const form = createTemporaryObject(controllerComponent, testCase);
            for (const key in fields)
                form[key] = fields[key];
            verify(form.save(), "stored " + fields.alias);
        }

        function openPage() {
            const app = create(appComponent);
            Router.push("/payees");
            tryVerify(() => !app.stack.busy);
            return app.stack.currentItem;
        }

        function shownAliases(page) {
            const out = [];
            for (let i = 0; i < page.list.count; ++i) {
                const tile = page.list.itemAtIndex(i);
                out.push(tile ? tile.alias : "(not laid out yet)");
            }
            return out;
        }

        function bookFile() { return TestSupport.readDocument("baza_adresowa.json"); }

        function test_anEmptyBookShowsTheEmptyStateOnly() {
            const page = openPage();
            const empty = byName(page, "emptyState");
            verify(empty.visible);
            compare(byName(page, "emptyStateIcon").iconName, "people");
            const texts = [];
            for (let i = 0; i < empty.children.length; ++i) {
                if (empty.children[i].text !== undefined)
                    texts.push(empty.children[i].text);
            }
            compare(texts, ["Brak odbiorców", "Dodaj pierwszego odbiorcę"]);
            verify(!page.list.visible);
            verify(!byName(page, "payeeSearchBox").visible, "no search over an empty book");
            compare(byName(page, "topBarTitle").text, "Odbiorcy");
            verify(byName(page, "addPayeeButton").visible);
            verify(byName(page, "backButton").visible);
        }

        function test_theConfirmationQuotesTheAliasAndCancelChangesNothing() {
            addPayee({ alias: "CZYNSZ", odbiorca: "Spółdzielnia" });
            const before = bookFile();
            const page = openPage();
            tap(byName(byName(page, "payeeTile_CZYNSZ"), "deletePayeeButton"));

            const dialog = byName(page, "deletePayeeDialog");
            tryVerify(() => dialog.opened);
            compare(dialog.header.text, "Usunąć odbiorcę?");
            compare(dialog.contentItem.text, "Czy na pewno usunąć \"CZYNSZ\"?");
            const cancel = byName(dialog.footer, "cancelDeleteButton");
            const confirm = byName(dialog.footer, "confirmDeleteButton");
            compare(cancel.text, "Anuluj");
            compare(confirm.text, "Usuń");
            verify(cancel.x < confirm.x, "Anuluj comes first");

            tap(cancel);
            tryVerify(() => !dialog.visible);
            compare(PayeeState.payees.length, 1);
            compare(bookFile(), before);
            compare(shownAliases(page), ["CZYNSZ"]);

            // A tap outside the dialog cancels too.
            tap(byName(byName(page, "payeeTile_CZYNSZ"), "deletePayeeButton"));
            tryVerify(() => dialog.opened);
            mouseClick(top, 5, 5);
            tryVerify(() => !dialog.visible);
            compare(bookFile(), before);
        }

        function test_deleteRemovesTheTileAndTheLastBringsBackTheEmptyState() {
            addPayee({ alias: "GAZ" });
            addPayee({ alias: "PRĄD" });
            const page = openPage();
            compare(shownAliases(page), ["GAZ", "PRĄD"]);
            const dialog = byName(page, "deletePayeeDialog");

            for (const alias of ["GAZ", "PRĄD"]) {
                tap(byName(byName(page, "payeeTile_" + alias), "deletePayeeButton"));
                tryVerify(() => dialog.opened);
                tap(byName(dialog.footer, "confirmDeleteButton"));
                tryVerify(() => !dialog.visible);
                tryVerify(() => shownAliases(page).indexOf(alias) < 0);
                verify(bookFile().indexOf("\"" + alias + "\"") < 0, alias + " left the file");
            }
            tryVerify(() => byName(page, "emptyState").visible);
            compare(bookFile(), "{}");
        }

        function test_searchNarrowsAndClears() {
            addPayee({ alias: "CZYNSZ", odbiorca: "Spółdzielnia Łąka", konto: "61109010140000071219812874" });
            addPayee({ alias: "GAZ", odbiorca: "Gazownia" });
            addPayee({ alias: "PRĄD", odbiorca: "Elektrownia" });
            const page = openPage();
            const search = byName(page, "payeeSearchField");
            const cases = [
                { query: "laka", shown: ["CZYNSZ"] },
                { query: "prad", shown: ["PRĄD"] },
                { query: "OWNIA", shown: ["GAZ", "PRĄD"] },
                { query: "6110 9010", shown: ["CZYNSZ"] },
                { query: "xyz", shown: [] },
                { query: "", shown: ["CZYNSZ", "GAZ", "PRĄD"] },
            ];
            for (const c of cases) {
                search.text = c.query;
                tryVerify(() => JSON.stringify(shownAliases(page)) === JSON.stringify(c.shown), 1000,
                          c.query + ": " + shownAliases(page));
                compare(byName(page, "noMatchText").visible, c.shown.length === 0, c.query);
            }
            verify(!byName(page, "emptyState").visible, "a search that finds nobody is not an empty book");

            search.text = "gaz";
            tap(byName(page, "clearSearchButton"));
            compare(search.text, "");
            compare(page.list.count, 3);
        }

        // The view takes in a changed book at its next frame. A key pressed before that (on a
        // busy machine) acted on the tile of a payee that was already gone: Enter after deleting
        // "B" opened "B" for editing.
        function test_keysActOnTheBookAsItIsNow() {
            addPayee({ alias: "A" });
            addPayee({ alias: "B" });
            const page = openPage();
            page.list.forceActiveFocus();
            page.list.currentIndex = 1;
            compare(page.list.currentItem.alias, "B");
            createTemporaryObject(modelComponent, testCase).remove("B");
            keyClick(Qt.Key_Return); // no frame in between
            let sheet = null;
            tryVerify(() => (sheet = findChild(page, "payeeFormSheet")) !== null && sheet.opened);
            compare(sheet.controller.alias, "A");
        }

        function test_everythingWorksFromTheKeyboard() {
            addPayee({ alias: "A" });
            addPayee({ alias: "B" });
            const page = openPage();
            const dialog = byName(page, "deletePayeeDialog");

            // Ctrl+F searches, Escape empties the search, Down enters the list.
            keySequence(StandardKey.Find);
            const search = byName(page, "payeeSearchField");
            tryVerify(() => search.activeFocus);
            keyClick(Qt.Key_B);
            tryCompare(page.list, "count", 1);
            keyClick(Qt.Key_Escape);
            compare(search.text, "");
            keyClick(Qt.Key_Down);
            verify(page.list.activeFocus);
            compare(page.list.currentIndex, 0);

            // Down picks B, Delete asks, Enter on the focused "Anuluj" keeps it, Tab + Enter deletes.
            keyClick(Qt.Key_Down);
            compare(page.list.currentItem.alias, "B");
            verify(page.list.currentItem.current, "the picked tile is outlined");
            keyClick(Qt.Key_Delete);
            tryVerify(() => dialog.opened);
            compare(dialog.alias, "B");
            keyClick(Qt.Key_Return);
            tryVerify(() => !dialog.visible);
            compare(PayeeState.payees.length, 2);
            tryVerify(() => page.list.activeFocus);
            keyClick(Qt.Key_Delete);
            tryVerify(() => dialog.opened);
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Return);
            tryVerify(() => shownAliases(page).length === 1);
            compare(shownAliases(page), ["A"]);

            // Enter edits the picked tile; Ctrl+N adds.
            tryVerify(() => page.list.activeFocus);
            keyClick(Qt.Key_Return);
            let sheet = null;
            tryVerify(() => (sheet = findChild(page, "payeeFormSheet")) !== null && sheet.opened);
            compare(sheet.controller.title, "Edytuj odbiorcę");
            compare(sheet.controller.alias, "A");
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(page, "payeeFormSheet") === null);
            keySequence(StandardKey.New);
            tryVerify(() => (sheet = findChild(page, "payeeFormSheet")) !== null && sheet.opened);
            compare(sheet.controller.title, "Dodaj odbiorcę");
        }
    }
}
