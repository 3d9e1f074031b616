// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Kwitomat
import Kwitomat.Controls

// The on/off switch of every screen, drawn from the palette rather than the toolkit's greys,
// which vanish on a white card (about 1.9:1): off, a track outlined in textSecondary with a
// knob of the same colour; on, an accent track with a white knob. Every edge and knob stands
// at 3:1 or more against the card in every look (contrast_test).
Switch {
    id: control

    // Material sizes a switch by its text; without one it would be its paddings alone, the
    // track hanging out on both sides over its neighbours and beyond the reach of a click.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitIndicatorWidth + leftPadding + rightPadding)
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: control.toggle()
    Keys.onEnterPressed: control.toggle()

    indicator: Rectangle {
        objectName: "switchTrack"
        implicitWidth: 40
        implicitHeight: 22
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? Theme.colors.accent : "transparent"
        border.width: 2
        border.color: control.checked ? Theme.colors.accent : Theme.colors.textSecondary
        opacity: control.enabled ? 1 : 0.5

        Rectangle {
            objectName: "switchKnob"
            width: 14
            height: 14
            radius: 7
            y: (parent.height - height) / 2
            x: control.checked ? parent.width - width - 4 : 4
            color: control.checked ? "white" : Theme.colors.textSecondary
            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: null

    FocusRing { shown: control.visualFocus; target: control.indicator }
}
