// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// The whole road of one transfer through the real screens: typed on the form, previewed,
// generated, saved, handed over and listed among the recent transfers.
Item {
    id: top
    width: 1000
    height: 760

    Component { id: appComponent; KwitomatApp { anchors.fill: parent } }

    UiTestCase {
        name: "TransferToPdf"
        root: top

        property var app: null
        property var page: null

        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
        }

        function reveal(item) {
            const flick = byName(page, "formScroll").contentItem;
            const p = item.mapToItem(flick.contentItem, 0, 0);
            flick.contentY = Math.max(0, Math.min(p.y - 40, flick.contentHeight - flick.height));
            waitForRendering(page);
        }
        function typeInto(name, text) {
            const field = byName(byName(page, name), name + "Input");
            reveal(field);
            mouseClick(field);
            tryVerify(() => field.activeFocus);
            for (const ch of text)
                keyClick(ch);
        }

        function test_typedTransferEndsAsASavedPdfAndARecentRow() {
            app = create(appComponent);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            page = app.stack.currentItem;
            compare(page.objectName, "transferFormPage");
            waitForRendering(page);

            typeInto("odbiorca", "Anna Nowak");
            typeInto("konto", "61109010140000071219812874");
            typeInto("kwota", "12,5");
            typeInto("tytul1", "Faktura 7");
            const formButton = byName(page, "generateButton");
            reveal(formButton);
            compare(formButton.text, "GENERUJ PDF");
            tap(formButton);
            tryCompare(Router, "currentPath", "/preview");
            tryVerify(() => !app.stack.busy);

            const preview = app.stack.currentItem;
            compare(preview.objectName, "previewPage");
            compare(byName(byName(preview, "previewRow_Kwota"), "previewValue").text, "12,50 PLN");
            const generate = byName(preview, "generateButton");
            compare(generate.text, "Generuj PDF");
            tap(generate);

            tryCompare(Router, "currentPath", "/", 15000);
            tryVerify(() => !app.stack.busy);
            compare(TestSupport.handedOff.length, 1);
            const path = TestSupport.handedOff[0];
            const name = path.split("/").pop();
            verify(/^Kwitomat_\d{4}-\d\d-\d\d_\d{4}(_\d+)?\.pdf$/.test(name), name);
            verify(TestSupport.documentsFiles().indexOf(name) >= 0, "the PDF is in the Documents folder");
            waitForNotification("PDF zapisany: " + path);

            const recent = byName(page, "recent0");
            verify(byName(page, "historySection").visible);
            compare(recent.odbiorca, "Anna Nowak");
            compare(recent.kwota, "12,50");
        }
    }
}
