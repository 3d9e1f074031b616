// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Payees

// The payee book: a search field and one tile per payee in the order of the aliases' UTF-16
// code units, or the empty state while the book holds nobody. The page keeps no state of its
// own: the list follows every book the payee holder publishes.
//
// Keyboard: Ctrl+N adds, Ctrl+F searches, arrows pick a tile, Enter edits it, Delete asks to
// delete it; Down in the search field moves into the listView. The "more" button beside the
// plus exports and imports the book.
AppPage {
    id: page
    objectName: "payeesPage"
    title: "Odbiorcy"

    readonly property alias payees: bookModel
    readonly property alias list: listView
    readonly property alias bookMenu: bookMenu

    PayeeListModel {
        id: bookModel
        objectName: "payeeListModel"
        payeeNotifier: PayeeState
        filter: searchInput.text
        notices: Notifications
    }

    topBar.actions: [
        PayeeBookMenu { // qmllint disable
            id: bookMenu
            onOverlayClosed: listView.forceActiveFocus()
        },
        ToolButton { // qmllint disable
            id: addButton
            objectName: "addPayeeButton"
            width: 40
            height: 40
            padding: 10
            contentItem: AppIcon { iconName: "add"; size: 20 }
            AppToolTip { text: "Dodaj odbiorcę (Ctrl+N)"; shown: addButton.hovered }
            FocusRing { shown: addButton.visualFocus; radius: 20 }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.name: "Nowy odbiorca"
            Accessible.onPressAction: clicked()
            onClicked: page._showForm(null)
        }
    ]

    Shortcut {
        sequences: [StandardKey.New] // qmllint disable unqualified
        enabled: page.StackView.status === StackView.Active && !page._anyOverlayOpen
        onActivated: page._showForm(null)
    }
    Shortcut {
        sequences: [StandardKey.Find] // qmllint disable unqualified
        enabled: page.StackView.status === StackView.Active && !page._anyOverlayOpen
                 && !bookModel.bookEmpty
        onActivated: searchInput.forceActiveFocus()
    }

    // The sheet, the confirmation or anything of the import and export is up: the page's
    // shortcuts wait.
    property bool _overlayOpen: false
    readonly property bool _anyOverlayOpen: _overlayOpen || bookMenu.overlayOpen

    // Opens a fresh sheet for the payee (a tile's), or for a new payee when given null.
    function _showForm(payee) {
        // A desktop has no haptic device, so the feedback asked for here is nothing.
        const sheet = sheetComponent.createObject(page, { payee: payee }) as PayeeFormSheet;
        page._overlayOpen = true;
        sheet.open();
        return sheet;
    }

    // Opens the sheet for the stored payee of that alias, as its tile's edit button does (the
    // screenshots take the edit sheet this way); nothing for an alias the book does not hold.
    function _editPayee(alias) {
        const payees = PayeeState.payees;
        for (let i = 0; i < payees.length; ++i) {
            if (payees[i].alias === alias)
                return page._showForm(payees[i]);
        }
        return null;
    }

    function _confirmDelete(alias) {
        confirmDialog.alias = alias;
        confirmDialog.open();
    }

    Component {
        id: sheetComponent
        PayeeFormSheet {
            parent: page.Overlay.overlay
            onClosed: {
                page._overlayOpen = false;
                // A save that met another window's change has the question open above the page
                // by now: the keys stay with it until it is answered.
                if (!PayeeState.conflict.pending)
                    listView.forceActiveFocus();
                destroy();
            }
        }
    }

    Connections {
        target: PayeeState
        function onConflictChanged() {
            if (!PayeeState.conflict.pending && page.StackView.status === StackView.Active)
                listView.forceActiveFocus();
        }
    }

    Dialog {
        id: confirmDialog
        objectName: "deletePayeeDialog"
        property string alias

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 400, 400)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: "Usunąć odbiorcę?"
        onOpened: cancelButton.forceActiveFocus()
        onAboutToShow: page._overlayOpen = true
        onClosed: {
            page._overlayOpen = false;
            listView.forceActiveFocus();
        }

        background: Rectangle {
            color: Theme.colors.surface
            radius: 16
            border.width: 1
            border.color: Theme.colors.border
        }
        header: AppText {
            objectName: "deleteDialogTitle"
            padding: 24
            bottomPadding: 8
            role: "titleLarge"
            text: confirmDialog.title
            Accessible.role: Accessible.Heading
        }
        contentItem: AppText {
            objectName: "deleteDialogText"
            role: "bodyLarge"
            wrapMode: Text.Wrap
            text: bookModel.deleteQuestion(confirmDialog.alias)
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                objectName: "cancelDeleteButton"
                Layout.bottomMargin: 12
                flat: true
                text: "Anuluj"
                font: Theme.fonts.inter(11, 500)
                Accessible.name: text
                Material.foreground: Theme.colors.textSecondary
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: confirmDialog.close()
            }
            Button {
                objectName: "confirmDeleteButton"
                Layout.bottomMargin: 12
                Layout.rightMargin: 16
                flat: true
                text: "Usuń"
                font: Theme.fonts.inter(11, 500)
                Accessible.name: text
                Material.foreground: Theme.colors.error
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    const alias = confirmDialog.alias;
                    // The dialog goes first; the tile leaves when the new book is published.
                    confirmDialog.close();
                    Qt.callLater(() => bookModel.remove(alias));
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !bookModel.bookEmpty

        Rectangle {
            id: searchBox
            objectName: "payeeSearchBox"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 8
            implicitHeight: 40
            radius: 10
            color: Theme.colors.inputFill
            border.width: searchInput.activeFocus ? 1.5 : 1
            border.color: searchInput.activeFocus ? Theme.colors.accent : Theme.colors.border

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 8

                AppIcon {
                    iconName: "search"
                    size: 18
                    color: Theme.colors.textMuted
                }
                TextField {
                    id: searchInput
                    objectName: "payeeSearchField"
                    Layout.fillWidth: true
                    background: null
                    padding: 0
                    verticalAlignment: TextInput.AlignVCenter
                    placeholderText: "Szukaj po aliasie, nazwie lub numerze konta"
                    placeholderTextColor: Theme.colors.textHint
                    font: Theme.fonts.inter(13, 400)
                    color: Theme.colors.textPrimary
                    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
                    selectedTextColor: Theme.colors.textPrimary
                    Accessible.name: "Szukaj odbiorcy"
                    AppToolTip { text: "Szukaj odbiorcy (Ctrl+F)"; shown: searchInput.hovered }
                    Keys.onEscapePressed: event => {
                        if (text !== "") {
                            clear();
                        } else {
                            event.accepted = false;
                        }
                    }
                    Keys.onDownPressed: listView.enterAtTheTop()
                    Keys.onReturnPressed: listView.enterAtTheTop()
                }
                ToolButton {
                    id: clearSearchButton
                    objectName: "clearSearchButton"
                    visible: searchInput.text !== ""
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    padding: 8
                    focusPolicy: Qt.NoFocus
                    contentItem: AppIcon { iconName: "close"; size: 16 }
                    AppToolTip { text: "Wyczyść wyszukiwanie"; shown: clearSearchButton.hovered }
                    Accessible.name: "Wyczyść wyszukiwanie"
                    Accessible.onPressAction: clicked()
                    onClicked: searchInput.clear()
                }
            }
        }

        ListView {
            id: listView
            objectName: "payeeList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: bookModel
            spacing: 8
            topMargin: 8
            bottomMargin: 16
            leftMargin: 16
            rightMargin: 16
            focus: true
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: "Odbiorcy"

            // The tile the keys act on. The view applies a changed book at its next frame, so
            // a key pressed before it (a busy machine) would still find a deleted payee's tile;
            // the pending changes are applied first.
            function pickedTile() {
                forceLayout();
                return currentItem;
            }

            // From the search field the list is entered at its first tile. A search just
            // changed or cleared reaches the view at its next frame, which would move the
            // current tile after the key (A coming back in front of B made B current).
            function enterAtTheTop() {
                forceLayout();
                currentIndex = count > 0 ? 0 : -1;
                forceActiveFocus();
            }

            // The tile's payee and alias are its delegate's own properties, which the linter
            // does not see on the view's current item.
            Keys.onReturnPressed: if (pickedTile()) page._showForm(currentItem.payee) // qmllint disable
            Keys.onEnterPressed: if (pickedTile()) page._showForm(currentItem.payee) // qmllint disable
            Keys.onDeletePressed: if (pickedTile()) page._confirmDelete(currentItem.alias) // qmllint disable
            Keys.onUpPressed: event => {
                if (currentIndex <= 0)
                    searchInput.forceActiveFocus();
                else
                    decrementCurrentIndex();
            }

            delegate: PayeeTile {
                required property int index
                required property var payee

                width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                current: ListView.isCurrentItem && ListView.view.activeFocus
                onEditRequested: {
                    ListView.view.currentIndex = index;
                    page._showForm(payee);
                }
                onDeleteRequested: {
                    ListView.view.currentIndex = index;
                    page._confirmDelete(alias);
                }
            }
        }
    }

    AppText {
        objectName: "noMatchText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: searchBox.y + searchBox.height + 32
        // A book with payees shows no tile only when the search finds nobody.
        visible: !bookModel.bookEmpty && bookModel.count === 0
        role: "bodyMedium"
        text: "Nikt nie pasuje do wyszukiwania"
    }

    Column {
        objectName: "emptyState"
        anchors.centerIn: parent
        spacing: 8
        visible: bookModel.bookEmpty

        AppIcon {
            objectName: "emptyStateIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "people"
            size: 64
            color: Theme.colors.textMuted
        }
        Item { width: 1; height: 4 }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            role: "titleMedium"
            text: "Brak odbiorców"
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            role: "bodyMedium"
            text: "Dodaj pierwszego odbiorcę"
        }
    }
}
