import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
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
