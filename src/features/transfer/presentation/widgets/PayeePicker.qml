// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kwitomat
import Kwitomat.Controls

// The drop-down "Wybierz z bazy" over the payee aliases; it starts with nothing chosen.
ComboBox {
    id: picker
    property var aliases: []
    // The alias chosen last; the control's own index is moved by every new model.
    property string chosen: ""

    signal picked(string alias)

    model: aliases
    currentIndex: -1
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    displayText: chosen === "" ? "Wybierz z bazy" : chosen
    font: Theme.fonts.inter(13, 400, 0.2)
    Accessible.name: "Wybierz z bazy"
    Accessible.description: chosen
    onActivated: (index) => {
        chosen = aliases[index];
        picked(chosen);
    }
    // A new book is a new list: nothing is chosen in it.
    onAliasesChanged: chosen = ""

    indicator: ComboArrow { control: picker }
    background: Rectangle {
        radius: 10
        color: Theme.colors.inputFill
        border.width: picker.visualFocus || picker.popup.visible ? 1.5 : 1
        border.color: picker.visualFocus || picker.popup.visible ? Theme.colors.accent : Theme.colors.border
    }
    contentItem: Text {
        textFormat: Text.PlainText
        leftPadding: 12
        rightPadding: picker.indicator.width + 8
        verticalAlignment: Text.AlignVCenter
        text: picker.displayText
        elide: Text.ElideRight
        font: picker.font
        color: picker.chosen === "" ? Theme.colors.textMuted : Theme.colors.textPrimary
    }
    delegate: ItemDelegate {
        id: aliasItem
        required property var modelData
        required property int index
        width: picker.width
        text: modelData
        font: picker.font
        highlighted: picker.highlightedIndex === index
        // An alias comes from the book, which may come from anyone: drawn as it is typed.
        contentItem: Text {
            textFormat: Text.PlainText
            text: aliasItem.text
            font: aliasItem.font
            color: aliasItem.Material.foreground
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Accessible.name: text
        Accessible.onPressAction: {
            picker.currentIndex = index;
            picker.activated(index);
            picker.popup.close();
        }
    }
}
