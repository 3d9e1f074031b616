// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// The payment code on the preview: a picture of the window must decode to the code's text in
// both looks, and a transfer that cannot have a code says why instead.
Item {
    id: top
    width: 1000
    height: 700

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }

    UiTestCase {
        name: "PreviewPaymentQr"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            TransferForm.reset();
            SettingsState.tryUpdate({ "theme_mode": "dark" });
            tryVerify(() => Theme.dark && !Theme.transitioning);
        }

        function openPreview(app, fields) {
            TransferForm.reset();
            for (const key in fields) {
                const op = "update" + key.charAt(0).toUpperCase() + key.slice(1);
                TransferForm[op](fields[key]);
            }
            verify(Router.push("/preview"));
            tryVerify(() => !app.stack.busy, 3000);
            const page = app.stack.currentItem;
            compare(page.objectName, "previewPage");
            return page;
        }

        // What a camera pointed at the screen would read.
        function codesOnScreen(app, name) {
            waitForRendering(app);
            const path = TestSupport.homeDir + "/" + name + ".png";
            let saved = null;
            verify(app.grabToImage(result => { saved = result.saveToFile(path); }));
            tryVerify(() => saved !== null, 5000, "no picture of the window");
            verify(saved, "could not save " + path);
            return QrReader.read(path);
        }

        function test_code_on_screen_decodes_in_both_looks() {
            const app = create(appComponent);
            const page = openPreview(app, {
                odbiorca: "Spółdzielnia Mieszkaniowa", odbiorcaCd: "„Łąka” w Łodzi",
                konto: "PL61 1090 1014 0000 0712 1981 2874", waluta: "PLN", kwota: "1600,32",
                tytul1: "Czynsz | marzec 2026", tytul2: "lokal 12", odcinek: Odcinek.Oba });
            const expected = "|PL|61109010140000071219812874|160032|Spółdzielnia Mieszka|"
                           + "Czynsz marzec 2026 lokal 12|||";
            compare(page.preview.qrPayload, expected);
            const code = byName(page, "paymentQr");
            verify(code.visible);
            verify(code.width >= 4 * code.modules, "a module is at least four pixels");
            compare(byName(page, "paymentQrReason").visible, false);
            // The name is cut by the standard's 20 characters, and the card says so.
            const shortened = byName(page, "paymentQrShortening");
            verify(shortened.visible);
            compare(shortened.text, "Nazwa skrócona do 20 znaków w kodzie");

            compare(codesOnScreen(app, "preview-dark"), [expected]);

            SettingsState.tryUpdate({ "theme_mode": "office" });
            tryVerify(() => !Theme.dark && !Theme.transitioning);
            compare(codesOnScreen(app, "preview-office"), [expected]);
        }

        function test_no_code_says_why_data() {
            return [
                { tag: "euro", fields: { konto: "61109010140000071219812874", waluta: "EUR", kwota: "10" },
                  reason: "Kod QR tylko dla przelewów w PLN" },
                { tag: "over 9 999,99", fields: { konto: "61109010140000071219812874", kwota: "10000" },
                  reason: "Kod QR tylko dla kwot do 9 999,99 zł" },
                { tag: "wrong account", fields: { konto: "61109010140000071219812875", kwota: "10" },
                  reason: "Kod QR wymaga poprawnego numeru konta" },
            ];
        }

        function test_no_code_says_why(data) {
            const app = create(appComponent);
            const page = openPreview(app, data.fields);
            const reason = byName(page, "paymentQrReason");
            verify(reason.visible);
            compare(reason.text, data.reason);
            compare(byName(page, "paymentQr").visible, false);
            compare(findChild(page, "paymentQrShortening"), null);
            compare(codesOnScreen(app, "preview-" + data.tag.replace(/\W/g, "")), []);
        }
    }
}
