// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Payees
import Kwitomat.App
import KwitomatTest

// Texts that come from someone else's file are drawn as they are: markup shows as its
// characters, and an image it points at is never fetched. A local web server stands where the
// image would be fetched from.
Item {
    id: top
    width: 1200
    height: 800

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
    // Fetched on purpose after the screen is up: once the server has seen it, a fetch started
    // by the screen before it would have arrived too.
    Component {
        id: probeComponent
        Image { asynchronous: false; cache: false }
    }
    Component {
        id: metricsComponent
        TextMetrics {}
    }

    UiTestCase {
        id: testCase
        name: "HostileTexts"
        root: top

        property int port: 0

        function initTestCase() {
            port = TestSupport.listenForRequests();
            verify(port > 0, "the local web server listens");
        }

        function cleanup() {
            while (Router.pop()) {}
            const model = createTemporaryObject(modelComponent, testCase);
            const aliases = PayeeState.payees.map(p => p.alias);
            for (const alias of aliases)
                model.remove(alias);
        }

        function imageUrl(name) { return "http://127.0.0.1:" + port + "/" + name; }

        function hostileName() {
            return "<font color='red'>Urząd</font><img src='" + imageUrl("odbiorca.png") + "'>";
        }

        function openPage(route) {
            const app = create(appComponent);
            if (route !== "/")
                Router.push(route);
            tryVerify(() => app.stack.currentItem !== null && !app.stack.busy);
            return app.stack.currentItem;
        }

        // Every visible text item below `item` whose text holds `part`.
        function textsHolding(item, part) {
            const out = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (!child.visible)
                    continue;
                if (child.textFormat !== undefined && typeof child.text === "string"
                        && child.text.indexOf(part) >= 0)
                    out.push(child);
                out.push(...textsHolding(child, part));
            }
            return out;
        }

        // Drawn literally: as wide as its characters, tags included (as rich text the tags
        // take no room at all). The natural width, before eliding or wrapping.
        function verifyLiteral(textItem) {
            const metrics = createTemporaryObject(metricsComponent, testCase,
                                                  { font: textItem.font, text: textItem.text });
            const natural = textItem.implicitWidth - textItem.leftPadding - textItem.rightPadding;
            verify(natural >= metrics.advanceWidth - 2,
                   "\"" + textItem.text + "\" takes " + natural + ", its characters "
                   + metrics.advanceWidth);
        }

        // No request but the probes reached the server while the screen was up.
        function verifyNothingFetched(probeName) {
            const probe = create(probeComponent, { source: imageUrl(probeName) });
            tryVerify(() => TestSupport.requests.some(r => r.indexOf(probeName) >= 0),
                      5000, "the probe reached the server");
            waitForRendering(top);
            compare(TestSupport.requests.filter(r => r.indexOf("/kontrola-") < 0), []);
            probe.destroy();
        }

        function test_payeesPageShowsMarkupAsTyped() {
            const form = createTemporaryObject(controllerComponent, testCase);
            form.alias = "<b>gruby</b>";
            form.odbiorca = hostileName();
            form.kwota = "<s>10,00</s>";
            verify(form.save());

            const page = openPage("/payees");
            tryVerify(() => page.list.count === 1);
            waitForRendering(page);
            const shown = [...textsHolding(page, "<B>GRUBY</B>"), ...textsHolding(page, "<img"),
                           ...textsHolding(page, "<s>10,00</s>")];
            compare(shown.map(t => t.text),
                    ["<B>GRUBY</B>", hostileName(), "<s>10,00</s> PLN"]);
            verifyNothingFetched("kontrola-odbiorcy.png");
            for (const text of shown)
                verifyLiteral(text);
        }

        function test_importPreviewShowsMarkupAsInTheFile() {
            const page = openPage("/payees");
            const file = "obcy.csv";
            verify(TestSupport.writeDocument(file, "alias;odbiorca\r\nOBCY;\"" + hostileName()
                                             + "\"\r\n"));
            page.bookMenu.previewImport("file://" + TestSupport.documentsDir + "/" + file);
            const dialog = page.bookMenu.importDialog;
            tryVerify(() => dialog.opened);
            waitForRendering(dialog.contentItem);
            const shown = textsHolding(dialog.contentItem, "<img");
            verify(shown.length > 0, "the new payee's name is listed");
            verifyNothingFetched("kontrola-importu.png");
            for (const text of shown) {
                verify(text.text.indexOf(hostileName()) >= 0, text.text);
                verifyLiteral(text);
            }
            tap(byName(dialog.footer, "cancelImportButton"));
            tryVerify(() => !dialog.visible);
        }

        function test_formPagePickerListsAliasesAsTyped() {
            const form = createTemporaryObject(controllerComponent, testCase);
            form.alias = "<img src='" + imageUrl("alias.png") + "'>";
            verify(form.save());
            const page = openPage("/");
            const picker = byName(page, "payeePicker");
            picker.popup.open();
            tryVerify(() => picker.popup.opened);
            waitForRendering(picker.popup.contentItem);
            const shown = textsHolding(picker.popup.contentItem, "<IMG");
            compare(shown.length, 1, "the alias is listed once");
            verifyNothingFetched("kontrola-listy.png");
            verifyLiteral(shown[0]);
            picker.popup.close();
        }
    }
}
