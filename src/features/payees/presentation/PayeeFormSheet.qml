// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Payees

// The sheet that adds a payee (payee: null) or edits one (payee: as the list gives it). It rises from the
// bottom of the window, as tall as its content allows, and closes on a tap outside, a drag
// down, Escape, or after a successful save. The checks and the stored record are the
// controller's; each opening gets a fresh sheet, so a dismissed one forgets what was typed.
Drawer {
    id: sheet
    objectName: "payeeFormSheet"

    property var payee: null
    readonly property alias controller: form

    edge: Qt.BottomEdge
    modal: true
    interactive: true
    // The drawer spans the window so the dimming does too; the visible sheet is the card, which
    // keeps the fields at a readable width on a wide window.
    width: parent ? parent.width : 640
    height: Math.min(parent ? parent.height : 720,
                     card.implicitHeight + topPadding + bottomPadding)
    padding: 0
    // Fields stay visible above an on-screen keyboard; there is none on a desktop.
    bottomPadding: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable

    PayeeFormController {
        id: form
        objectName: "payeeFormController"
        payeeNotifier: PayeeState
        // Given once, when the sheet is made; a new payee leaves the controller as it starts.
        Component.onCompleted: if (sheet.payee) form.payee = sheet.payee
        onCloseRequested: sheet.close()
        onReplaceChanged: {
            if (form.askingToReplace)
                replaceDialog.open();
            else
                replaceDialog.close();
        }
        notices: Notifications
    }

    background: null

    onOpened: aliasField.forceActiveFocus()

    // One payee of the question, its texts as they are (or would be) stored. The rows are fixed
    // items, not a repeater: the question's payees change while the dialog opens and closes.
    component PayeeValue: ColumnLayout {
        id: payeeValue
        property string label
        property string value
        Layout.fillWidth: true
        spacing: 0
        AppText {
            Layout.fillWidth: true
            role: "labelSmall"
            text: payeeValue.label
        }
        AppText {
            Layout.fillWidth: true
            role: "bodyMedium"
            color: Theme.colors.textPrimary
            wrapMode: Text.WrapAnywhere
            text: payeeValue.value === "" ? "-" : payeeValue.value
        }
    }
    component PayeeColumn: ColumnLayout {
        id: payeeColumn
        property string heading
        property var payee: ({})
        function lines(first: string, second: string): string {
            return first !== "" && second !== "" ? first + "\n" + second : first + second;
        }
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: 4
        Accessible.role: Accessible.Grouping
        Accessible.name: heading

        AppText {
            Layout.fillWidth: true
            role: "titleMedium"
            text: payeeColumn.heading
        }
        PayeeValue { label: "Alias"; value: payeeColumn.payee.alias || "" }
        PayeeValue {
            label: "Nazwa"
            value: payeeColumn.lines(payeeColumn.payee.odbiorca || "",
                                     payeeColumn.payee.odbiorcaCd || "")
        }
        PayeeValue { label: "Konto"; value: payeeColumn.payee.konto || "" }
        PayeeValue { label: "Kwota"; value: payeeColumn.payee.kwota || "" }
        PayeeValue {
            label: "Tytułem"
            value: payeeColumn.lines(payeeColumn.payee.tytul || "",
                                     payeeColumn.payee.tytulCd || "")
        }
        PayeeValue {
            visible: (payeeColumn.payee.nip || "") !== ""
            label: "NIP"
            value: payeeColumn.payee.nip || ""
        }
    }

    // Asked before a new payee (or one renamed) takes the alias of another: "Anuluj" goes back
    // to the sheet with everything typed, "Zastąp" writes over the other payee.
    Dialog {
        id: replaceDialog
        objectName: "replacePayeeDialog"
        parent: sheet.parent
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 560, 560)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: form.replaceQuestion
        onOpened: keepButton.forceActiveFocus()
        onClosed: {
            form.cancelReplace();
            if (sheet.opened)
                aliasField.forceActiveFocus();
        }

        background: Rectangle {
            color: Theme.colors.surface
            radius: 16
            border.width: 1
            border.color: Theme.colors.border
        }
        header: AppText {
            objectName: "replaceQuestion"
            padding: 24
            bottomPadding: 8
            role: "titleLarge"
            wrapMode: Text.Wrap
            text: replaceDialog.title
            Accessible.role: Accessible.Heading
        }
        contentItem: RowLayout {
            spacing: 24
            PayeeColumn {
                objectName: "existingPayeeColumn"
                heading: "Teraz w książce"
                payee: form.existingPayee
            }
            PayeeColumn {
                objectName: "replacingPayeeColumn"
                heading: "Po zastąpieniu"
                payee: form.replacingPayee
            }
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                id: keepButton
                objectName: "keepPayeeButton"
                Layout.bottomMargin: 12
                flat: true
                text: "Anuluj"
                font: Theme.fonts.inter(11, 500)
                Material.foreground: Theme.colors.textSecondary
                Accessible.name: text
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: replaceDialog.close()
            }
            Button {
                objectName: "replacePayeeButton"
                Layout.bottomMargin: 12
                Layout.rightMargin: 16
                flat: true
                text: "Zastąp"
                font: Theme.fonts.inter(11, 500)
                Material.foreground: Theme.colors.error
                Accessible.name: text
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: form.confirmReplace()
            }
        }
    }

    contentItem: Item {
        // Beside the card is outside the sheet: a tap there dismisses it.
        MouseArea {
            anchors.fill: parent
            onClicked: sheet.close()
        }

        Rectangle {
            id: card
            objectName: "sheetBackground"
            width: Math.min(parent.width, 640)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            implicitHeight: content.implicitHeight
            color: Theme.colors.surface
            radius: 16
            // Only the top corners are round: the lower half is covered by a plain box.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }
            // A tap on the card itself is no tap outside.
            MouseArea { anchors.fill: parent }

            Flickable {
                id: content
                objectName: "sheetContent"
                anchors.fill: parent
                implicitHeight: column.implicitHeight
                contentHeight: column.implicitHeight
                contentWidth: width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.Dialog
                Accessible.name: form.title
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    width: content.width
                    spacing: 12

                    // Enter in any field saves, as the button does.
                    Keys.onReturnPressed: form.save()
                    Keys.onEnterPressed: form.save()

                    Rectangle {
                        objectName: "dragHandle"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 10
                        implicitWidth: 36
                        implicitHeight: 4
                        radius: 2
                        color: Theme.colors.textMuted
                    }

                    AppText {
                        objectName: "sheetTitle"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        Layout.topMargin: 4
                        role: "titleLarge"
                        text: form.title
                        Accessible.role: Accessible.Heading
                    }

                    CustomTextField {
                        id: aliasField
                        objectName: "aliasField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Alias"
                        text: form.alias
                        errorText: form.aliasError
                        onEdited: text => form.alias = text
                    }
                    CustomTextField {
                        objectName: "odbiorcaField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Nazwa odbiorcy (linia 1)"
                        text: form.odbiorca
                        onEdited: text => form.odbiorca = text
                    }
                    CustomTextField {
                        objectName: "odbiorcaCdField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Nazwa odbiorcy (linia 2)"
                        text: form.odbiorcaCd
                        onEdited: text => form.odbiorcaCd = text
                    }
                    CustomTextField {
                        objectName: "kontoField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Numer konta (26 cyfr)"
                        keyboard: "number"
                        text: form.konto
                        errorText: form.kontoError
                        onEdited: text => form.konto = text
                    }
                    CustomTextField {
                        objectName: "kwotaField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Kwota (np. 1250,00)"
                        keyboard: "number"
                        text: form.kwota
                        onEdited: text => form.kwota = text
                    }
                    CustomTextField {
                        objectName: "tytulField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Tytułem (linia 1)"
                        text: form.tytul
                        onEdited: text => form.tytul = text
                    }
                    CustomTextField {
                        objectName: "tytulCdField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "Tytułem (linia 2)"
                        text: form.tytulCd
                        onEdited: text => form.tytulCd = text
                    }
                    CustomTextField {
                        objectName: "nipField"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        label: "NIP odbiorcy (opcjonalnie)"
                        keyboard: "number"
                        text: form.nip
                        errorText: form.nipError
                        onEdited: text => form.nip = text
                    }

                    AppButton {
                        objectName: "savePayeeButton"
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        Layout.topMargin: 4
                        Layout.bottomMargin: 20
                        iconName: "save"
                        text: form.buttonText
                        onClicked: form.save()
                    }
                }
            }
        }
    }
}
