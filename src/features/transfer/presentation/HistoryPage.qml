// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer

// "/history": every generated transfer, newest first. A tap (or Enter on the current row)
// loads the entry into the form and replaces this screen with the preview.
AppPage {
    id: page
    objectName: "historyPage"
    title: "Historia przelewów"

    property alias model: historyModel
    property alias list: list

    HistoryListModel {
        id: historyModel
        history: HistoryList
        transferForm: TransferForm
        onOpenRequested: Router.replace("/preview")
    }

    // An unreadable history says why rather than looking empty.
    AppText {
        objectName: "historyEmpty"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: historyModel.count === 0
        role: "bodyLarge"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: HistoryList.readError !== "" ? HistoryList.readError : "Brak historii"
    }

    ListView {
        id: list
        objectName: "historyList"
        // As wide as the settings cards, so name and amount stay close on a wide window.
        width: Math.min(parent.width - 32, 720)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        topMargin: 8
        bottomMargin: 16
        visible: historyModel.count > 0
        model: historyModel
        clip: true
        focus: true
        // Rows are created only as they scroll into view, and recycled.
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        currentIndex: -1
        ScrollBar.vertical: ScrollBar {}
        Keys.onReturnPressed: historyModel.openEntry(currentIndex)
        Keys.onEnterPressed: historyModel.openEntry(currentIndex)
        Keys.onSpacePressed: historyModel.openEntry(currentIndex)
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

        delegate: ItemDelegate {
            id: row
            required property int index
            required property string odbiorca
            required property string date
            required property string kwota
            required property string suffix

            objectName: "historyRow" + index
            width: ListView.view.width
            height: 60
            padding: 0
            leftPadding: 12
            rightPadding: 12
            focusPolicy: Qt.NoFocus
            highlighted: ListView.isCurrentItem && list.activeFocus
            Accessible.role: Accessible.Button
            Accessible.name: odbiorca + ", " + date + ", " + kwota + " " + suffix
            Accessible.onPressAction: historyModel.openEntry(index)
            onClicked: historyModel.openEntry(index)

            background: Rectangle {
                color: row.down ? Theme.alpha(Theme.colors.accent, 0.12)
                     : row.highlighted ? Theme.alpha(Theme.colors.accent, 0.08)
                     : row.hovered ? Theme.alpha(Theme.colors.accent, 0.05) : "transparent"
                // The divider sits between neighbours, not above the first row.
                Rectangle {
                    objectName: "historyDivider"
                    visible: row.index > 0
                    width: parent.width
                    height: 1
                    color: Theme.colors.border
                }
            }

            contentItem: RowLayout {
                spacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "rowOdbiorca"
                        Layout.fillWidth: true
                        role: "bodyLarge"
                        text: row.odbiorca
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "rowData"
                        role: "bodyMedium"
                        text: row.date
                    }
                }
                AppText {
                    objectName: "rowKwota"
                    Layout.leftMargin: 12
                    role: "bodyLarge"
                    text: row.kwota
                }
                AppText {
                    objectName: "rowSuffix"
                    Layout.leftMargin: 16
                    role: "bodyMedium"
                    text: row.suffix
                }
            }
        }
    }
}
