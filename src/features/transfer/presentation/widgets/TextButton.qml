// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Kwitomat
import Kwitomat.Controls

// A small text button at the right end of a section's title row.
AbstractButton {
    id: button
    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: 28
    leftPadding: 8
    rightPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Rectangle {
        radius: 6
        color: button.down ? Theme.alpha(Theme.colors.accent, 0.15)
                           : button.hovered ? Theme.alpha(Theme.colors.accent, 0.08) : "transparent"
    }
    FocusRing { shown: button.visualFocus; radius: 9 }
    contentItem: Text {
        id: label
        textFormat: Text.PlainText
        text: button.text
        verticalAlignment: Text.AlignVCenter
        font: Theme.fonts.inter(11, 500)
        color: Theme.colors.textSecondary
    }
}
