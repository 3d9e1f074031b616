// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer

// The print calibration panel: collapsed at first; opened, five sliders whose every move is
// stored at once, the shifts also in millimetres, a reset to the defaults, and the test page
// (saved, or printed on the printer chosen in the preview) that shows how far the printer is
// off. The values come from the settings on every change, never from the panel.
GlassCard {
    id: section
    objectName: "calibrationSection"

    required property TransferFormController controller
    property bool expanded: false

    Layout.fillWidth: true

    // Its base class is no QML type, so the linter cannot tell it is a QObject.
    TestPageController { // qmllint disable
        id: testPage
        settings: SettingsState
        pipeline: PdfPipeline
        printOptions: PrintOptions
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        AbstractButton {
            id: header
            objectName: "calibrationHeader"
            Layout.fillWidth: true
            implicitHeight: 36
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Kalibracja PDF – pozycje pól"
            Accessible.description: section.expanded ? "zwiń" : "rozwiń"
            Accessible.onPressAction: header.clicked()
            Keys.onReturnPressed: header.clicked()
            Keys.onEnterPressed: header.clicked()
            onClicked: section.expanded = !section.expanded

            background: Rectangle {
                radius: 8
                color: "transparent"
            }
            FocusRing { shown: header.visualFocus; radius: 11 }
            contentItem: RowLayout {
                spacing: 10
                AppIcon { iconName: "tune"; size: 18; color: Theme.colors.accentLight }
                Text {
                    textFormat: Text.PlainText
                    text: "Kalibracja PDF"
                    font: Theme.fonts.bodyLarge
                    color: Theme.colors[Theme.fonts.colorRole("bodyLarge")]
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "pozycje pól"
                    font: Theme.fonts.bodyMedium
                    color: Theme.colors.textMuted
                }
                AppIcon {
                    objectName: "calibrationArrow"
                    iconName: section.expanded ? "expand_less" : "expand_more"
                    size: 20
                }
            }
        }

        Rectangle {
            visible: section.expanded
            Layout.fillWidth: true
            height: 1
            color: Theme.colors.border
        }

        // A fixed number of rows, so a drag keeps its slider while every step republishes.
        Repeater {
            model: section.expanded ? section.controller.calibration : 0
            delegate: CalibrationSliderRow {
                required property int index
                required property string key
                required property real min
                required property real max
                required label
                required value
                required valueText
                required millimetres
                objectName: "calibration_" + key
                from: min
                to: max
                onMoved: (value) => section.controller.calibration.setValue(index, value)
            }
        }

        Flow {
            visible: section.expanded
            Layout.fillWidth: true
            layoutDirection: Qt.RightToLeft
            spacing: 4

            TextButton {
                objectName: "calibrationResetButton"
                text: "Przywróć domyślne"
                onClicked: section.controller.calibration.resetToDefaults()
            }
            TextButton {
                objectName: "testPagePrintButton"
                enabled: !testPage.busy
                text: "Drukuj stronę testową"
                onClicked: testPage.printPage()
            }
            TextButton {
                objectName: "testPageSaveButton"
                enabled: !testPage.busy
                text: "Zapisz stronę testową"
                onClicked: testPage.savePage()
            }
        }
    }
}
