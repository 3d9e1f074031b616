// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Payees
import Kwitomat.App
import KwitomatTest

// The payee page's import and export menu and the import preview: what would change is shown
// first; "Importuj" writes it, "Anuluj" leaves the book as it was, a bad file cannot be imported.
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
        name: "PayeeExchange"
        root: top

        function init() {
            const form = createTemporaryObject(controllerComponent, testCase);
            form.alias = "CZYNSZ";
            form.odbiorca = "Spółdzielnia";
            verify(form.save());
        }

        function cleanup() {
            while (Router.pop()) {}
            const model = createTemporaryObject(modelComponent, testCase);
            const aliases = PayeeState.payees.map(p => p.alias);
            for (const alias of aliases)
                model.remove(alias);
        }

        function openPage() {
            const app = create(appComponent);
            Router.push("/payees");
            tryVerify(() => !app.stack.busy);
            return app.stack.currentItem;
        }

        function fileUrl(name) { return "file://" + TestSupport.documentsDir + "/" + name; }

        // Lays the file into the Documents folder and opens its preview as the file dialog does.
        function preview(page, name, text) {
            verify(TestSupport.writeDocument(name, text));
            page.bookMenu.previewImport(fileUrl(name));
            const dialog = page.bookMenu.importDialog;
            tryVerify(() => dialog.opened);
            return dialog;
        }

        function texts(item) {
            const out = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.visible && child.text !== undefined && child.text !== "")
                    out.push(child.text);
                else if (child.visible)
                    out.push(...texts(child));
            }
            return out;
        }

        function test_theMenuOffersExportAndImport() {
            const page = openPage();
            const button = byName(page, "payeeBookMenuButton");
            tap(button);
            const menu = page.bookMenu.menu;
            tryVerify(() => menu.opened);
            compare(byName(menu.contentItem, "exportPayeesItem").text, "Eksportuj do pliku CSV…");
            compare(byName(menu.contentItem, "importPayeesItem").text,
                    "Importuj z pliku CSV lub JSON…");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !menu.visible);
        }

        function test_confirmedImportAddsAndReplacesInOneGo() {
            const page = openPage();
            const dialog = preview(page, "odbiorcy.csv",
                                   "\ufeffalias;odbiorca;kwota\r\nczynsz;Spółdzielnia Zorza;850,00\r\nGAZ;Gazownia;\r\n");
            compare(byName(dialog, "importSummary").text, "Nowi: 1 · Zastąpieni: 1 · Bez zmian: 0");
            compare(byName(dialog, "importSource").text, "odbiorcy.csv");
            const shown = texts(dialog.contentItem);
            verify(shown.indexOf("Teraz: Spółdzielnia") >= 0, shown);
            verify(shown.indexOf("Z pliku: Spółdzielnia Zorza · 850,00") >= 0, shown);
            verify(shown.indexOf("Gazownia") >= 0, shown);
            const confirm = byName(dialog.footer, "confirmImportButton");
            verify(confirm.enabled);
            tap(confirm);
            tryVerify(() => !dialog.visible);
            waitForNotification("Zaimportowano odbiorców — nowi: 1, zastąpieni: 1");
            compare(PayeeState.payees.map(p => p.alias + "=" + p.odbiorca),
                    ["CZYNSZ=Spółdzielnia Zorza", "GAZ=Gazownia"]);
            tryVerify(() => page.list.count === 2);
        }

        // A Windows-1250 spreadsheet of capitals passes for UTF-8 and would import Cyrillic; the
        // dialog asks for the encoding, showing the first rows in each, before any plan.
        function test_aLegacyEncodedFileAsksWhichEncodingItIsIn() {
            const page = openPage();
            const before = TestSupport.readDocument("baza_adresowa.json");
            // "alias;odbiorca" / "SM;SPÓŁDZIELNIA MIESZKANIOWA" in Windows-1250 bytes
            verify(TestSupport.writeDocumentBytes("cp1250.csv",
                "alias;odbiorca\r\nSM;SP\u00d3\u00a3DZIELNIA MIESZKANIOWA\r\n"));
            page.bookMenu.previewImport(fileUrl("cp1250.csv"));
            const dialog = page.bookMenu.importDialog;
            tryVerify(() => dialog.opened);
            const exchange = page.bookMenu.exchange;
            verify(exchange.encodingQuestion);
            verify(!byName(dialog.footer, "confirmImportButton").enabled);
            verify(texts(dialog.contentItem).indexOf("W jakim kodowaniu jest plik?") >= 0);
            const choices = byName(dialog.contentItem, "importEncodings");
            compare(choices.count, 3);
            const seen = [];
            for (let i = 0; i < choices.count; ++i) {
                const choice = choices.itemAt(i);
                verify(choice.visible && choice.enabled, choice.text);
                seen.push(choice.text + ": " + byName(choice, "encodingPreview").text);
            }
            compare(seen, ["UTF-8: alias;odbiorca\nSM;SP\u04e3DZIELNIA MIESZKANIOWA",
                           "Windows-1250 (najpewniej): alias;odbiorca\nSM;SPÓŁDZIELNIA MIESZKANIOWA",
                           "ISO-8859-2: alias;odbiorca\nSM;SPÓŁDZIELNIA MIESZKANIOWA"]);

            tap(byName(dialog.contentItem, "encoding_windows-1250"));
            tryVerify(() => !exchange.encodingQuestion);
            compare(byName(dialog, "importSummary").text, "Nowi: 1 · Zastąpieni: 0 · Bez zmian: 0");
            compare(byName(dialog, "importSource").text, "cp1250.csv · kodowanie Windows-1250");
            verify(texts(dialog.contentItem).indexOf("SPÓŁDZIELNIA MIESZKANIOWA") >= 0);
            compare(TestSupport.readDocument("baza_adresowa.json"), before, "nothing written yet");
            tap(byName(dialog.footer, "confirmImportButton"));
            tryVerify(() => !dialog.visible);
            compare(PayeeState.payees.map(p => p.alias + "=" + p.odbiorca),
                    ["CZYNSZ=Spółdzielnia", "SM=SPÓŁDZIELNIA MIESZKANIOWA"]);
        }

        // A row the form would refuse later (wrong check digits, an amount past the form) is
        // listed with its reason, and nothing of the file is imported.
        function test_rowsTheFormWouldRefuseAreListed() {
            const page = openPage();
            const before = TestSupport.readDocument("baza_adresowa.json");
            const dialog = preview(page, "konta.csv",
                                   "alias;konto;kwota\nDOBRY;61109010140000071219812874;5\n"
                                   + "ZLY;12 1020 1026 0000 0002 0000 0000;5\nDUZO;;1000000000\n");
            compare(page.bookMenu.exchange.problems,
                    ["wiersz 3: Cyfra kontrolna IBAN jest niepoprawna",
                     "wiersz 4: Kwota nie mieści się na blankiecie (najwyżej 999999999,99)"]);
            const shown = texts(dialog.contentItem);
            verify(shown.indexOf("Błędy w pliku") >= 0, shown);
            verify(shown.indexOf("wiersz 3: Cyfra kontrolna IBAN jest niepoprawna") >= 0, shown);
            verify(!byName(dialog.footer, "confirmImportButton").enabled);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !dialog.visible);
            compare(TestSupport.readDocument("baza_adresowa.json"), before);
        }

        function test_cancelAndBadFilesLeaveTheBookAsItWas() {
            const page = openPage();
            const before = TestSupport.readDocument("baza_adresowa.json");

            let dialog = preview(page, "nowy.csv", "alias\nNOWY\n");
            tap(byName(dialog.footer, "cancelImportButton"));
            tryVerify(() => !dialog.visible);
            compare(TestSupport.readDocument("baza_adresowa.json"), before);
            verify(!page.bookMenu.exchange.planned, "the plan goes with the dialog");

            dialog = preview(page, "zly.csv", "alias;konto\nA;123\n;\n\"B;x\n");
            const confirm = byName(dialog.footer, "confirmImportButton");
            verify(!confirm.enabled);
            compare(page.bookMenu.exchange.problems, ["wiersz 4: cudzysłów otwarty w tym wierszu nie został zamknięty"]);
            verify(texts(dialog.contentItem).indexOf("Błędy w pliku") >= 0);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !dialog.visible);
            compare(TestSupport.readDocument("baza_adresowa.json"), before);
            compare(PayeeState.payees.length, 1);
        }
    }
}
