import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat

// The main screen: the navigation rail at the left and the form column beside it.
Page {
    id: page
    objectName: "transferFormPage"
    property Item glassBackdrop: backdrop

    padding: 0
    background: Rectangle {
        id: backdrop
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.colors.background }
            GradientStop { position: 0.5; color: Theme.colors.surface }
            GradientStop { position: 1; color: Theme.colors.background }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SideRail {
            id: rail
            Layout.fillHeight: true
            selectedIndex: 0
            items: [
                NavItem { icon: "receipt"; label: "Formularz"; path: "/" },
                NavItem { icon: "people"; selectedIcon: "people_filled"; label: "Odbiorcy"; path: "/payees" },
                NavItem { icon: "history"; selectedIcon: "history_filled"; label: "Historia"; path: "/history" },
                NavItem { icon: "tune"; selectedIcon: "settings"; label: "Ustawienia"; path: "/settings" }
            ]
            onSelect: (index, path) => Router.push(path)
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth
                spacing: 16

                // Header: badge, title, thin rule.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 16
                    spacing: 12
                    RowLayout {
                        spacing: 10
                        Rectangle {
                            objectName: "headerBadge"
                            width: 28
                            height: 28
                            radius: 8
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Theme.colors.accent }
                                GradientStop { position: 1; color: Theme.colors.accentDark }
                            }
                            AppIcon { anchors.centerIn: parent; iconName: "bank"; size: 16; color: "white" }
                        }
                        Text {
                            objectName: "headerTitle"
                            text: "Kwitomat"
                            font: Theme.fonts.poppins(18, 700)
                            color: Theme.colors.textPrimary
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.border }
                }
            }
        }
    }
}
