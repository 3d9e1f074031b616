// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQml

// One entry of the SideRail.
QtObject {
    // Icon names from assets/icons; selectedIcon falls back to icon.
    property string icon
    property string selectedIcon
    // Shown as the entry's tooltip and read by screen readers.
    property string label
    // The route the entry stands for ("/", "/payees", …).
    property string path
}
