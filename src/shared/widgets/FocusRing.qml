// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Kwitomat

// Where the keyboard is: a 2-pixel ring in textPrimary, 3 pixels outside the edge of `target`
// (the control itself unless given), drawn while `shown`, usually the control's visualFocus.
// textPrimary stands at 3:1 or more against every surface of every look (contrast_test), and a
// ring outside the control never looks like "selected", which screens show inside it.
//     FocusRing { shown: tile.visualFocus; radius: 13 }
Rectangle {
    property bool shown: false
    property Item target: parent

    objectName: "focusRing"
    visible: shown
    x: target ? target.x - (target === parent ? target.x : 0) - 3 : 0
    y: target ? target.y - (target === parent ? target.y : 0) - 3 : 0
    width: target ? target.width + 6 : 0
    height: target ? target.height + 6 : 0
    radius: 13
    color: "transparent"
    border.width: 2
    border.color: Theme.colors.textPrimary
}
