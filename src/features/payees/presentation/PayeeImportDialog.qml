// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Payees

// The preview of an import: who is added, whose data would be replaced (now and from the file),
// and every bad row. "Importuj" writes the book once; "Anuluj", Escape or a tap outside leaves
// it untouched. The plan is the controller's; the dialog only lists it.
Dialog {
    id: dialog
    objectName: "payeeImportDialog"

    required property PayeeExchangeController exchange

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 560, 560)
    height: Math.min(parent ? parent.height - 48 : 640, implicitHeight)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Import odbiorców"
    onOpened: (exchange.canConfirm ? confirmButton : cancelButton).forceActiveFocus()

    background: Rectangle {
        color: Theme.colors.surface
        radius: 16
        border.width: 1
        border.color: Theme.colors.border
    }
    header: ColumnLayout {
        spacing: 2
        AppText {
            objectName: "importDialogTitle"
            Layout.topMargin: 24
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            role: "titleLarge"
            text: dialog.title
            Accessible.role: Accessible.Heading
        }
        AppText {
            objectName: "importSource"
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.fillWidth: true
            role: "labelSmall"
            elide: Text.ElideMiddle
            text: dialog.exchange.chosenEncoding === "" ? dialog.exchange.sourceName
                  : dialog.exchange.sourceName + " · kodowanie " + dialog.exchange.chosenEncoding
            textFormat: Text.PlainText
        }
    }

    component SectionTitle: AppText {
        Layout.fillWidth: true
        Layout.topMargin: 12
        role: "titleMedium"
    }
    component PlanRow: ColumnLayout {
        id: planRow
        property string alias
        property string first
        property string second
        Layout.fillWidth: true
        spacing: 2
        AppText {
            Layout.fillWidth: true
            role: "bodyMedium"
            font.weight: Font.DemiBold
            color: Theme.colors.textPrimary
            elide: Text.ElideRight
            text: planRow.alias
        }
        AppText {
            Layout.fillWidth: true
            role: "bodyMedium"
            wrapMode: Text.Wrap
            text: planRow.first
            visible: text !== ""
        }
        AppText {
            Layout.fillWidth: true
            role: "bodyMedium"
            wrapMode: Text.Wrap
            color: Theme.colors.accentLight
            text: planRow.second
            visible: text !== ""
        }
    }

    contentItem: Flickable {
        id: flick
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        contentWidth: width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: flick.width
            spacing: 6

            AppText {
                objectName: "importSummary"
                Layout.fillWidth: true
                role: "bodyLarge"
                wrapMode: Text.Wrap
                text: dialog.exchange.summary
            }

            SectionTitle {
                visible: dialog.exchange.encodingQuestion
                text: "W jakim kodowaniu jest plik?"
            }
            Repeater {
                objectName: "importEncodings"
                model: dialog.exchange.encodingChoices
                delegate: ItemDelegate {
                    id: choice
                    required property var modelData
                    objectName: "encoding_" + choice.modelData.code
                    Layout.fillWidth: true
                    enabled: choice.modelData.readable
                    text: choice.modelData.name + (choice.modelData.likely ? " (najpewniej)" : "")
                    Accessible.name: text
                    Accessible.onPressAction: clicked()
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: dialog.exchange.chooseEncoding(choice.modelData.code)
                    background: Rectangle {
                        radius: 8
                        color: choice.hovered || choice.activeFocus ? Theme.colors.surfaceHigh
                                                                    : "transparent"
                        border.width: 1
                        border.color: choice.activeFocus ? Theme.colors.accentLight
                                                         : Theme.colors.border
                    }
                    contentItem: ColumnLayout {
                        spacing: 2
                        AppText {
                            Layout.fillWidth: true
                            role: "bodyMedium"
                            font.weight: Font.DemiBold
                            color: Theme.colors.textPrimary
                            textFormat: Text.PlainText
                            text: choice.text
                        }
                        AppText {
                            objectName: "encodingPreview"
                            Layout.fillWidth: true
                            role: "bodyMedium"
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: choice.modelData.preview
                        }
                    }
                }
            }

            SectionTitle {
                visible: dialog.exchange.problems.length > 0
                text: "Błędy w pliku"
                color: Theme.colors.error
            }
            Repeater {
                objectName: "importProblems"
                model: dialog.exchange.problems
                delegate: AppText {
                    required property string modelData
                    Layout.fillWidth: true
                    role: "bodyMedium"
                    wrapMode: Text.Wrap
                    color: Theme.colors.error
                    text: modelData
                }
            }

            SectionTitle {
                visible: dialog.exchange.problems.length === 0 && dialog.exchange.replacedRows.length > 0
                text: "Zastąpią obecne dane"
            }
            Repeater {
                objectName: "importReplaced"
                model: dialog.exchange.problems.length === 0 ? dialog.exchange.replacedRows : []
                delegate: PlanRow {
                    required property var modelData
                    alias: modelData.alias
                    first: "Teraz: " + modelData.before
                    second: "Z pliku: " + modelData.after
                }
            }

            SectionTitle {
                visible: dialog.exchange.problems.length === 0 && dialog.exchange.addedRows.length > 0
                text: "Nowi odbiorcy"
            }
            Repeater {
                objectName: "importAdded"
                model: dialog.exchange.problems.length === 0 ? dialog.exchange.addedRows : []
                delegate: PlanRow {
                    required property var modelData
                    alias: modelData.alias
                    first: modelData.details
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            id: cancelButton
            objectName: "cancelImportButton"
            Layout.bottomMargin: 12
            flat: true
            text: "Anuluj"
            font: Theme.fonts.inter(11, 500)
            Material.foreground: Theme.colors.textSecondary
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: dialog.close()
        }
        Button {
            id: confirmButton
            objectName: "confirmImportButton"
            Layout.bottomMargin: 12
            Layout.rightMargin: 16
            flat: true
            enabled: dialog.exchange.canConfirm
            text: "Importuj"
            font: Theme.fonts.inter(11, 500)
            Material.foreground: Theme.colors.accentLight
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: {
                dialog.exchange.confirmImport();
                dialog.close();
            }
        }
    }
}
