// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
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

    UiTestCase {
        name: "AppShell"
        root: top

        function cleanup() {
            while (Router.pop()) {}
            SettingsState.tryUpdate({ "theme_mode": "dark" });
        }

        function settled(app) {
            tryVerify(() => !app.stack.busy, 2000);
            return app.stack.currentItem;
        }

        function test_startsOnTheFormPageWithTheRail() {
            const app = create(appComponent);
            compare(app.stack.depth, 1);
            const page = settled(app);
            compare(page.objectName, "transferFormPage");
            verify(byName(page, "sideRail").visible);
            compare(byName(page, "headerTitle").text, "Kwitomat");
        }

        function test_pushReplaceAndBack() {
            const app = create(appComponent);
            const cases = [
                { op: () => Router.push("/payees"), depth: 2, top: "payeesPage", title: "Odbiorcy" },
                { op: () => Router.push("/settings"), depth: 3, top: "settingsPage", title: "Ustawienia" },
                { op: () => Router.replace("/preview"), depth: 3, top: "previewPage", title: "Podgląd" },
                { op: () => Router.push("/history"), depth: 4, top: "historyPage", title: "Historia przelewów" },
                { op: () => Router.pop(), depth: 3, top: "previewPage", title: "Podgląd" },
            ];
            for (const c of cases) {
                verify(c.op());
                compare(app.stack.depth, c.depth);
                const page = settled(app);
                compare(page.objectName, c.top);
                compare(byName(page, "topBarTitle").text, c.title);
                compare(Router.depth, c.depth);
            }
            // Unknown paths leave everything as it was.
            verify(!Router.push("/nowhere"));
            verify(!Router.replace("/"  + "x"));
            compare(app.stack.depth, 3);
        }

        function test_backArrowAndItsAccessibleActionPop() {
            const app = create(appComponent);
            Router.push("/payees");
            Router.push("/history");
            let page = settled(app);
            tap(byName(page, "backButton"));
            page = settled(app);
            compare(page.objectName, "payeesPage");
            byName(page, "backButton").Accessible.pressAction();
            page = settled(app);
            compare(page.objectName, "transferFormPage");
            compare(Router.stack, ["/"]);
        }

        function test_railEntriesOpenTheirScreens() {
            const app = create(appComponent);
            const entries = [
                { index: 1, screen: "payeesPage" },
                { index: 2, screen: "historyPage" },
                { index: 3, screen: "settingsPage" },
                { index: 0, screen: "transferFormPage" },
            ];
            for (const e of entries) {
                const form = settled(app);
                const tile = byName(form, "railItem" + e.index);
                tile.Accessible.pressAction();
                compare(settled(app).objectName, e.screen);
                if (e.index !== 0)
                    Router.pop();
            }
            compare(app.stack.depth, 2, "the first entry pushes another form page");
        }

        function test_titleBarFollowsTheLook() {
            const before = TestSupport.titleBarCalls.length;
            const app = create(appComponent);
            compare(TestSupport.titleBarCalls.slice(before), [true]);
            // The title bar is set only when the window attaches and when the look changes, both
            // at once, never later; once the window has drawn a frame every event queued at
            // start-up has been delivered, so a second call would have come by now.
            waitForRendering(app);
            compare(TestSupport.titleBarCalls.slice(before), [true], "no second call at start");

            SettingsState.tryUpdate({ "theme_mode": "office" });
            compare(TestSupport.titleBarCalls.slice(before), [true, false]);
            compare(AppThemeMode.key, "office");
            tryVerify(() => !Theme.transitioning && !Theme.dark, 2000);
            verify(Qt.colorEqual(Theme.colors.surface, "#ffffff"));

            SettingsState.tryUpdate({ "nazwa": "Jan" });
            SettingsState.tryUpdate({ "theme_mode": "dark" });
            compare(TestSupport.titleBarCalls.slice(before), [true, false, true]);
        }
    }
}
