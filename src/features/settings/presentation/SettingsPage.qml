// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Settings

// "/settings": the look, the payer's data with save and reset, and the About section. The
// fields are edit copies kept by the controller; they reach the store only through "Zapisz".
AppPage {
    id: page
    objectName: "settingsPage"
    title: "Ustawienia"

    property alias controller: controller

    SettingsPageController {
        id: controller
        settings: SettingsState
        notices: Notifications
    }

    // The copies change without the user only when a new settings map is published; a field
    // is rewritten only where it differs, so its cursor and selection survive.
    function _syncField(field, value) {
        if (field.text !== value)
            field.text = value;
    }
    Connections {
        target: controller
        function onNazwaChanged() { page._syncField(nazwaField, controller.nazwa) }
        function onAdresChanged() { page._syncField(adresField, controller.adres) }
        function onKontoChanged() { page._syncField(kontoField, controller.konto) }
    }
    Component.onCompleted: {
        _syncField(nazwaField, controller.nazwa);
        _syncField(adresField, controller.adres);
        _syncField(kontoField, controller.konto);
    }

    Flickable {
        id: scroller
        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: Math.max(16, (scroller.width - width) / 2)
            y: 16
            width: Math.min(scroller.width - 32, 720)
            spacing: 16

            GlassCard {
                objectName: "settingsCard"
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 12

                    AppText { role: "titleLarge"; text: "Wygląd" }

                    ComboBox {
                        id: themeBox
                        indicator: ComboArrow { control: themeBox }
                        objectName: "themeModeBox"
                        Layout.fillWidth: true
                        implicitHeight: 56
                        model: AppThemeMode.modes
                        textRole: "label"
                        valueRole: "key"
                        currentIndex: page._modeIndex(AppThemeMode.key)
                        font: Theme.fonts.inter(13, 400, 0.2)
                        leftPadding: 12
                        topPadding: 24
                        bottomPadding: 8
                        Accessible.name: "Motyw"
                        Accessible.description: displayText

                        onActivated: index => {
                            controller.chooseTheme(model[index].key);
                            // The box shows the mode in force, also when storing it failed.
                            currentIndex = Qt.binding(() => page._modeIndex(AppThemeMode.key));
                        }

                        background: Rectangle {
                            radius: 10
                            color: Theme.colors.inputFill
                            border.width: themeBox.activeFocus ? 1.5 : 1
                            border.color: themeBox.activeFocus ? Theme.colors.accent : Theme.colors.border

                            Text {
                                textFormat: Text.PlainText
                                x: 12
                                y: 6
                                text: "Motyw"
                                font: Theme.fonts.inter(12, 400)
                                color: Theme.colors.textMuted
                            }
                        }
                        contentItem: Text {
                            textFormat: Text.PlainText
                            leftPadding: 0
                            text: themeBox.displayText
                            font: themeBox.font
                            color: Theme.colors.textPrimary
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                        delegate: MenuItem {
                            id: themeItem
                            required property var modelData
                            required property int index
                            objectName: "themeMode_" + modelData.key
                            width: ListView.view ? ListView.view.width : implicitWidth
                            text: modelData.label
                            font: Theme.fonts.inter(13, 400)
                            highlighted: themeBox.highlightedIndex === index
                            contentItem: Text {
                                textFormat: Text.PlainText
                                text: themeItem.text
                                font: themeItem.font
                                color: themeItem.Material.foreground
                                elide: Text.ElideRight
                                verticalAlignment: Text.AlignVCenter
                            }
                            Accessible.name: text
                            Accessible.onPressAction: {
                                themeBox.currentIndex = index;
                                themeBox.activated(index);
                                themeBox.popup.close();
                            }
                            Material.foreground: themeBox.currentIndex === index
                                                 ? Theme.colors.accentLight : Theme.colors.textPrimary
                        }
                        popup.background: Rectangle {
                            radius: 10
                            color: Theme.colors.surface
                            border.width: 1
                            border.color: Theme.colors.border
                        }
                    }

                    AppText {
                        role: "titleLarge"
                        text: "Wydruk"
                        Layout.topMargin: 8
                    }

                    // Acts at once, like the look; what is typed below stays.
                    Item {
                        objectName: "kodQrRow"
                        Layout.fillWidth: true
                        implicitHeight: Math.max(kodQrTexts.implicitHeight, kodQrSwitch.implicitHeight)

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: controller.chooseKodQr(!controller.kodQr)
                        }
                        ColumnLayout {
                            id: kodQrTexts
                            anchors.left: parent.left
                            anchors.right: kodQrSwitch.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            AppText { role: "titleMedium"; text: "Kod QR na wydruku" }
                            AppText {
                                role: "bodyMedium"
                                text: "Pod odcinkami – do zapłaty telefonem"
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                            }
                        }
                        AppSwitch {
                            id: kodQrSwitch
                            objectName: "kodQrSwitch"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            Material.accent: Theme.colors.accent
                            Accessible.name: "Kod QR na wydruku"
                            onToggled: controller.chooseKodQr(checked)
                        }
                        Binding {
                            target: kodQrSwitch
                            property: "checked"
                            value: controller.kodQr
                        }
                    }

                    AppText {
                        role: "titleLarge"
                        text: "Zleceniodawca"
                        Layout.topMargin: 8
                    }

                    // The whole row toggles the switch, as a list tile does.
                    Item {
                        objectName: "wplataRow"
                        Layout.fillWidth: true
                        implicitHeight: Math.max(switchTexts.implicitHeight, wplataSwitch.implicitHeight)

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: controller.wplataGotowkowa = !controller.wplataGotowkowa
                        }
                        ColumnLayout {
                            id: switchTexts
                            anchors.left: parent.left
                            anchors.right: wplataSwitch.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            AppText { role: "titleMedium"; text: "Wpłata gotówkowa" }
                            AppText { role: "bodyMedium"; text: "Bez konta – kwota słownie" }
                        }
                        AppSwitch {
                            id: wplataSwitch
                            objectName: "wplataSwitch"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            Material.accent: Theme.colors.accent
                            Accessible.name: "Wpłata gotówkowa"
                            onToggled: controller.wplataGotowkowa = checked
                        }
                        // A toggle breaks a plain binding; this one keeps the switch on the copy.
                        Binding {
                            target: wplataSwitch
                            property: "checked"
                            value: controller.wplataGotowkowa
                        }
                    }

                    CustomTextField {
                        id: nazwaField
                        objectName: "nazwaField"
                        label: "Nazwa"
                        onEdited: text => controller.nazwa = text
                    }
                    CustomTextField {
                        id: adresField
                        objectName: "adresField"
                        label: "Adres"
                        maxLines: 2
                        onEdited: text => controller.adres = text
                    }
                    CustomTextField {
                        id: kontoField
                        objectName: "kontoField"
                        label: "Nr konta"
                        accessibleName: "Nr konta zleceniodawcy"
                        keyboard: "number"
                        onEdited: text => controller.konto = text
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 12

                        AppButton {
                            objectName: "saveButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: "Zapisz"
                            iconName: "save"
                            onClicked: controller.save()
                        }
                        AppButton {
                            objectName: "resetButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            outlined: true
                            text: "Reset danych"
                            iconName: "delete_forever"
                            onClicked: resetDialog.open()
                        }
                    }
                }
            }

            GlassCard {
                objectName: "aboutCard"
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 8

                    AppText { role: "titleLarge"; text: "O programie" }

                    Repeater {
                        model: controller.aboutRows
                        delegate: RowLayout {
                            id: aboutRow
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 0

                            Text {
                                textFormat: Text.PlainText
                                Layout.preferredWidth: 60
                                text: aboutRow.modelData.label
                                font: Theme.fonts.inter(13, 400)
                                color: page.Material.foreground
                                opacity: 0.6
                                // Heard on its own too: a reader that reads the value's text
                                // rather than its name still hears the label first.
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Text {
                                textFormat: Text.PlainText
                                visible: !aboutRow.modelData.isEmail
                                Layout.fillWidth: true
                                Layout.maximumWidth: aboutRow.width - 60
                                text: aboutRow.modelData.value
                                elide: Text.ElideRight
                                font.family: Theme.fonts.interFamily
                                font.pixelSize: 13
                                color: page.Material.foreground
                                Accessible.role: Accessible.StaticText
                                Accessible.name: aboutRow.modelData.label + ": " + text
                            }
                            Text {
                                id: valueText
                                textFormat: Text.PlainText
                                visible: aboutRow.modelData.isEmail
                                objectName: aboutRow.modelData.isEmail ? "emailValue" : ""
                                // Only the address itself reacts to a tap, not the space after it.
                                Layout.maximumWidth: aboutRow.width - 60
                                text: aboutRow.modelData.value
                                elide: Text.ElideRight
                                font.family: Theme.fonts.interFamily
                                font.pixelSize: 13
                                font.underline: true
                                color: Theme.colors.accent
                                activeFocusOnTab: aboutRow.modelData.isEmail
                                Accessible.role: Accessible.Link
                                Accessible.name: aboutRow.modelData.label + ": " + text
                                Accessible.onPressAction: controller.copyEmail()
                                Keys.onReturnPressed: controller.copyEmail()
                                Keys.onEnterPressed: controller.copyEmail()
                                Keys.onSpacePressed: controller.copyEmail()

                                Rectangle {
                                    visible: valueText.activeFocus
                                    anchors.fill: parent
                                    anchors.margins: -2
                                    radius: 4
                                    color: "transparent"
                                    border.width: 1
                                    border.color: Theme.colors.accent
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: controller.copyEmail()
                                }
                            }
                        }
                    }

                    Text {
                        textFormat: Text.PlainText
                        Layout.topMargin: 4
                        Layout.fillWidth: true
                        text: "Kliknij email aby wysłać wiadomość."
                        wrapMode: Text.Wrap
                        font.family: Theme.fonts.interFamily
                        font.pixelSize: 12
                        color: page.Material.foreground
                        opacity: 0.6
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    function _modeIndex(key) {
        const modes = AppThemeMode.modes;
        for (let i = 0; i < modes.length; ++i) {
            if (modes[i].key === key)
                return i;
        }
        return 0;
    }

    Dialog {
        id: resetDialog
        objectName: "resetDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        modal: true
        title: "Reset danych"
        font: Theme.fonts.bodyLarge

        background: Rectangle {
            color: Theme.colors.surface
            radius: 16
            border.width: 1
            border.color: Theme.colors.border
        }
        header: AppText {
            objectName: "resetDialogTitle"
            padding: 24
            bottomPadding: 8
            role: "titleLarge"
            text: resetDialog.title
            Accessible.role: Accessible.Heading
        }

        // Only "Usuń" deletes; "Anuluj", Escape and a click outside all leave the data alone.
        onAccepted: controller.resetAllData()

        contentItem: Text {
            textFormat: Text.PlainText
            text: "Usunąć wszystkie zapisane dane (ustawienia, historię przelewów)?"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            wrapMode: Text.Wrap
            font: Theme.fonts.bodyLarge
            color: Theme.colors.textPrimary
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                objectName: "resetCancel"
                Layout.bottomMargin: 12
                text: "Anuluj"
                flat: true
                font: Theme.fonts.inter(11, 500)
                Material.foreground: Theme.colors.textSecondary
                Accessible.name: text
                Accessible.onPressAction: resetDialog.reject()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: resetDialog.reject()
            }
            Button {
                objectName: "resetConfirm"
                Layout.bottomMargin: 12
                Layout.rightMargin: 16
                text: "Usuń"
                flat: true
                font: Theme.fonts.inter(11, 500)
                Material.foreground: Theme.colors.error
                Accessible.name: text
                Accessible.onPressAction: resetDialog.accept()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: resetDialog.accept()
            }
        }
    }
}
