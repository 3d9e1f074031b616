// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Payees
import Kwitomat.App
import KwitomatTest

// The sheet that adds and edits payees, opened from the list page as a user would.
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
        name: "PayeeFormSheet"
        root: top

        readonly property string valid: "61109010140000071219812874"
        readonly property var fieldNames: ["aliasField", "odbiorcaField", "odbiorcaCdField",
            "kontoField", "kwotaField", "tytulField", "tytulCdField"]

        function cleanup() {
            while (Router.pop()) {}
            const model = createTemporaryObject(modelComponent, testCase);
            // Copied first: the holder's list is read afresh after every delete.
            const aliases = PayeeState.payees.map(p => p.alias);
            for (const alias of aliases)
                model.remove(alias);
            compare(PayeeState.payees.length, 0);
        }

        function openPage() {
            const app = create(appComponent);
            Router.push("/payees");
            tryVerify(() => !app.stack.busy);
            return app.stack.currentItem;
        }

        function currentSheet(page) {
            let sheet = null;
            tryVerify(() => (sheet = findChild(page, "payeeFormSheet")) !== null
                      && sheet.opened, 2000, "the sheet is open");
            return sheet;
        }

        function openAddSheet(page) {
            tap(byName(page, "addPayeeButton"));
            return currentSheet(page);
        }

        function sheetGone(page) {
            tryVerify(() => findChild(page, "payeeFormSheet") === null, 2000,
                      "the sheet is closed");
        }

        // Types into a field the way the keyboard does: the inner editor changes.
        function type(sheet, name, text) {
            byName(sheet.contentItem, name).input.text = text;
        }

        function payee(alias) {
            return PayeeState.payees.find(p => p.alias === alias);
        }

        function test_titlesCaptionsAndFieldsByMode() {
            const page = openPage();
            let sheet = openAddSheet(page);
            compare(byName(sheet.contentItem, "sheetTitle").text, "Dodaj odbiorcę");
            compare(byName(sheet.contentItem, "savePayeeButton").text, "Dodaj odbiorcę");
            compare(fieldNames.map(n => byName(sheet.contentItem, n).label),
                    ["Alias", "Nazwa odbiorcy (linia 1)", "Nazwa odbiorcy (linia 2)",
                     "Numer konta (26 cyfr)", "Kwota (np. 1250,00)", "Tytułem (linia 1)",
                     "Tytułem (linia 2)"]);
            compare(fieldNames.map(n => byName(sheet.contentItem, n).keyboard),
                    ["text", "text", "text", "number", "number", "text", "text"]);
            verify(fieldNames.every(n => byName(sheet.contentItem, n).text === ""));
            verify(byName(sheet.contentItem, "aliasField").focused, "the alias is ready for typing");
            type(sheet, "aliasField", "czynsz");
            type(sheet, "odbiorcaField", "Spółdzielnia");
            type(sheet, "kwotaField", "1250,00");
            type(sheet, "tytulCdField", "marzec");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);

            tap(byName(byName(page, "payeeTile_CZYNSZ"), "editPayeeButton"));
            sheet = currentSheet(page);
            compare(byName(sheet.contentItem, "sheetTitle").text, "Edytuj odbiorcę");
            compare(byName(sheet.contentItem, "savePayeeButton").text, "Zapisz zmiany");
            compare(fieldNames.map(n => byName(sheet.contentItem, n).text),
                    ["CZYNSZ", "Spółdzielnia", "", "", "1250,00", "", "marzec"]);
        }

        function test_whatIsTypedIsStoredTrimmedAndNormalised() {
            const page = openPage();
            const sheet = openAddSheet(page);
            type(sheet, "aliasField", "  żółw domowy  ");
            type(sheet, "odbiorcaField", "  Jan  Kowalski ");
            type(sheet, "kontoField", "pl61 1090 1014 0000 0712 1981 2874");
            type(sheet, "kwotaField", " sto złotych ");
            type(sheet, "tytulField", " Czynsz ");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);

            compare(payee("ŻÓŁW DOMOWY"), {
                alias: "ŻÓŁW DOMOWY", odbiorca: "Jan  Kowalski", odbiorcaCd: "",
                konto: "pl61109010140000071219812874", kwota: "sto złotych",
                tytul: "Czynsz", tytulCd: "", nip: ""
            });
            const file = TestSupport.readDocument("baza_adresowa.json");
            verify(file.indexOf("\"ŻÓŁW DOMOWY\":{\"odbiorca\":\"Jan  Kowalski\"") >= 0, file);
            tryVerify(() => byName(page, "payeeTile_ŻÓŁW DOMOWY").visible);
        }

        function test_bothMessagesAtOnceAndNothingStored() {
            const page = openPage();
            const before = TestSupport.readDocument("baza_adresowa.json");
            let sheet = openAddSheet(page);
            const alias = byName(sheet.contentItem, "aliasField");
            const konto = byName(sheet.contentItem, "kontoField");
            type(sheet, "aliasField", "   ");
            type(sheet, "kontoField", "1234 5678");
            verify(!alias.hasError && !konto.hasError, "no check while typing");

            tap(byName(sheet.contentItem, "savePayeeButton"));
            compare(alias.errorText, "Alias jest wymagany");
            compare(konto.errorText, "Nieprawidłowy numer konta");
            verify(byName(alias, "fieldError").visible);
            verify(byName(konto, "fieldError").visible);
            verify(sheet.opened);
            compare(PayeeState.payees.length, 0);
            compare(TestSupport.readDocument("baza_adresowa.json"), before);

            // A wrong control digit and an empty account are both accepted here.
            for (const account of [valid.slice(0, 25) + "5", ""]) {
                type(sheet, "aliasField", "konto " + account.length);
                type(sheet, "kontoField", account);
                tap(byName(sheet.contentItem, "savePayeeButton"));
                sheetGone(page);
                compare(payee("KONTO " + account.length).konto, account);
                if (account !== "")
                    sheet = openAddSheet(page);
            }
        }

        function replaceDialog(page) {
            let dialog = null;
            tryVerify(() => (dialog = findChild(page, "replacePayeeDialog")) !== null
                      && dialog.opened, 2000, "the sheet asks before replacing");
            return dialog;
        }

        function shownTexts(item) {
            const out = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (!child.visible)
                    continue;
                if (child.textFormat !== undefined && child.text !== "")
                    out.push(child.text);
                else
                    out.push(...shownTexts(child));
            }
            return out;
        }

        function test_anExistingAliasAsksWithBothPayeesAndCancelKeepsWhatWasTyped() {
            const page = openPage();
            let sheet = openAddSheet(page);
            type(sheet, "aliasField", "CZYNSZ");
            type(sheet, "odbiorcaField", "Spółdzielnia");
            type(sheet, "kontoField", valid);
            type(sheet, "kwotaField", "850,00");
            type(sheet, "nipField", "5260250274");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);
            const before = TestSupport.readDocument("baza_adresowa.json");

            sheet = openAddSheet(page);
            type(sheet, "aliasField", "czynsz");
            type(sheet, "odbiorcaField", "Inna firma");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            let dialog = replaceDialog(page);
            compare(dialog.header.objectName, "replaceQuestion");
            compare(dialog.header.text,
                    "Odbiorca o aliasie CZYNSZ już istnieje — zastąpić?");
            const existing = byName(dialog.contentItem, "existingPayeeColumn");
            const replacing = byName(dialog.contentItem, "replacingPayeeColumn");
            verify(existing.x + existing.width <= replacing.x, "side by side");
            compare(existing.y, replacing.y);
            const now = shownTexts(existing);
            verify(now.indexOf("Spółdzielnia") >= 0 && now.indexOf(valid) >= 0
                   && now.indexOf("850,00") >= 0 && now.indexOf("5260250274") >= 0, now);
            const after = shownTexts(replacing);
            verify(after.indexOf("Inna firma") >= 0 && after.indexOf(valid) < 0, after);
            compare(TestSupport.readDocument("baza_adresowa.json"), before, "nothing written yet");

            tap(byName(dialog.footer, "keepPayeeButton"));
            tryVerify(() => !dialog.visible);
            verify(sheet.opened, "the sheet stays open");
            compare(byName(sheet.contentItem, "aliasField").text, "czynsz");
            compare(byName(sheet.contentItem, "odbiorcaField").text, "Inna firma");
            compare(TestSupport.readDocument("baza_adresowa.json"), before);
            compare(payee("CZYNSZ").odbiorca, "Spółdzielnia");

            // Escape in the question is "Anuluj" too, and leaves the sheet up.
            keyClick(Qt.Key_Return);
            dialog = replaceDialog(page);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !dialog.visible);
            verify(sheet.opened);
            compare(payee("CZYNSZ").odbiorca, "Spółdzielnia");

            tap(byName(sheet.contentItem, "savePayeeButton"));
            dialog = replaceDialog(page);
            tap(byName(dialog.footer, "replacePayeeButton"));
            sheetGone(page);
            compare(PayeeState.payees.length, 1);
            compare(payee("CZYNSZ").odbiorca, "Inna firma");
            compare(payee("CZYNSZ").konto, "");
        }

        function test_editingUnderItsOwnAliasDoesNotAskAndANewAliasKeepsTheOld() {
            const page = openPage();
            let sheet = openAddSheet(page);
            type(sheet, "aliasField", "GAZ");
            type(sheet, "odbiorcaField", "Stary");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);

            tap(byName(byName(page, "payeeTile_GAZ"), "editPayeeButton"));
            sheet = currentSheet(page);
            type(sheet, "aliasField", "gaz");
            type(sheet, "odbiorcaField", "Nowy");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);
            compare(PayeeState.payees.length, 1);
            compare(payee("GAZ").odbiorca, "Nowy");

            tap(byName(byName(page, "payeeTile_GAZ"), "editPayeeButton"));
            sheet = currentSheet(page);
            type(sheet, "aliasField", "GAZ DOM");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);
            tryCompare(page.list, "count", 2);
            verify(byName(page, "payeeTile_GAZ").visible, "the old tile stays");
            compare(payee("GAZ DOM").odbiorca, "Nowy");
        }

        // The tile hands the sheet the whole stored payee, the tax number too, which the tile
        // itself never shows.
        function test_editingStartsFromEverythingStored() {
            const page = openPage();
            let sheet = openAddSheet(page);
            type(sheet, "aliasField", "WODA");
            type(sheet, "odbiorcaField", "Wodociągi");
            type(sheet, "kontoField", valid);
            type(sheet, "nipField", "526-025-02-74");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);

            tap(byName(byName(page, "payeeTile_WODA"), "editPayeeButton"));
            sheet = currentSheet(page);
            compare(sheet.controller.editing, true);
            const shown = fieldNames.concat(["nipField"]).map(
                name => byName(sheet.contentItem, name).input.text);
            compare(shown, ["WODA", "Wodociągi", "", valid, "", "", "", "5260250274"]);
            type(sheet, "tytulField", "Rachunek");
            tap(byName(sheet.contentItem, "savePayeeButton"));
            sheetGone(page);
            compare(PayeeState.payees.length, 1);
            const stored = JSON.parse(TestSupport.readDocument("baza_adresowa.json")).WODA;
            compare(stored.tytul, "Rachunek");
            compare(stored.nip, "5260250274", "the tax number stays");
        }

        function test_dismissingStoresNothing() {
            const page = openPage();
            const ways = [
                { name: "tap outside", run: sheet => mouseClick(top, top.width / 2, 5) },
                { name: "Escape", run: sheet => keyClick(Qt.Key_Escape) },
                { name: "drag down", run: sheet => {
                    const handle = byName(sheet.contentItem, "dragHandle");
                    mouseDrag(handle, handle.width / 2, handle.height / 2, 0, 500);
                } },
            ];
            for (const way of ways) {
                const sheet = openAddSheet(page);
                type(sheet, "aliasField", "porzucony");
                way.run(sheet);
                sheetGone(page);
                compare(PayeeState.payees.length, 0, way.name);
            }
            // A new sheet starts empty.
            const sheet = openAddSheet(page);
            compare(byName(sheet.contentItem, "aliasField").text, "");
        }

        function test_enterSavesFromAnyField() {
            const page = openPage();
            const sheet = openAddSheet(page);
            keyClick(Qt.Key_W);
            keyClick(Qt.Key_O);
            keyClick(Qt.Key_D);
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_M);
            keyClick(Qt.Key_Return);
            sheetGone(page);
            compare(payee("WODA").odbiorca, "m");
        }
    }
}
