import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat

AppPage {
    id: page
    objectName: "previewPage"
    title: "Podgląd"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        GlassCard {
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: 12
                AppText { role: "titleMedium"; text: TransferForm.state.odbiorca || "—" }
                AppText { role: "bodyMedium"; text: TransferForm.state.kwota + " " + TransferForm.state.waluta }
                AppButton {
                    objectName: "generateButton"
                    text: "Generuj PDF"
                    iconName: "pdf"
                }
                AppButton {
                    objectName: "cancelButton"
                    text: "Anuluj"
                    iconName: "close"
                    outlined: true
                    onClicked: Router.pop()
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
