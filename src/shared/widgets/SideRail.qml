// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kwitomat
import Kwitomat.Controls

// The navigation rail at the left edge: logo, divider, one tile per NavItem. A tap runs
// select(index, path); the rail never moves its own highlight, which follows selectedIndex.
Rectangle {
    id: rail
    objectName: "sideRail"

    property list<NavItem> items
    property int selectedIndex: 0

    signal select(int index, string path)

    implicitWidth: 56
    width: 56
    color: Theme.colors.surface

    Rectangle {
        objectName: "railEdge"
        anchors.right: parent.right
        width: 0.5
        height: parent.height
        color: Theme.colors.border
    }

    Column {
        width: 56

        Item { width: 1; height: 16 }
        Rectangle {
            objectName: "railLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 36
            radius: 10
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.colors.accent }
                GradientStop { position: 1; color: Theme.colors.accentDark }
            }
            AppIcon {
                anchors.centerIn: parent
                iconName: "bank"
                size: 20
                color: "white"
            }
            Accessible.role: Accessible.Graphic
            Accessible.name: "Kwitomat"
        }
        Item { width: 1; height: 16 }
        Rectangle {
            objectName: "railDivider"
            x: 12
            width: 56 - 24
            height: 1
            color: Theme.colors.border
        }
        Column {
            topPadding: 8
            bottomPadding: 8
            width: 56

            Repeater {
                model: rail.items
                delegate: AbstractButton {
                    id: tile
                    required property int index
                    required property NavItem modelData
                    readonly property bool selected: index === rail.selectedIndex
                    readonly property int iconSize: selected ? 22 : 20

                    objectName: "railItem" + index
                    width: 56
                    height: 2 + 8 + iconSize + 8 + 2
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.onPressAction: tile.clicked()

                    AppToolTip { text: tile.modelData.label; shown: tile.hovered }

                    onClicked: rail.select(index, modelData.path)

                    background: Rectangle {
                        objectName: "railTile"
                        x: 6
                        y: 2
                        width: 56 - 12
                        height: tile.height - 4
                        radius: 10
                        color: tile.selected ? Theme.alpha(Theme.colors.accent, 0.15)
                                             : tile.hovered ? Theme.alpha(Theme.colors.textMuted, 0.12)
                                                            : "transparent"
                    }
                    FocusRing { shown: tile.visualFocus; target: tile.background }
                    contentItem: Item {
                        AppIcon {
                            objectName: "railIcon"
                            anchors.centerIn: parent
                            iconName: tile.selected && tile.modelData.selectedIcon
                                  ? tile.modelData.selectedIcon : tile.modelData.icon
                            size: tile.iconSize
                            color: tile.selected ? Theme.colors.accentLight : Theme.colors.textMuted
                        }
                    }
                }
            }
        }
    }
}
