import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import KwitomatTest

Item {
    id: top
    width: 1000
    height: 700

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }

    SignalSpy { id: runs; target: PdfPipeline; signalName: "runFinished" }

    UiTestCase {
        name: "PreviewPage"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
        }

        function settled(app) {
            tryVerify(() => !app.stack.busy, 3000);
            return app.stack.currentItem;
        }

        function openPreview(app, fields) {
            TransferForm.reset();
            for (const key in fields) {
                const op = "update" + key.charAt(0).toUpperCase() + key.slice(1);
                TransferForm[op](fields[key]);
            }
            verify(Router.push("/preview"));
            const page = settled(app);
            compare(page.objectName, "previewPage");
            return page;
        }

        function shownValue(page, label) {
            return byName(byName(page, "previewRow_" + label), "previewValue").text;
        }

        function test_rows_data() {
            return [
                { tag: "amount rounded, words of the same value",
                  fields: { odbiorca: "Jan Kowalski", odbiorcaCd: "ul. Długa 5", konto: "PL61 1090 1014 0000 0712 1981 2874",
                            waluta: "PLN", kwota: "21,5", tytul1: "Czynsz", tytul2: "luty", odcinek: "oba" },
                  rows: { "Odbiorca": "Jan Kowalski", "Konto": "PL61 1090 1014 0000 0712 1981 2874",
                          "Waluta": "PLN", "Kwota": "21,50 PLN",
                          "Słownie": "dwadzieścia jeden złotych pięćdziesiąt groszy",
                          "Tytułem": "Czynsz", "Odcinek": "Oba odcinki" } },
                { tag: "unparsable amount, empty first title line",
                  fields: { kwota: "abc", tytul2: "tylko drugi", odcinek: "gorny" },
                  rows: { "Odbiorca": "-", "Konto": "-", "Kwota": "0,00 PLN",
                          "Słownie": "zero złotych zero groszy", "Tytułem": "-",
                          "Odcinek": "Tylko górny" } },
                { tag: "currency as typed",
                  fields: { waluta: "eur", kwota: "12", odcinek: "dolny" },
                  rows: { "Waluta": "eur", "Kwota": "12,00 eur", "Odcinek": "Tylko dolny" } },
            ];
        }

        function test_rows(data) {
            const app = create(appComponent);
            const page = openPreview(app, data.fields);
            compare(byName(page, "topBarTitle").text, "Podgląd");
            compare(byName(page, "previewHeading").text, "Dane przelewu");
            for (const label in data.rows)
                compare(shownValue(page, label), data.rows[label], label);
            // Seven rows top to bottom; the second payee and title lines are not among them.
            const labels = ["Odbiorca", "Konto", "Waluta", "Kwota", "Słownie", "Tytułem", "Odcinek"];
            let y = -1;
            for (const label of labels) {
                const row = byName(page, "previewRow_" + label);
                compare(byName(row, "previewLabel").text, label);
                verify(row.visible && row.y > y, label);
                verify(shownValue(page, label) !== (data.fields.odbiorcaCd || "?"), label);
                verify(shownValue(page, label) !== (data.fields.tytul2 || "?"), label);
                y = row.y;
            }
            compare(page.presenter.rows.length, 7);
            // Both buttons span the page inside its 16 margins, never past its edge.
            for (const name of ["generateButton", "cancelButton"]) {
                const b = byName(page, name);
                const at = b.mapToItem(page, 0, 0);
                compare(at.x, 16, name);
                compare(at.x + b.width, page.width - 16, name);
            }
        }

        function test_rowsFollowTheTransfer() {
            const app = create(appComponent);
            const page = openPreview(app, { kwota: "7" });
            compare(shownValue(page, "Kwota"), "7,00 PLN");
            TransferForm.updateKwota("7,5");
            compare(shownValue(page, "Kwota"), "7,50 PLN");
            compare(shownValue(page, "Słownie"), "siedem złotych pięćdziesiąt groszy");
        }

        function test_generateSavesHandsOverAndCloses() {
            const app = create(appComponent);
            const page = openPreview(app, { odbiorca: "Ewa", kwota: "21,5", waluta: "PLN", odcinek: "oba" });
            const button = byName(page, "generateButton");
            compare(button.text, "Generuj PDF");
            // The press and the checks run without giving the event loop a turn, so the run
            // cannot have finished yet: busy at once, and a second press does nothing.
            button.Accessible.pressAction();
            compare(button.text, "Generowanie...");
            verify(!button.enabled);
            button.Accessible.pressAction();
            tap(button);
            tryVerify(() => app.stack.currentItem.objectName === "transferFormPage", 10000,
                      "the page closes after a successful run");
            compare(TestSupport.handedOff.length, 1);
            const path = TestSupport.handedOff[0];
            verify(/\/Kwitomat_\d{4}-\d\d-\d\d_\d{4}\.pdf$/.test(path), path);
            waitForNotification("PDF zapisany: " + path);
            verify(TestSupport.documentsFiles().indexOf(path.split("/").pop()) >= 0);
            compare(HistoryList.entries[0].odbiorca, "Ewa");
            compare(HistoryList.entries[0].kwota, "21,50");
        }

        function test_leavingDuringARunKeepsFileAndEntryShowsNothing_data() {
            return [ { tag: "Anuluj", control: "cancelButton" }, { tag: "back arrow", control: "backButton" } ];
        }

        function test_leavingDuringARunKeepsFileAndEntryShowsNothing(data) {
            const app = create(appComponent);
            const entries = HistoryList.entries.length;
            const handed = TestSupport.handedOff.length;
            const shown = TestSupport.notificationTexts.length;
            const page = openPreview(app, { odbiorca: "Odejście " + data.tag, kwota: "3" });
            runs.clear();
            const requested = spyOn(PdfPipeline, "notificationRequested");
            // Both presses before the event loop runs again: the page is left mid-run.
            const leave = byName(page, data.control);
            byName(page, "generateButton").Accessible.pressAction();
            leave.Accessible.pressAction();
            tryVerify(() => runs.count === 1, 10000);
            tryVerify(() => app.stack.currentItem.objectName === "transferFormPage");
            compare(app.stack.depth, 1, "closed once, not twice");
            compare(HistoryList.entries.length, entries + 1);
            compare(HistoryList.entries[0].odbiorca, "Odejście " + data.tag);
            compare(TestSupport.handedOff.length, handed);
            // A run asks for its one notification before it reports itself finished, so by now
            // any would have been asked for.
            compare(requested.count, 0);
            compare(TestSupport.notificationTexts.length, shown);
            verify(TestSupport.documentsFiles().length >= 1, "the file was written");
        }
    }
}
