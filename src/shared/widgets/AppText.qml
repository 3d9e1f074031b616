// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Kwitomat

// Text in one of the theme's six roles: titleLarge, titleMedium, bodyLarge, bodyMedium,
// labelLarge, labelSmall. The role decides typeface, size, weight and colour.
Text {
    textFormat: Text.PlainText
    property string role: "bodyLarge"

    font: Theme.fonts[role]
    color: Theme.colors[Theme.fonts.colorRole(role)]
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
