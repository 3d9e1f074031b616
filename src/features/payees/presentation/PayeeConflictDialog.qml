// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls

// Asks which version of a payee stays when this window saved it after another window (or
// program) had changed or deleted the same payee: both side by side. "Zapisz moje" writes this
// window's version over the other; "Zostaw tamte", Escape or a tap outside keeps the other's,
// which the book already shows. Nothing is written before the answer.
Dialog {
    id: dialog
    objectName: "payeeConflictDialog"

    readonly property var conflict: PayeeState.conflict
    readonly property var mine: conflict.mine
    readonly property var theirs: conflict.theirs
    readonly property bool pending: conflict.pending
    readonly property bool deletedThere: conflict.deletedThere

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 640, 640)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: pending
    title: "Odbiorca zmieniony w innym oknie"
    onOpened: keepTheirs.forceActiveFocus()
    onClosed: {
        if (dialog.pending)
            PayeeState.resolveConflict(false);
    }

    background: Rectangle {
        color: Theme.colors.surface
        radius: 16
        border.width: 1
        border.color: Theme.colors.border
    }
    header: AppText {
        padding: 24
        bottomPadding: 8
        role: "titleLarge"
        text: dialog.title
        Accessible.role: Accessible.Heading
    }

    component Version: ColumnLayout {
        id: version
        property string heading
        property var payee
        // Shown instead of the payee when it is gone.
        property bool gone: false
        property string missing
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: 2
        AppText {
            Layout.fillWidth: true
            role: "titleMedium"
            text: version.heading
        }
        Repeater {
            model: version.gone
                   ? [version.missing]
                   : [version.payee.odbiorca, version.payee.odbiorcaCd, version.payee.konto,
                      version.payee.kwota, version.payee.tytul, version.payee.tytulCd]
            AppText {
                required property string modelData
                Layout.fillWidth: true
                role: "bodyMedium"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: modelData
                visible: text !== ""
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 12
        AppText {
            Layout.fillWidth: true
            role: "bodyLarge"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: (dialog.deletedThere
                   ? "Odbiorcę " + dialog.mine.alias + " usunięto w innym oknie, zanim zapisano go tutaj."
                   : "Odbiorcę " + dialog.mine.alias + " zmieniono w innym oknie, zanim zapisano go tutaj.")
                  + " Którą wersję zachować?"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 24
            Version {
                objectName: "conflictMine"
                heading: "Twoja wersja"
                payee: dialog.mine
            }
            Version {
                objectName: "conflictTheirs"
                heading: "Wersja z innego okna"
                payee: dialog.theirs
                gone: dialog.deletedThere
                missing: "(usunięty)"
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            id: keepTheirs
            objectName: "conflictKeepTheirs"
            Layout.bottomMargin: 12
            text: "Zostaw tamte"
            flat: true
            font: Theme.fonts.inter(11, 500)
            Material.foreground: Theme.colors.textSecondary
            Accessible.name: text
            Accessible.onPressAction: clicked()
            onClicked: {
                PayeeState.resolveConflict(false);
                dialog.close();
            }
        }
        Button {
            objectName: "conflictKeepMine"
            Layout.bottomMargin: 12
            Layout.rightMargin: 16
            text: "Zapisz moje"
            flat: true
            font: Theme.fonts.inter(11, 500)
            Material.foreground: Theme.colors.accent
            Accessible.name: text
            Accessible.onPressAction: clicked()
            onClicked: {
                const error = PayeeState.resolveConflict(true);
                dialog.close();
                if (error !== "")
                    Notifications.postError("Błąd zapisu: " + error);
            }
        }
    }
}
