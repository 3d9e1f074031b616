// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// The title row of a form section: a tinted square with the section's icon, the title, and
// whatever the section puts at the right end.
RowLayout {
    id: header
    property string title
    property string iconName
    default property alias trailing: trailingRow.data

    Layout.fillWidth: true
    spacing: 10

    Rectangle {
        width: 28
        height: 28
        radius: 8
        color: Theme.alpha(Theme.colors.accent, 0.15)
        AppIcon {
            anchors.centerIn: parent
            iconName: header.iconName
            size: 16
            color: Theme.colors.accentLight
        }
    }
    Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: header.title
        elide: Text.ElideRight
        font: Theme.fonts.titleMedium
        color: Theme.colors.textPrimary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Row {
        id: trailingRow
        spacing: 4
    }
}
