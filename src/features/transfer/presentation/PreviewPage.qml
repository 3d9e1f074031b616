// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer

// "/preview": the page about to be printed, the transfer with the amount in words, the print
// options and the actions: print, the document, a payment booklet of it, or back.
// Everything shown comes from the controller; the page only lays it out.
AppPage {
    id: page
    objectName: "previewPage"
    title: "Podgląd"

    readonly property alias preview: preview
    // The controller's base class is no QML type, so the linter cannot tell it is a QObject.
    PreviewController { // qmllint disable
        id: preview
        transferForm: TransferForm
        settings: SettingsState
        pipeline: PdfPipeline
        printOptions: PrintOptions
        onCloseRequested: Router.pop()
    }
    // Left by the back arrow or anything else that pops it: from that moment a run that is
    // still going treats the page as closed, even while the page slides out.
    property int _depth: 0
    Component.onCompleted: _depth = Router.depth
    Connections {
        target: Router
        function onStackChanged() {
            if (Router.depth < page._depth)
                page.preview.pageRemoved()
        }
    }
    StackView.onRemoved: preview.pageRemoved()

    Shortcut {
        sequence: "Ctrl+S"
        enabled: page.StackView.status === StackView.Active && !page.preview.generating
                 && !bookletDialog.visible
        onActivated: page.preview.generatePdf()
    }
    ScrollFollowsFocus {
        flickable: scroll.contentItem as Flickable
    }

    BookletDialog {
        id: bookletDialog
        preview: page.preview
    }
    // Opens the booklet dialog, for `months` months when given (else as the dialog was left).
    function _showBooklet(months) {
        if (months > 0)
            bookletDialog.controller.count = months;
        bookletDialog.open();
    }

    component PreviewRow: RowLayout {
        id: row
        property string label
        property string value
        // Set when the row's value does not simply fit its cells; says so under the value, with
        // a mark, in the error colour when it cannot be printed at all.
        property string note
        property bool noteIsError: false
        Layout.fillWidth: true
        spacing: 12

        Text {
            textFormat: Text.PlainText
            objectName: "previewLabel"
            text: row.label
            Layout.preferredWidth: 96
            Layout.alignment: Qt.AlignTop
            font: Qt.font({ family: Theme.fonts.bodyMedium.family,
                            pixelSize: Theme.fonts.bodyMedium.pixelSize,
                            weight: Font.Bold })
            color: Theme.colors[Theme.fonts.colorRole("bodyMedium")]
            // Heard with its value, below.
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2
            AppText {
                objectName: "previewValue"
                role: "bodyLarge"
                text: row.value
                Accessible.name: row.label + ": " + text
                Layout.fillWidth: true
                wrapMode: Text.Wrap
            }
            PrintNote {
                visible: row.note !== ""
                text: row.note
                isError: row.noteIsError
                Layout.fillWidth: true
            }
        }
    }

    // The mark and one sentence about a row whose value does not simply fit (the same words
    // the form shows under the field).
    component PrintNote: RowLayout {
        id: printNote
        property string text
        property bool isError: false
        objectName: "printNote"
        spacing: 6
        AppIcon {
            iconName: "info"
            size: 14
            color: printNote.isError ? Theme.colors.error : Theme.colors.textSecondary
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
        }
        Text {
            textFormat: Text.PlainText
            objectName: "printNoteText"
            text: printNote.text
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font: Theme.fonts.inter(12, 400)
            color: printNote.isError ? Theme.colors.error : Theme.colors.textSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // The page as it will be saved and printed, beside the data, as tall as the page allows.
    PagePictureCard {
        id: pictureCard
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        // The card's padding (16) and heading (about 30) around a sheet that fills the height
        // above the actions.
        width: Math.min(page.width * 0.45,
                        (actionArea.y - 32 - 32 - 30) * pictureCard.picture.aspectRatio + 32)
        document: page.preview.page.document
        textLayer: page.preview.page.textLayer
    }

    ScrollView {
        id: scroll
        objectName: "previewScroll"
        anchors.left: pictureCard.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: actionArea.top
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 0

            // The payment code beside the transfer where the page is wide, below it where not.
            GridLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                columns: scroll.availableWidth >= 760 ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                GlassCard {
                    objectName: "previewCard"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop

                    ColumnLayout {
                        width: parent.width
                        spacing: 10

                        AppText {
                            objectName: "previewHeading"
                            role: "titleLarge"
                            text: "Dane przelewu"
                            Layout.bottomMargin: 6
                        }
                        Repeater {
                            model: page.preview.rows
                            delegate: PreviewRow {
                                required property var modelData
                                objectName: "previewRow_" + modelData.label
                                label: modelData.label
                                value: modelData.value
                                note: modelData.note
                                noteIsError: modelData.noteIsError
                            }
                        }
                        // Printed rows the card does not show (second lines, the payer's data).
                        Repeater {
                            model: page.preview.otherPrintNotes
                            delegate: PrintNote {
                                required property string modelData
                                objectName: "otherPrintNote"
                                text: modelData
                                Layout.fillWidth: true
                            }
                        }
                    }
                }
                PaymentQrCard {
                    preview: page.preview
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: parent.columns === 1
                    Layout.preferredWidth: 300
                }
            }

            PrintOptionsCard {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
            }
        }
    }

    // The actions stay in sight below everything else, however far the data is scrolled.
    ColumnLayout {
        id: actionArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 8

        // Why "Drukuj" is off, right above it, while no printer is known.
        RowLayout {
            objectName: "printUnavailable"
            Layout.fillWidth: true
            visible: PrintOptions.unavailableReason !== ""
            spacing: 6
            AppIcon {
                iconName: "info"
                size: 16
                color: Theme.colors.textMuted
                Layout.alignment: Qt.AlignTop
            }
            AppText {
                objectName: "printUnavailableText"
                Layout.fillWidth: true
                role: "bodyMedium"
                wrapMode: Text.Wrap
                text: PrintOptions.unavailableReason
            }
        }

        RowLayout {
            id: actions
            objectName: "previewActions"
            Layout.fillWidth: true
            spacing: 12

            AppButton {
                objectName: "printButton"
                iconName: "print"
                text: page.preview.printCaption
                // Inert while a document is being made or printed, and with no printer to take it;
                // without a printer it also looks it, with the reason above.
                enabled: !page.preview.generating && PrintOptions.selectedIndex >= 0
                opacity: PrintOptions.selectedIndex >= 0 ? 1 : 0.45
                Accessible.description: PrintOptions.unavailableReason
                onClicked: page.preview.printPdf()
            }
            AppButton {
                id: generatePdfButton
                objectName: "generateButton"
                iconName: "pdf"
                AppToolTip { text: "Zapisz PDF w Dokumentach (Ctrl+S)"; shown: generatePdfButton.hovered }
                text: page.preview.generateCaption
                // Inert while a document is being made; a press then does nothing.
                enabled: !page.preview.generating
                onClicked: page.preview.generatePdf()
            }
            AppButton {
                objectName: "bookletButton"
                outlined: true
                iconName: "booklet"
                text: "Książeczka wpłat"
                enabled: !page.preview.generating
                onClicked: page._showBooklet(0)
            }
            AppButton {
                objectName: "cancelButton"
                outlined: true
                iconName: "close"
                text: "Anuluj"
                onClicked: page.preview.close()
            }
        }
    }
}
