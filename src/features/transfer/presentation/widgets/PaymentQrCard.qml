import QtQuick
import QtQuick.Layouts
import Kwitomat

// The payment code of the transfer on screen, to pay from a phone without printing: the same
// code the page carries below the stubs, with what it carries; or the one line saying why the
// transfer cannot have one.
GlassCard {
    id: card
    objectName: "paymentQrCard"

    required property PreviewPresenter presenter
    readonly property bool hasCode: presenter.qrPayload !== ""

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
            payload: card.presenter.qrPayload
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
            model: card.hasCode ? card.presenter.qrLines : []
            delegate: AppText {
                required property string modelData
                objectName: "paymentQrLine"
                role: "bodyMedium"
                text: modelData
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        AppText {
            objectName: "paymentQrReason"
            visible: !card.hasCode
            role: "bodyMedium"
            text: card.presenter.qrReason
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
