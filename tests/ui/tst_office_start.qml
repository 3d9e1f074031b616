// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

// A run whose store already holds the office look.
Item {
    id: top
    width: 800
    height: 600

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }

    UiTestCase {
        name: "OfficeStart"
        root: top

        function test_startsInTheStoredLookWithALightTitleBar() {
            TestSupport.storeSettings({ "theme_mode": "office", "nazwa": "Biuro rachunkowe" });
            create(appComponent);
            compare(TestSupport.titleBarCalls, [false]);
            verify(!Theme.transitioning, "no dark flash before the stored look");
            verify(!Theme.dark);
            verify(Qt.colorEqual(Theme.colors.background, "#f5f0e8"));
            compare(SettingsState.state.nazwa, "Biuro rachunkowe");
        }
    }
}
