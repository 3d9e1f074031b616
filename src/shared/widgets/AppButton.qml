// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// The wide action button, as wide as its parent. Filled (default): accent gradient with an
// accent shadow; disabled it keeps its look but shows no ripple and runs nothing. Outlined:
// accent outline and textPrimary content; disabled it takes the toolkit's disabled look.
// Icon is a name from assets/icons; text is the caption.
Button {
    id: control
    objectName: "appButton"

    property bool outlined: false
    property string iconName
    readonly property color contentColor: outlined
        ? (enabled ? Theme.colors.textPrimary : Material.hintTextColor)
        : "white"
    readonly property real shadowAlpha: Theme.colors.glassEffect ? 0.2 : 0.35

    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    implicitHeight: outlined ? Math.max(44, implicitContentHeight + topPadding + bottomPadding) : 44
    implicitWidth: Math.max(44, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: 20
    rightPadding: 20
    topPadding: outlined ? 12 : 0
    bottomPadding: outlined ? 12 : 0
    hoverEnabled: enabled
    focusPolicy: Qt.StrongFocus

    Accessible.name: text
    Accessible.onPressAction: if (control.enabled) control.clicked()
    // Space presses a button by itself; Enter does the same here, as on every desktop.
    Keys.onReturnPressed: if (control.enabled) control.clicked()
    Keys.onEnterPressed: if (control.enabled) control.clicked()

    FocusRing { shown: control.visualFocus; radius: 15 }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: control.iconName ? 8 : 0
            AppIcon {
                objectName: "appButtonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== ""
                iconName: control.iconName
                size: 16
                color: control.contentColor
            }
            Text {
                textFormat: Text.PlainText
                objectName: "appButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: Theme.fonts.inter(13, 600, 0.3)
                color: control.contentColor
            }
        }
    }

    background: Item {
        implicitHeight: 44

        // Only a filled button has a shadow; an outlined one never builds it. The glow is the
        // style's own (Material.impl), which draws exactly what Qt5Compat's does without
        // loading the run-time shader compiler that module brings along.
        Loader {
            active: !control.outlined
            // Spread -2: the shadow's box is 2 smaller on every side, then moved 2 down.
            x: 2
            y: 2 + 2
            width: parent.width - 4
            height: parent.height - 4
            sourceComponent: RectangularGlow {
                objectName: "appButtonShadow"
                glowRadius: 6
                cornerRadius: 12 + glowRadius
                color: Theme.alpha(Theme.colors.accent, control.shadowAlpha) // qmllint disable unqualified
            }
        }
        Rectangle {
            objectName: "appButtonFill"
            visible: !control.outlined
            anchors.fill: parent
            radius: 12
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.colors.accent }
                GradientStop { position: 1; color: Theme.colors.accentDark }
            }
        }
        Rectangle {
            objectName: "appButtonOutline"
            visible: control.outlined
            anchors.fill: parent
            radius: 12
            color: control.outlined && control.down ? Theme.alpha(Theme.colors.accent, 0.08) : "transparent"
            border.width: 1.5
            border.color: control.enabled ? Theme.colors.accent : Material.hintTextColor
            opacity: control.enabled ? 1 : 0.6
        }
        Ripple {
            anchors.fill: parent
            clipRadius: 12
            clip: true
            visible: control.enabled
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.outlined ? Theme.alpha(Theme.colors.accent, 0.12) : Qt.rgba(1, 1, 1, 0.18)
        }
    }
}
