// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Payees

// The payee page's "more" button: export the book to a spreadsheet file, or import payees from
// such a file or from another book file. An import opens its preview; nothing changes before
// the user confirms there.
ToolButton {
    id: root
    objectName: "payeeBookMenuButton"

    readonly property alias exchange: exchange
    readonly property alias importDialog: importDialog
    readonly property alias menu: menu
    // The menu, a file dialog or the preview is up.
    readonly property bool overlayOpen: menu.visible || exportDialog.visible || openDialog.visible
                                        || importDialog.visible

    // Either overlay hands focus back to the page when it closes.
    signal overlayClosed()

    width: 40
    height: 40
    padding: 10
    contentItem: AppIcon { iconName: "more_vert"; size: 20 }
    AppToolTip { text: "Import i eksport"; shown: root.hovered && !menu.visible }
    FocusRing { shown: root.visualFocus; radius: 20 }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: "Import i eksport odbiorców"
    Accessible.onPressAction: clicked()
    onClicked: menu.open()

    PayeeExchangeController {
        id: exchange
        objectName: "payeeExchange"
        payeeNotifier: PayeeState
        notices: Notifications
    }

    Menu {
        id: menu
        objectName: "payeeBookMenu"
        y: root.height
        x: root.width - width
        onClosed: if (!exportDialog.visible && !openDialog.visible) root.overlayClosed()

        background: Rectangle {
            implicitWidth: 260
            radius: 10
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.colors.border
        }

        component BookMenuItem: MenuItem {
            id: item
            property string iconName
            font: Theme.fonts.inter(13, 400)
            Material.foreground: Theme.colors.textPrimary
            contentItem: Row {
                spacing: 12
                leftPadding: 4
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: item.iconName
                    size: 18
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: item.text
                    font: item.font
                    color: Theme.colors.textPrimary
                }
            }
        }

        BookMenuItem {
            objectName: "exportPayeesItem"
            text: "Eksportuj do pliku CSV…"
            iconName: "file_download"
            onTriggered: exportDialog.open()
        }
        BookMenuItem {
            objectName: "importPayeesItem"
            text: "Importuj z pliku CSV lub JSON…"
            iconName: "file_upload"
            onTriggered: openDialog.open()
        }
    }

    FileDialog {
        id: exportDialog
        objectName: "exportPayeesDialog"
        title: "Eksport odbiorców"
        fileMode: FileDialog.SaveFile
        // The confirm button saves; the toolkit's own file dialog would say "Otwórz".
        acceptLabel: "Zapisz"
        currentFolder: exchange.documentsFolder
        selectedFile: exchange.suggestedExportFile
        defaultSuffix: "csv"
        nameFilters: ["Arkusz CSV (*.csv)"]
        onAccepted: exchange.exportTo(selectedFile)
        onVisibleChanged: if (!visible) root.overlayClosed()
    }

    FileDialog {
        id: openDialog
        objectName: "importPayeesDialog"
        title: "Import odbiorców"
        fileMode: FileDialog.OpenFile
        currentFolder: exchange.documentsFolder
        nameFilters: ["Arkusz CSV lub baza odbiorców (*.csv *.json)", "Wszystkie pliki (*)"]
        onAccepted: root.previewImport(selectedFile)
        onVisibleChanged: if (!visible && !importDialog.visible) root.overlayClosed()
    }

    // Plans the import of the file and shows what it would do.
    function previewImport(file) {
        exchange.prepareImport(file);
        importDialog.open();
    }

    PayeeImportDialog {
        id: importDialog
        exchange: exchange
        onClosed: {
            exchange.cancelImport();
            root.overlayClosed();
        }
    }
}
