// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// What "Drukuj" uses, straight to a CUPS printer at 100 %: the printer (the default, or the last
// one picked), the copies, and the text-only switch for pre-printed blanks. Every rule lives in
// PrintOptions.
GlassCard {
    id: card
    objectName: "printOptionsCard"

    // The list is asked for anew on every visit: printers come and go.
    Component.onCompleted: PrintOptions.refresh()

    ColumnLayout {
        width: parent.width
        spacing: 12

        AppText { role: "titleLarge"; text: "Drukowanie" }

        ComboBox {
            id: printerBox
            objectName: "printerBox"
            Layout.fillWidth: true
            implicitHeight: 56
            visible: PrintOptions.printers.length > 0
            model: PrintOptions.printers
            textRole: "description"
            currentIndex: PrintOptions.selectedIndex
            font: Theme.fonts.inter(13, 400, 0.2)
            leftPadding: 12
            topPadding: 24
            bottomPadding: 8
            Accessible.name: "Drukarka"
            indicator: ComboArrow { control: printerBox }
            onActivated: index => {
                PrintOptions.choose(index);
                currentIndex = Qt.binding(() => PrintOptions.selectedIndex);
            }
            background: Rectangle {
                radius: 10
                color: Theme.colors.inputFill
                border.width: printerBox.activeFocus ? 1.5 : 1
                border.color: printerBox.activeFocus ? Theme.colors.accent : Theme.colors.border
                Text {
                    textFormat: Text.PlainText
                    x: 12
                    y: 6
                    text: "Drukarka"
                    font: Theme.fonts.inter(12, 400)
                    color: Theme.colors.textMuted
                }
            }
            contentItem: Text {
                textFormat: Text.PlainText
                leftPadding: 0
                text: printerBox.displayText
                font: printerBox.font
                color: Theme.colors.textPrimary
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            delegate: MenuItem {
                id: printerItem
                required property var modelData
                required property int index
                objectName: "printer_" + modelData.name
                width: ListView.view ? ListView.view.width : implicitWidth
                text: modelData.description + (modelData.isDefault ? " (domyślna)" : "")
                font: Theme.fonts.inter(13, 400)
                highlighted: printerBox.highlightedIndex === index
                Material.foreground: printerBox.currentIndex === index
                                     ? Theme.colors.accentLight : Theme.colors.textPrimary
                // A printer's description is whatever its server says: drawn as it is.
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: printerItem.text
                    font: printerItem.font
                    color: printerItem.Material.foreground
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
            }
            popup.background: Rectangle {
                radius: 10
                color: Theme.colors.surface
                border.width: 1
                border.color: Theme.colors.border
            }
        }

        // Why there is nothing to choose from, while there is nothing.
        Text {
            textFormat: Text.PlainText
            objectName: "printProblem"
            Layout.fillWidth: true
            visible: text.length > 0
            wrapMode: Text.Wrap
            text: PrintOptions.loading && PrintOptions.printers.length === 0
                  ? "Szukanie drukarek…" : PrintOptions.problem
            font: Theme.fonts.bodyMedium
            color: PrintOptions.problem.startsWith("Błąd") && !PrintOptions.loading
                   ? Theme.colors.error : Theme.colors.textMuted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AppText {
                Layout.fillWidth: true
                role: "bodyLarge"
                text: "Liczba kopii"
            }
            SpinBox {
                objectName: "copiesBox"
                from: 1
                to: 99
                value: PrintOptions.copies
                editable: true
                Material.accent: Theme.colors.accent
                Material.foreground: Theme.colors.textPrimary
                Accessible.name: "Liczba kopii"
                onValueModified: PrintOptions.copies = value
            }
        }

        // The whole row toggles the switch, as a list tile does.
        Item {
            objectName: "textOnlyRow"
            Layout.fillWidth: true
            implicitHeight: Math.max(textOnlyTexts.implicitHeight, textOnlySwitch.implicitHeight)

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: PrintOptions.textOnly = !PrintOptions.textOnly
            }
            ColumnLayout {
                id: textOnlyTexts
                anchors.left: parent.left
                anchors.right: textOnlySwitch.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AppText {
                    Layout.fillWidth: true
                    role: "titleMedium"
                    text: "Tylko tekst — na gotowym blankiecie"
                    wrapMode: Text.Wrap
                }
                AppText {
                    Layout.fillWidth: true
                    role: "bodyMedium"
                    text: "Bez obrazu blankietu, znaki w tych samych miejscach"
                    wrapMode: Text.Wrap
                }
            }
            AppSwitch {
                id: textOnlySwitch
                objectName: "textOnlySwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Material.accent: Theme.colors.accent
                Accessible.name: "Tylko tekst — na gotowym blankiecie"
                onToggled: PrintOptions.textOnly = checked
            }
            // A toggle breaks a plain binding; this one keeps the switch on the setting.
            Binding {
                target: textOnlySwitch
                property: "checked"
                value: PrintOptions.textOnly
            }
        }
    }
}
