// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.impl
import Kwitomat

// A bundled icon (assets/icons/<name>.svg) tinted with one colour.
IconImage {
    id: icon
    property string iconName
    property int size: 20

    source: iconName ? "qrc:/Kwitomat/icons/" + iconName + ".svg" : ""
    sourceSize.width: size
    sourceSize.height: size
    width: size
    height: size
    color: Theme.colors.textSecondary
}
