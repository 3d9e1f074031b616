// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer

// "Dane z faktury": what a bill gave, each value with where it came from, and what the readers
// say about it. Nothing reaches the form before "Wypełnij formularz"; Escape, "Anuluj" and a
// press outside forget it. The rules live in InvoiceImportController.
Dialog {
    id: dialog
    objectName: "invoiceImportDialog"

    required property InvoiceImportController importer

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 620, 620)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Dane z faktury"
    Connections {
        target: dialog.importer
        function onFoundChanged() {
            if (dialog.importer.hasFound)
                dialog.open();
            else
                dialog.close();
        }
    }
    // Made by the first bill read: it shows what that reading found.
    Component.onCompleted: if (importer.hasFound) open()
    onOpened: confirmButton.enabled ? confirmButton.forceActiveFocus() : paidSwitch.forceActiveFocus()
    // Closing by any way but the confirmation forgets what was found; the form stays.
    onClosed: if (importer.hasFound) importer.cancel()

    background: Rectangle {
        color: Theme.colors.surface
        radius: 16
        border.width: 1
        border.color: Theme.colors.border
    }
    header: ColumnLayout {
        spacing: 2
        AppText {
            objectName: "invoiceDialogTitle"
            Layout.leftMargin: 24
            Layout.topMargin: 20
            role: "titleLarge"
            text: dialog.title
            Accessible.role: Accessible.Heading
        }
        AppText {
            objectName: "invoiceSource"
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.fillWidth: true
            role: "bodyMedium"
            color: Theme.colors.textSecondary
            elide: Text.ElideMiddle
            text: "Źródło: " + dialog.importer.sourceText
        }
    }

    component SmallButton: Button {
        flat: true
        font: Theme.fonts.inter(11, 500)
        Material.foreground: Theme.colors.textSecondary
        Accessible.name: text
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    contentItem: ScrollView {
        id: scroll
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 10

            // Value, then where it came from, one row each.
            GridLayout {
                objectName: "invoiceValues"
                Layout.fillWidth: true
                columns: 3
                columnSpacing: 14
                rowSpacing: 6
                Repeater {
                    model: dialog.importer.values
                    delegate: AppText {
                        required property var modelData
                        required property int index
                        objectName: "invoiceLabel_" + index
                        Layout.row: index
                        Layout.column: 0
                        Layout.alignment: Qt.AlignTop
                        role: "labelLarge"
                        text: modelData.label
                    }
                }
                Repeater {
                    model: dialog.importer.values
                    delegate: AppText {
                        required property var modelData
                        required property int index
                        objectName: "invoiceValue_" + index
                        Layout.row: index
                        Layout.column: 1
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        role: "bodyMedium"
                        wrapMode: Text.Wrap
                        color: modelData.value === "" ? Theme.colors.textMuted : Theme.colors.textPrimary
                        text: modelData.value === "" ? "—" : modelData.value
                        Accessible.name: modelData.label + ": " + text
                    }
                }
                Repeater {
                    model: dialog.importer.values
                    delegate: AppText {
                        required property var modelData
                        required property int index
                        objectName: "invoiceOrigin_" + index
                        Layout.row: index
                        Layout.column: 2
                        Layout.alignment: Qt.AlignTop
                        Layout.maximumWidth: 170
                        role: "labelSmall"
                        wrapMode: Text.Wrap
                        color: Theme.colors.textMuted
                        text: modelData.source
                    }
                }
            }

            // Several accounts, or a factor's beside the seller's: the user picks.
            ColumnLayout {
                visible: dialog.importer.accounts.length > 1
                Layout.fillWidth: true
                spacing: 4
                AppText { role: "labelLarge"; text: "Rachunek do przelewu" }
                ComboBox {
                    id: accountBox
                    indicator: ComboArrow { control: accountBox }
                    objectName: "invoiceAccount"
                    Layout.fillWidth: true
                    implicitHeight: 44
                    model: dialog.importer.accounts
                    currentIndex: dialog.importer.accountIndex
                    font: Theme.fonts.inter(13, 400)
                    leftPadding: 12
                    Accessible.name: "Rachunek do przelewu"
                    onActivated: index => dialog.importer.accountIndex = index
                    AppToolTip {
                        text: "Faktura podaje kilka rachunków: wybierz ten, na który zapłacić"
                        shown: accountBox.hovered
                    }
                    background: Rectangle {
                        radius: 10
                        color: Theme.colors.inputFill
                        border.width: accountBox.activeFocus ? 1.5 : 1
                        border.color: accountBox.activeFocus ? Theme.colors.accent : Theme.colors.border
                    }
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: accountBox.displayText
                        font: accountBox.font
                        color: Theme.colors.textPrimary
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }

            // What the readers say: a paid invoice, split payment, no Polish account, …
            Repeater {
                objectName: "invoiceNotes"
                model: dialog.importer.notes
                delegate: RowLayout {
                    id: noteRow
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 8
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        iconName: "info"
                        size: 16
                        color: Theme.colors.accentLight
                    }
                    AppText {
                        objectName: "invoiceNote_" + noteRow.index
                        Layout.fillWidth: true
                        role: "bodyMedium"
                        wrapMode: Text.Wrap
                        color: Theme.colors.textPrimary
                        text: noteRow.modelData
                    }
                }
            }

            RowLayout {
                visible: dialog.importer.needsPaidConfirmation
                Layout.fillWidth: true
                spacing: 8
                AppSwitch {
                    id: paidSwitch
                    objectName: "invoicePaidConfirm"
                    checked: dialog.importer.paidConfirmed
                    Accessible.name: paidLabel.text
                    onToggled: dialog.importer.paidConfirmed = checked
                }
                AppText {
                    id: paidLabel
                    Layout.fillWidth: true
                    role: "bodyMedium"
                    wrapMode: Text.Wrap
                    text: "Faktura jest oznaczona jako zapłacona — mimo to wypełnij formularz"
                }
            }

            // "Zapisz odbiorcę" that would change a payee of the book shows the change first.
            ColumnLayout {
                objectName: "invoicePayeeUpdate"
                visible: dialog.importer.askingPayeeUpdate
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    objectName: "invoicePayeeQuestion"
                    Layout.fillWidth: true
                    role: "labelLarge"
                    wrapMode: Text.Wrap
                    text: dialog.importer.payeeUpdateQuestion
                }
                Repeater {
                    model: [
                        { heading: "Teraz w bazie", payee: dialog.importer.payeeBefore },
                        { heading: "Po zapisie", payee: dialog.importer.payeeAfter }
                    ]
                    delegate: AppText {
                        required property var modelData
                        Layout.fillWidth: true
                        role: "bodyMedium"
                        wrapMode: Text.Wrap
                        text: modelData.heading + ": " + [modelData.payee.alias, modelData.payee.odbiorca,
                              modelData.payee.odbiorcaCd, modelData.payee.konto,
                              modelData.payee.nip ? "NIP " + modelData.payee.nip : ""]
                              .filter(part => part).join(" · ")
                    }
                }
                RowLayout {
                    spacing: 8
                    SmallButton {
                        objectName: "invoicePayeeUpdateCancel"
                        text: "Nie zapisuj"
                        onClicked: dialog.importer.cancelPayeeUpdate()
                    }
                    SmallButton {
                        objectName: "invoicePayeeUpdateConfirm"
                        text: "Zapisz zmiany"
                        Material.foreground: Theme.colors.accentLight
                        onClicked: dialog.importer.confirmPayeeUpdate()
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        SmallButton {
            id: savePayeeButton
            objectName: "invoiceSavePayee"
            Layout.leftMargin: 16
            Layout.bottomMargin: 12
            text: "Zapisz odbiorcę"
            enabled: !dialog.importer.askingPayeeUpdate
            AppToolTip {
                text: "Dodaj odbiorcę do bazy albo zaktualizuj tego z tym samym numerem konta"
                shown: savePayeeButton.hovered
            }
            onClicked: dialog.importer.savePayee()
        }
        Item { Layout.fillWidth: true }
        SmallButton {
            objectName: "invoiceCancel"
            Layout.bottomMargin: 12
            text: "Anuluj"
            onClicked: dialog.close()
        }
        SmallButton {
            id: confirmButton
            objectName: "invoiceConfirm"
            Layout.bottomMargin: 12
            Layout.rightMargin: 16
            enabled: dialog.importer.canConfirm
            text: "Wypełnij formularz"
            Material.foreground: Theme.colors.accentLight
            AppToolTip {
                text: "Wpisz te dane do formularza przelewu"
                shown: confirmButton.hovered
            }
            onClicked: dialog.importer.confirm()
        }
    }
}
