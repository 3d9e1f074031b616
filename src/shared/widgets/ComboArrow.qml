// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The drop-down arrow of a ComboBox, placed where the style puts its own. The style's arrow is a
// picture file, and the first picture file read loads every image plug-in on the machine; this
// one is an icon of the window's (AppIcon).
AppIcon {
    required property ComboBox control

    x: control.mirrored ? control.padding : control.width - width - control.padding
    y: control.topPadding + (control.availableHeight - height) / 2
    iconName: "arrow_drop_down"
    // The style's arrow is as wide, so the text leaves the same room for it.
    width: 40
    height: 24
    sourceSize.width: 40
    sourceSize.height: 24
    color: control.enabled ? control.Material.foreground : control.Material.hintTextColor
}
