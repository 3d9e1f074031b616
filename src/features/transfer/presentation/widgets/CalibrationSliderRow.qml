// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat

// One calibration value: its label, the shift in millimetres where it is one, and the value
// with one decimal above a continuous slider.
ColumnLayout {
    id: row
    property string label
    property real value
    property real from
    property real to
    property string valueText
    // The value as a distance on paper; empty for values that are not distances.
    property string millimetres
    readonly property alias slider: slider

    signal moved(real value)

    Layout.fillWidth: true
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: row.label
            font: Theme.fonts.bodyMedium
            color: Theme.colors[Theme.fonts.colorRole("bodyMedium")]
        }
        Text {
            textFormat: Text.PlainText
            objectName: row.objectName + "Mm"
            visible: text.length > 0
            text: row.millimetres
            font: Theme.fonts.inter(12, 400)
            color: Theme.colors.textMuted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            textFormat: Text.PlainText
            objectName: row.objectName + "Value"
            text: row.valueText
            font: Theme.fonts.inter(13, 700)
            color: Theme.colors.accent
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Slider {
        id: slider
        objectName: row.objectName + "Slider"
        Layout.fillWidth: true
        from: row.from
        to: row.to
        value: row.value
        // Continuous: any step size would round a drag. The arrow keys still move by 0.1.
        stepSize: 0
        snapMode: Slider.NoSnap
        live: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: row.label
        onMoved: row.moved(value)

        background: Item {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            implicitWidth: 200
            implicitHeight: 4
            width: slider.availableWidth
            height: 4
            Rectangle {
                anchors.fill: parent
                radius: 2
                color: Theme.colors.border
            }
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: Theme.colors.accent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            implicitWidth: 16
            implicitHeight: 16
            radius: 8
            color: Theme.colors.accent
            border.width: slider.visualFocus ? 3 : 0
            border.color: Theme.alpha(Theme.colors.accentLight, 0.6)
        }
    }
}
