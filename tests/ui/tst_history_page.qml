// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Settings
import Kwitomat.App
import KwitomatTest

Item {
    id: top
    width: 1000
    height: 700

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }
    // Empties the store between tests the way the settings page does.
    Component {
        id: resetter
        SettingsPageController { settings: SettingsState }
    }

    UiTestCase {
        name: "HistoryPage"
        root: top

        property var app: null

        function init() {
            verify(create(resetter).resetAllData());
            TransferForm.reset();
        }

        function cleanup() {
            while (Router.pop()) {}
        }

        function openHistory() {
            app = create(appComponent);
            verify(Router.push("/history"));
            tryVerify(() => !app.stack.busy, 2000);
            const page = app.stack.currentItem;
            compare(page.objectName, "historyPage");
            return page;
        }

        function rowText(row, name) {
            return findChild(row, name).text;
        }

        function visibleRows(list) {
            let n = 0;
            const children = list.contentItem.children;
            for (let i = 0; i < children.length; ++i) {
                if (String(children[i].objectName).startsWith("historyRow") && children[i].visible)
                    ++n;
            }
            return n;
        }

        function test_anEmptyHistoryShowsOnlyItsEmptyState() {
            const page = openHistory();
            compare(byName(page, "topBarTitle").text, "Historia przelewów");
            const empty = byName(page, "historyEmpty");
            verify(empty.visible);
            compare(empty.text, "Brak historii");
            verify(!byName(page, "historyList").visible);
        }

        function test_anUnreadableHistorySaysWhyOnPageAndOnce() {
            TestSupport.storeHistory(["2024-03-01 12:00|Jan Nowak|PL61109010140000071219812874|150,00"]);
            TestSupport.damageHistory();
            const told = TestSupport.notificationTexts.length;
            const expected = "Nie udało się odczytać historii: zapisana historia jest uszkodzona";
            compare(SettingsState.tryUpdate({ "shift_x": 1 }), "");
            const page = openHistory();
            const empty = byName(page, "historyEmpty");
            verify(empty.visible);
            compare(empty.text, expected);
            tryVerify(() => TestSupport.notificationTexts.length === told + 1, 10000);
            compare(TestSupport.notificationTexts[told], expected);
            compare(SettingsState.tryUpdate({ "shift_x": 2 }), "");
            compare(Notifications.pending, 0, "told once");
        }

        function test_anEntryOfTheOldFormShowsItsFieldsAndLoadsWithTheFallbacks() {
            TestSupport.storeHistory(["2024-03-01 12:00|Jan Nowak|PL61109010140000071219812874|150,00"]);
            TransferForm.updateTytul1("poprzedni tytuł");
            TransferForm.updateWaluta("EUR");
            const page = openHistory();
            verify(!byName(page, "historyEmpty").visible);
            const row = byName(page, "historyRow0");
            compare(rowText(row, "rowOdbiorca"), "Jan Nowak");
            compare(rowText(row, "rowData"), "2024-03-01 12:00");
            compare(rowText(row, "rowKwota"), "150,00");
            compare(rowText(row, "rowSuffix"), "…2874");

            tap(row);

            tryVerify(() => !app.stack.busy && app.stack.currentItem.objectName === "previewPage");
            compare(Router.stack, ["/", "/preview"]);
            const s = TransferForm.state;
            compare([s.odbiorca, s.odbiorcaCd, s.konto, s.waluta, s.kwota, s.tytul1, s.tytul2, s.odcinek],
                    ["Jan Nowak", "", "PL61109010140000071219812874", "PLN", "150,00", "", "", Odcinek.Oba]);

            // Back from the preview is the form, still holding the loaded transfer.
            tap(byName(app.stack.currentItem, "backButton"));
            tryVerify(() => !app.stack.busy && app.stack.currentItem.objectName === "transferFormPage");
            compare(Router.stack, ["/"]);
            compare(TransferForm.state.odbiorca, "Jan Nowak");
        }

        function test_rowsShowTheSuffixByItsRulesAndDividersBetweenThem() {
            TestSupport.storeHistory([
                JSON.stringify({ data: "2026-12-14 09:30", odbiorca: "Bez sufiksu", konto: "123", kwota: "1,00" }),
                JSON.stringify({ data: "2026-12-14 09:31", odbiorca: "Pusty sufiks", konto: "12345678",
                                 konto_suffix: "", kwota: "2,00" }),
                JSON.stringify({ data: "2026-12-14 09:32", odbiorca: "X".repeat(300), konto: "12345678",
                                 kwota: "3,00" }),
            ]);
            const page = openHistory();
            compare(rowText(byName(page, "historyRow0"), "rowSuffix"), "…123");
            compare(rowText(byName(page, "historyRow1"), "rowSuffix"), "…");
            const longName = findChild(byName(page, "historyRow2"), "rowOdbiorca");
            verify(longName.truncated, "a long name is cut with an ellipsis");
            compare(longName.lineCount, 1);
            verify(!findChild(byName(page, "historyRow0"), "historyDivider").visible);
            verify(findChild(byName(page, "historyRow1"), "historyDivider").visible);
        }

        function test_theKeyboardOpensTheChosenRow() {
            TestSupport.storeHistory([
                JSON.stringify({ odbiorca: "Pierwszy", konto: "11112222", waluta: "EUR", odcinek: "gorny" }),
                JSON.stringify({ odbiorca: "Drugi", konto: "33334444", waluta: "USD", odcinek: "dolny",
                                 tytul1: "Faktura 7" }),
            ]);
            const page = openHistory();
            const list = byName(page, "historyList");
            list.forceActiveFocus();
            compare(list.currentIndex, 0);
            keyClick(Qt.Key_Down);
            compare(list.currentIndex, 1);
            keyClick(Qt.Key_Return);

            tryVerify(() => !app.stack.busy && app.stack.currentItem.objectName === "previewPage");
            const s = TransferForm.state;
            compare([s.odbiorca, s.waluta, s.odcinek, s.tytul1], ["Drugi", "USD", Odcinek.Dolny, "Faktura 7"]);
        }

        function test_aThousandEntriesAreBuiltOnlyAsTheyScrollIntoView() {
            const texts = [];
            for (let i = 0; i < 1000; ++i)
                texts.push("2026-01-01 10:00|Odbiorca " + i + "|PL000000000000000000000" + (1000 + i) + "|" + i + ",00");
            TestSupport.storeHistory(texts);
            const page = openHistory();
            const list = byName(page, "historyList");
            compare(list.count, 1000);
            verify(visibleRows(list) < 40, "rows built: " + visibleRows(list));

            list.positionViewAtEnd();
            const last = byName(page, "historyRow999");
            compare(rowText(last, "rowOdbiorca"), "Odbiorca 999");
            compare(rowText(last, "rowSuffix"), "…1999");
            verify(visibleRows(list) < 40, "rows built: " + visibleRows(list));

            tap(last);
            tryVerify(() => TransferForm.state.odbiorca === "Odbiorca 999");
        }

        function test_followsTheHistoryWhileOpen() {
            const page = openHistory();
            verify(byName(page, "historyEmpty").visible);
            TestSupport.storeHistory(["2024-03-01 12:00|Nowy wpis|12345678|5,00"]);
            tryVerify(() => !byName(page, "historyEmpty").visible);
            compare(rowText(byName(page, "historyRow0"), "rowOdbiorca"), "Nowy wpis");
        }
    }
}
