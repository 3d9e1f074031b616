// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// A book left by an earlier run, read at start: the order of the tiles and what each shows.
Item {
    id: top
    width: 1000
    height: 700

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }

    UiTestCase {
        name: "PayeeBookOrder"
        root: top

        function initTestCase() {
            // Written before anything asks for the book, so the first load reads it.
            verify(TestSupport.writeDocument("baza_adresowa.json", JSON.stringify({
                "Z": { "odbiorca": "Zakład", "kwota": "" },
                "Ł": { "odbiorca": "Łączność", "kwota": "1250,00" },
                "A": { "odbiorca": "Apteka" },
                "": { "odbiorca": "Bez aliasu" },
                "10": { "odbiorca": "Dziesiątka" }
            })));
        }

        function cleanup() { while (Router.pop()) {} }

        function openPage() {
            const app = create(appComponent);
            Router.push("/payees");
            tryVerify(() => !app.stack.busy);
            const page = app.stack.currentItem;
            tryVerify(() => page.list.count === 5);
            return page;
        }

        function tiles(page) {
            const out = [];
            for (let i = 0; i < page.list.count; ++i)
                out.push(page.list.itemAtIndex(i));
            return out;
        }

        function test_tilesFollowTheCodeUnitOrderOfTheAliases() {
            const page = openPage();
            const shown = tiles(page);
            compare(shown.map(t => t.alias), ["", "10", "A", "Z", "Ł"]);
            for (let i = 1; i < shown.length; ++i)
                verify(shown[i].y > shown[i - 1].y, "tile " + i + " is below the one before");
            verify(!byName(page, "emptyState").visible);
            verify(byName(page, "payeeSearchBox").visible);
        }

        function test_anAmountAddsAThirdLine() {
            const page = openPage();
            const withAmount = byName(page, "payeeTile_Ł");
            const without = byName(page, "payeeTile_A");
            compare(byName(withAmount, "kwotaText").text, "1250,00 PLN");
            verify(byName(withAmount, "kwotaText").visible);
            verify(!byName(without, "kwotaText").visible);
            compare(byName(withAmount, "odbiorcaText").text, "Łączność");
            verify(withAmount.height > without.height, "three lines are taller than two");
            compare(byName(withAmount, "initialText").text, "Ł");
        }

        function test_anEmptyAliasDrawsAnEmptyInitialSquare() {
            const page = openPage();
            const tile = byName(page, "payeeTile_");
            compare(byName(tile, "initialText").text, "");
            verify(byName(tile, "initialSquare").visible);
            compare(byName(tile, "odbiorcaText").text, "Bez aliasu");
        }
    }
}
