// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Kwitomat

// A section card: surface box with a faint outline, radius 12, and a coloured stripe 4 wide
// along its left edge that always runs the card's full height. Content inset 16.
Pane {
    id: card
    objectName: "accentCard"
    property color stripeColor: Theme.colors.accent

    padding: 16
    leftPadding: 4 + 16

    // A single content item is as wide as the card allows.
    readonly property Item _onlyChild: contentChildren.length === 1 ? contentChildren[0] : null
    Binding {
        target: card._onlyChild
        property: "width"
        value: card.availableWidth
        when: card._onlyChild !== null
    }

    background: Rectangle {
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.alpha(Theme.colors.border, 0.5)

        Item {
            id: stripe
            objectName: "stripe"
            x: 1
            y: 1
            width: 4
            height: parent.height - 2
            clip: true
            // Only the left corners are round: the right half of a rounded box is cut off.
            Rectangle {
                width: 4 + 2 * 11
                height: parent.height
                radius: 11
                color: card.stripeColor
            }
        }
    }
}
