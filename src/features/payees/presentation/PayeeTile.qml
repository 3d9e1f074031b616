// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// One payee of the list: the initial square, alias, name, the usual amount when there is one,
// and the edit and delete buttons. A tap elsewhere on the tile does nothing.
Item {
    id: tile
    objectName: "payeeTile_" + alias

    required property string alias
    required property string odbiorca
    required property string kwota
    required property string initial
    // Drawn with an accent outline while the list has keyboard focus on this tile.
    property bool current: false

    signal editRequested()
    signal deleteRequested()

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    Accessible.role: Accessible.ListItem
    Accessible.name: alias

    GlassCard {
        id: card
        anchors.fill: parent
        padding: 12
        leftPadding: 14
        rightPadding: 6

        RowLayout {
            spacing: 12

            Rectangle {
                objectName: "initialSquare"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignVCenter
                radius: 10
                color: Theme.alpha(Theme.colors.accent, 0.15)

                Text {
                    textFormat: Text.PlainText
                    objectName: "initialText"
                    anchors.centerIn: parent
                    text: tile.initial
                    font: Theme.fonts.inter(16, 700)
                    color: Theme.colors.accent
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2

                AppText {
                    objectName: "aliasText"
                    Layout.fillWidth: true
                    role: "titleMedium"
                    text: tile.alias
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "odbiorcaText"
                    Layout.fillWidth: true
                    role: "bodyMedium"
                    text: tile.odbiorca
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "kwotaText"
                    Layout.fillWidth: true
                    role: "labelSmall"
                    visible: tile.kwota !== ""
                    text: tile.kwota + " PLN"
                    elide: Text.ElideRight
                }
            }

            ToolButton {
                id: editButton
                objectName: "editPayeeButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                padding: 10
                // The list keeps the keyboard: arrows pick a tile, Enter edits and Delete deletes.
                focusPolicy: Qt.NoFocus
                contentItem: AppIcon { iconName: "edit"; size: 20; color: Theme.colors.textSecondary }
                AppToolTip { text: "Edytuj"; shown: editButton.hovered }
                Accessible.name: "Edytuj " + tile.alias
                Accessible.onPressAction: clicked()
                onClicked: tile.editRequested()
            }
            ToolButton {
                id: deleteButton
                objectName: "deletePayeeButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                padding: 10
                focusPolicy: Qt.NoFocus
                contentItem: AppIcon { iconName: "delete"; size: 20; color: Theme.colors.error }
                AppToolTip { text: "Usuń"; shown: deleteButton.hovered }
                Accessible.name: "Usuń " + tile.alias
                Accessible.onPressAction: clicked()
                onClicked: tile.deleteRequested()
            }
        }
    }

    Rectangle {
        objectName: "currentOutline"
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1.5
        border.color: Theme.colors.accent
        visible: tile.current
    }
}
