// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer

// "Książeczka wpłat": the transfer on the preview repeated for consecutive months, each slip
// with its title from the pattern. The dialog shows the first titles and what the form's checks
// say; "Generuj książeczkę" makes one PDF of all slips through the preview's run.
Dialog {
    id: dialog
    objectName: "bookletDialog"

    required property PreviewController preview
    readonly property alias controller: booklet

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 520, 520)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: "Książeczka wpłat"
    onOpened: patternField.forceActiveFocus()

    BookletController {
        id: booklet
        objectName: "bookletController"
        preview: dialog.preview
    }

    background: Rectangle {
        color: Theme.colors.surface
        radius: 16
        border.width: 1
        border.color: Theme.colors.border
    }
    header: AppText {
        objectName: "bookletDialogTitle"
        padding: 24
        bottomPadding: 8
        role: "titleLarge"
        text: dialog.title
        Accessible.role: Accessible.Heading
    }

    component FieldLabel: AppText {
        role: "labelLarge"
        Layout.topMargin: 6
    }

    contentItem: ColumnLayout {
        spacing: 6

        FieldLabel { text: "Pierwszy miesiąc" }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            ComboBox {
                id: monthBox
                indicator: ComboArrow { control: monthBox }
                objectName: "bookletMonth"
                Layout.fillWidth: true
                implicitHeight: 44
                model: booklet.monthNames
                currentIndex: booklet.firstMonth - 1
                font: Theme.fonts.inter(13, 400)
                leftPadding: 12
                Accessible.name: "Pierwszy miesiąc"
                onActivated: index => booklet.firstMonth = index + 1

                background: Rectangle {
                    radius: 10
                    color: Theme.colors.inputFill
                    border.width: monthBox.activeFocus ? 1.5 : 1
                    border.color: monthBox.activeFocus ? Theme.colors.accent : Theme.colors.border
                }
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: monthBox.displayText
                    font: monthBox.font
                    color: Theme.colors.textPrimary
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
            SpinBox {
                objectName: "bookletYear"
                from: 2000
                to: 2100
                value: booklet.firstYear
                editable: true
                font: Theme.fonts.inter(13, 400)
                Material.foreground: Theme.colors.textPrimary
                // A year is written without grouping.
                textFromValue: (value, locale) => String(value)
                valueFromText: (text, locale) => parseInt(text)
                Accessible.name: "Rok pierwszego miesiąca"
                onValueModified: booklet.firstYear = value
            }
        }

        FieldLabel { text: "Liczba miesięcy" }
        SpinBox {
            objectName: "bookletCount"
            from: booklet.minCount
            to: booklet.maxCount
            value: booklet.count
            editable: true
            font: Theme.fonts.inter(13, 400)
            Material.foreground: Theme.colors.textPrimary
            Accessible.name: "Liczba miesięcy"
            onValueModified: booklet.count = value
        }

        CustomTextField {
            id: patternField
            objectName: "bookletPattern"
            Layout.topMargin: 10
            label: "Tytuł (wzór)"
            text: booklet.pattern
            hint: "{miesiąc} i {rok} zastąpi nazwa miesiąca i rok"
            onEdited: text => booklet.pattern = text
        }

        FieldLabel { text: "Pierwsze tytuły" }
        Repeater {
            objectName: "bookletTitles"
            model: booklet.previewTitles
            delegate: AppText {
                required property string modelData
                Layout.fillWidth: true
                role: "bodyMedium"
                elide: Text.ElideRight
                text: modelData
            }
        }
        Repeater {
            objectName: "bookletProblems"
            model: booklet.problems
            delegate: AppText {
                required property string modelData
                Layout.fillWidth: true
                role: "bodyMedium"
                wrapMode: Text.Wrap
                color: Theme.colors.error
                text: modelData
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            objectName: "cancelBookletButton"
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
            objectName: "generateBookletButton"
            Layout.bottomMargin: 12
            Layout.rightMargin: 16
            flat: true
            enabled: booklet.canGenerate && !dialog.preview.generating
            text: "Generuj książeczkę"
            font: Theme.fonts.inter(11, 500)
            Material.foreground: Theme.colors.accentLight
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: {
                if (booklet.generate())
                    dialog.close();
            }
        }
    }
}
