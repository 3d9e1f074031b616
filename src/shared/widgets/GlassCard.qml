// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
// RectangularGlow: the style's copy of Qt5Compat's, the same pixels without that module.
import QtQuick.Controls.Material.impl
import Kwitomat

// A card of radius 16. In the dark look it is glass: a translucent gradient fill over the page,
// a faint outline and an accent shadow, all clipped to the card. In the light looks it is a flat
// box with two soft black shadows. padding (and left/top/right/bottomPadding) is the inset of
// the content, 16 by default.
Pane {
    id: card
    objectName: "glassCard"

    readonly property bool glass: Theme.colors.glassEffect
    readonly property real radius: 16
    padding: 16

    // A single content item is as wide as the card allows.
    readonly property Item _onlyChild: contentChildren.length === 1 ? contentChildren[0] : null
    Binding {
        target: card._onlyChild
        property: "width"
        value: card.availableWidth
        when: card._onlyChild !== null
    }

    // Only the active look's layers exist: a look change swaps them.
    background: Loader {
        objectName: "glassCardBackground"
        sourceComponent: card.glass ? glassLook : flatLook
    }

    // The looks reach the card by its id. A bound component cannot be loaded where the card is
    // used (Qt 6.4), so the linter's warning about that access stays off here.
    // qmllint disable unqualified
    // Light looks: two black shadows beneath a flat box.
    Component {
        id: flatLook
        Item {
            RectangularGlow {
                objectName: "flatShadowWide"
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: -2
                glowRadius: 4
                cornerRadius: card.radius + glowRadius
                color: "#0A000000"
            }
            RectangularGlow {
                objectName: "flatShadowNear"
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: -1
                glowRadius: 2
                cornerRadius: card.radius + glowRadius
                color: "#05000000"
            }
            Rectangle {
                objectName: "flatBox"
                anchors.fill: parent
                radius: card.radius
                color: Theme.colors.surface
                border.width: 1
                border.color: Theme.colors.border
            }
        }
    }

    // Dark look: the page shows through a translucent fill (blurring it first would change
    // nothing, as it is a flat colour or a gentle vertical ramp that a blur gives back unchanged),
    // with an accent glow and an outline, clipped to the rounded card. One shader, built with the
    // program, draws it all.
    Component {
        id: glassLook
        ShaderEffect {
            objectName: "glassLayer"
            readonly property size size: Qt.size(width, height)
            readonly property real radius: card.radius
            readonly property real glowRadius: 10
            readonly property color fillStart: Theme.alpha(Theme.colors.surface, 0.7)
            readonly property color fillEnd: Theme.alpha(Theme.colors.surface, 0.4)
            readonly property color glowColor: Theme.alpha(Theme.colors.accent, 0.03)
            readonly property color outlineColor: Theme.alpha(Theme.colors.border, 0.4)
            fragmentShader: "shaders/glass_card.frag.qsb"
        }
    }
}
