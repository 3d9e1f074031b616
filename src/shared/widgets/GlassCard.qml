pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Kwitomat

// A card of radius 16. In the dark look it is frosted glass: what lies behind it (the page's
// glassBackdrop) blurred with a Gaussian of deviation 12, a translucent gradient fill, a faint
// outline and an accent shadow, all clipped to the card. In the light look it is a flat white
// box with two soft black shadows. padding (and left/top/right/bottomPadding) is the inset of
// the content, 16 by default.
Pane {
    id: card
    objectName: "glassCard"

    readonly property bool glass: Theme.colors.glassEffect
    readonly property real radius: 16
    // The item whose picture is blurred; found on the enclosing page unless set.
    property Item backdrop: _findBackdrop()

    function _findBackdrop() {
        for (let p = card.parent; p; p = p.parent) {
            if (p.glassBackdrop !== undefined && p.glassBackdrop !== null)
                return p.glassBackdrop;
        }
        return null;
    }

    padding: 16

    // A single content item is as wide as the card allows.
    readonly property Item _onlyChild: contentChildren.length === 1 ? contentChildren[0] : null
    Binding {
        target: card._onlyChild
        property: "width"
        value: card.availableWidth
        when: card._onlyChild !== null
    }

    background: Item {
        // Light look: two black shadows beneath a flat box.
        RectangularGlow {
            objectName: "flatShadowWide"
            visible: !card.glass
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            glowRadius: 4
            cornerRadius: card.radius + glowRadius
            color: "#0A000000"
        }
        RectangularGlow {
            objectName: "flatShadowNear"
            visible: !card.glass
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            glowRadius: 2
            cornerRadius: card.radius + glowRadius
            color: "#05000000"
        }
        Rectangle {
            objectName: "flatBox"
            visible: !card.glass
            anchors.fill: parent
            radius: card.radius
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.colors.border
        }

        // Dark look: everything below is drawn into one layer masked by the rounded outline.
        Item {
            id: glassLayer
            objectName: "glassLayer"
            visible: card.glass
            anchors.fill: parent
            layer.enabled: card.glass
            layer.effect: OpacityMask {
                maskSource: Rectangle {
                    width: glassLayer.width
                    height: glassLayer.height
                    radius: card.radius
                }
            }

            ShaderEffectSource {
                id: behind
                anchors.fill: parent
                visible: false
                sourceItem: card.glass ? card.backdrop : null
                live: true
                sourceRect: card._backdropRect
            }
            GaussianBlur {
                objectName: "backdropBlur"
                anchors.fill: parent
                visible: card.backdrop !== null
                source: behind
                deviation: 12
                radius: 24
                samples: 49
            }
            RectangularGlow {
                objectName: "glassShadow"
                anchors.fill: parent
                anchors.topMargin: 2 - 1
                anchors.bottomMargin: -2 - 1
                anchors.leftMargin: -1
                anchors.rightMargin: -1
                glowRadius: 10
                cornerRadius: card.radius + glowRadius
                color: Theme.alpha(Theme.colors.accent, 0.03)
            }
            LinearGradient {
                objectName: "glassFill"
                anchors.fill: parent
                start: Qt.point(0, 0)
                end: Qt.point(width, height)
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.alpha(Theme.colors.surface, 0.7) }
                    GradientStop { position: 1; color: Theme.alpha(Theme.colors.surface, 0.4) }
                }
            }
            Rectangle {
                objectName: "glassOutline"
                anchors.fill: parent
                radius: card.radius
                color: "transparent"
                border.width: 1
                border.color: Theme.alpha(Theme.colors.border, 0.4)
            }
        }
    }

    // Where the card lies on its backdrop, kept current while pages scroll.
    property rect _backdropRect: Qt.rect(0, 0, width, height)
    function _updateBackdropRect() {
        if (!backdrop || !glass)
            return;
        const p = card.mapToItem(backdrop, 0, 0);
        const r = Qt.rect(p.x, p.y, card.width, card.height);
        if (r.x !== _backdropRect.x || r.y !== _backdropRect.y
                || r.width !== _backdropRect.width || r.height !== _backdropRect.height)
            _backdropRect = r;
    }
    Connections {
        target: card.glass ? card.Window.window : null
        function onAfterAnimating() { card._updateBackdropRect() }
    }
    onWidthChanged: _updateBackdropRect()
    onHeightChanged: _updateBackdropRect()
    Component.onCompleted: _updateBackdropRect()
}
