// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The yardstick of start-up: what Qt Quick Controls (Material) alone costs for a window of
// Kwitomat's size with four text fields and three buttons. scripts/measure-startup compares the
// application's first frame and memory with this window's.
ApplicationWindow {
    width: 1120
    height: 780
    visible: true
    title: "Minimal"
    Material.theme: Material.Dark

    ColumnLayout {
        anchors.centerIn: parent
        width: 400
        spacing: 12
        TextField { Layout.fillWidth: true; placeholderText: "Odbiorca" }
        TextField { Layout.fillWidth: true; placeholderText: "Konto" }
        TextField { Layout.fillWidth: true; placeholderText: "Kwota" }
        TextField { Layout.fillWidth: true; placeholderText: "Tytuł" }
        RowLayout {
            Layout.fillWidth: true
            Button { text: "Wyczyść" }
            Button { text: "Zapisz" }
            Button { text: "Generuj PDF"; highlighted: true }
        }
    }
}
