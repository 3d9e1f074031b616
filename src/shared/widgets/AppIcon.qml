// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.impl
import Kwitomat

// A bundled icon (assets/icons/<name>.svg) tinted with one colour, drawn by the window's icon
// provider (ui/theme/icon_provider.h) so that no image plug-in is loaded for it.
IconImage {
    id: icon
    property string iconName
    property int size: 20

    source: iconName ? "image://icon/" + iconName : ""
    sourceSize.width: size
    sourceSize.height: size
    width: size
    height: size
    color: Theme.colors.textSecondary
}
