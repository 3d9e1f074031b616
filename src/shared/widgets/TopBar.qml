// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// The flat top bar of every screen but the form: back arrow, title, optional actions.
Rectangle {
    id: bar
    property string title
    property bool showBackButton: true
    // Items placed at the right end (icon buttons of the screen).
    default property alias actions: actionRow.data

    signal backRequested()

    implicitHeight: 40
    color: Theme.colors.background

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ToolButton {
            id: backButton
            objectName: "backButton"
            visible: bar.showBackButton
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            padding: 10
            contentItem: AppIcon { iconName: "arrow_back"; size: 20 }
            AppToolTip { text: "Wstecz"; shown: backButton.hovered }
            FocusRing { shown: backButton.visualFocus; radius: 20 }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.name: "Wstecz"
            Accessible.onPressAction: clicked()
            onClicked: bar.backRequested()
        }
        Text {
            textFormat: Text.PlainText
            objectName: "topBarTitle"
            text: bar.title
            Layout.leftMargin: bar.showBackButton ? 0 : 16
            Layout.fillWidth: true
            elide: Text.ElideRight
            font: Theme.fonts.titleLarge
            color: Theme.colors.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: actionRow
            Layout.rightMargin: 4
            spacing: 0
        }
    }
}
