// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Layouts
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Transfer

// The payment code of the transfer on screen, to pay from a phone without printing: the same
// code the page carries below the stubs, with what it carries, and a line when the printed page
// will not carry it; or the one line saying why the transfer cannot have one.
GlassCard {
    id: card
    objectName: "paymentQrCard"

    required property PreviewController preview
    readonly property bool hasCode: preview.qrPayload !== ""

    ColumnLayout {
        spacing: 10

        AppText {
            role: "titleLarge"
            text: "Zapłać telefonem"
            Layout.bottomMargin: 2
        }

        // A white square of its own in both looks: a camera needs dark modules on light. At
        // four or more pixels a module the code reads from a phone held at arm's length.
        PaymentQrItem {
            objectName: "paymentQr"
            visible: card.hasCode
            payload: card.preview.qrPayload
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 232
            Layout.preferredHeight: 232
            Accessible.role: Accessible.Graphic
            Accessible.name: "Kod QR płatności"
        }
        AppText {
            visible: card.hasCode
            role: "bodyLarge"
            text: "Zeskanuj kod w aplikacji banku"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Repeater {
            model: card.hasCode ? card.preview.qrLines : []
            delegate: AppText {
                required property string modelData
                objectName: "paymentQrLine"
                role: "bodyMedium"
                text: modelData
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        // The code on screen is not on the printed page: says so, where the code is.
        RowLayout {
            objectName: "paymentQrPrintNote"
            visible: card.hasCode && card.preview.qrPrintNote !== ""
            Layout.fillWidth: true
            spacing: 6
            AppIcon {
                iconName: "info"
                size: 14
                color: Theme.colors.error
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
            }
            AppText {
                objectName: "paymentQrPrintNoteText"
                Layout.fillWidth: true
                role: "bodyMedium"
                color: Theme.colors.error
                wrapMode: Text.Wrap
                text: card.preview.qrPrintNote
            }
        }
        Repeater {
            model: card.hasCode ? card.preview.qrShortenings : []
            delegate: AppText {
                required property string modelData
                objectName: "paymentQrShortening"
                role: "labelSmall"
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        AppText {
            objectName: "paymentQrReason"
            visible: !card.hasCode
            role: "bodyMedium"
            text: card.preview.qrReason
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
