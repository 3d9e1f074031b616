// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kwitomat
import Kwitomat.Controls

// One choice of which stubs to print: a check-mark circle and a label; the selected one is
// tinted with the accent and its label is bold. A radio button to a screen reader, checked
// when selected: a press checks it at once and the record's choice keeps it so (the choice
// of the siblings is exclusive, and a press on the checked one leaves it checked).
T.RadioButton {
    id: option
    property bool selected: false

    checked: selected
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    indicator: null
    Accessible.name: text
    Accessible.onPressAction: option.clicked()
    Keys.onReturnPressed: option.clicked()
    Keys.onEnterPressed: option.clicked()

    background: Rectangle {
        radius: 10
        color: option.selected ? Theme.alpha(Theme.colors.accent, 0.12)
                               : option.hovered ? Theme.alpha(Theme.colors.textMuted, 0.08) : "transparent"
        border.width: 1
        border.color: option.selected ? Theme.colors.accent : Theme.colors.border
    }
    // Focus is a ring outside the tile; "selected" is the accent inside it.
    FocusRing { shown: option.visualFocus }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 6
            AppIcon {
                objectName: option.objectName + "Mark"
                anchors.verticalCenter: parent.verticalCenter
                iconName: option.selected ? "check_circle" : "radio_unchecked"
                size: 18
                color: option.selected ? Theme.colors.accent : Theme.colors.textMuted
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: option.text
                font: Theme.fonts.inter(12, option.selected ? 700 : 400)
                color: Theme.colors.textPrimary
            }
        }
    }
}
