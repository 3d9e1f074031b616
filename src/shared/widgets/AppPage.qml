// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Kwitomat
import Kwitomat.Controls

// A screen with the flat top bar whose back arrow pops it.
Page {
    id: page
    property bool showBackButton: true
    property alias topBar: bar

    padding: 0
    header: TopBar {
        id: bar
        title: page.title
        showBackButton: page.showBackButton
        onBackRequested: Router.pop()
    }
    background: Rectangle {
        id: backdrop
        color: Theme.colors.background
    }
}
