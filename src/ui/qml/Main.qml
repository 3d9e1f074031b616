// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Kwitomat
import Kwitomat.App

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Kwitomat"
    width: 1120
    height: 780
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    color: Theme.colors.background
    font: Theme.fonts.bodyLarge

    KwitomatApp {
        anchors.fill: parent
    }
}
