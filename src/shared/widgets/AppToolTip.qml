// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Kwitomat

// The one tooltip of every screen, declared inside the control it names:
//     AppToolTip { text: "Usuń"; shown: deleteButton.hovered }
// Placed by the style at its control (above it where there is room, inside the window), and
// gone as soon as `shown` is false, that is when the pointer leaves. Box and text are its own,
// so they move and vanish with it.
ToolTip {
    id: tip
    objectName: "appToolTip"

    property bool shown: false

    visible: shown && text !== ""
    delay: 400
    // Close to the control, not the touch style's 24 pixels away; below it where there is no
    // room above (the popup flips on its own).
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 6
    font: Theme.fonts.inter(12, 400)
    padding: 8
    topPadding: 5
    bottomPadding: 5

    background: Rectangle {
        objectName: "toolTipBox"
        implicitHeight: 28
        radius: 8
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.border
    }
    contentItem: Text {
        objectName: "toolTipText"
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: tip.font
        color: Theme.colors.textPrimary
    }
}
