// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// One recent transfer: date, payee and amount on a tile that opens it in the preview, and an
// edit icon beside it that only reloads it into the form.
RowLayout {
    id: row
    property string dateText
    property string odbiorca
    property string kwota

    signal opened()
    signal editRequested()

    Layout.fillWidth: true
    spacing: 4

    AbstractButton {
        id: tile
        objectName: row.objectName + "Tile"
        Layout.fillWidth: true
        implicitHeight: 44
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: row.odbiorca + " " + row.kwota + " " + row.dateText
        Accessible.onPressAction: tile.clicked()
        Keys.onReturnPressed: tile.clicked()
        Keys.onEnterPressed: tile.clicked()
        onClicked: row.opened()

        background: Rectangle {
            radius: 10
            color: tile.down ? Theme.alpha(Theme.colors.accent, 0.12)
                             : tile.hovered ? Theme.alpha(Theme.colors.accent, 0.06)
                                            : Theme.colors.inputFill
            border.width: 1
            border.color: Theme.alpha(Theme.colors.border, 0.6)
        }
        FocusRing { shown: tile.visualFocus }
        contentItem: RowLayout {
            spacing: 10
            Text {
                textFormat: Text.PlainText
                Layout.leftMargin: 12
                Layout.preferredWidth: 72
                text: row.dateText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                font: Theme.fonts.labelSmall
                color: Theme.colors.textMuted
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.odbiorca
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.fonts.inter(13, 500)
                color: Theme.colors.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                Layout.rightMargin: 12
                text: row.kwota
                font: Theme.fonts.inter(13, 600)
                color: Theme.colors.success
            }
        }
    }

    ToolButton {
        id: edit
        objectName: row.objectName + "Edit"
        implicitWidth: 36
        implicitHeight: 36
        padding: 8
        focusPolicy: Qt.StrongFocus
        contentItem: AppIcon { iconName: "edit"; size: 18 }
        AppToolTip { text: "Edytuj w formularzu"; shown: edit.hovered || edit.visualFocus }
        FocusRing { shown: edit.visualFocus; radius: 11 }
        Accessible.name: "Edytuj w formularzu"
        Accessible.onPressAction: edit.clicked()
        Keys.onReturnPressed: edit.clicked()
        Keys.onEnterPressed: edit.clicked()
        onClicked: row.editRequested()
    }
}
