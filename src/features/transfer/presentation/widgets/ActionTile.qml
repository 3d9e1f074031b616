// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// An icon and a label on a bordered tile that spans its cell.
AbstractButton {
    id: tile
    property string iconName

    Layout.fillWidth: true
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: tile.clicked()
    Keys.onReturnPressed: tile.clicked()
    Keys.onEnterPressed: tile.clicked()

    background: Rectangle {
        radius: 10
        color: tile.down ? Theme.alpha(Theme.colors.accent, 0.12)
                         : tile.hovered ? Theme.alpha(Theme.colors.accent, 0.06) : "transparent"
        border.width: 1
        border.color: Theme.colors.border
    }
    FocusRing { shown: tile.visualFocus }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                iconName: tile.iconName
                size: 18
                color: Theme.colors.accentLight
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: tile.text
                font: Theme.fonts.inter(12, 500)
                color: Theme.colors.textPrimary
            }
        }
    }
}
