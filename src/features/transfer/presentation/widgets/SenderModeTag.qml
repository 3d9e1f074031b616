// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Kwitomat
import Kwitomat.Controls

// The payer's mode: "Gotówka" (cash deposit) or "Przelew" (from the payer's account).
AbstractButton {
    id: tag
    property bool cash: true

    text: cash ? "Gotówka" : "Przelew"
    implicitHeight: 26
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    leftPadding: 10
    rightPadding: 10
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: tag.clicked()
    Keys.onReturnPressed: tag.clicked()
    Keys.onEnterPressed: tag.clicked()

    background: Rectangle {
        radius: height / 2
        color: Theme.alpha(tag.cash ? Theme.colors.success : Theme.colors.accent,
                           tag.hovered || tag.down ? 0.25 : 0.15)
    }
    FocusRing { shown: tag.visualFocus; radius: tag.height / 2 + 3 }
    contentItem: Row {
        spacing: 6
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconName: tag.cash ? "payments" : "bank"
            size: 14
            color: tag.cash ? Theme.colors.success : Theme.colors.accentLight
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: tag.text
            font: Theme.fonts.inter(12, 600)
            color: tag.cash ? Theme.colors.success : Theme.colors.accentLight
        }
    }
}
