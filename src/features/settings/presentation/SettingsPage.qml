import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kwitomat

AppPage {
    id: page
    objectName: "settingsPage"
    title: "Ustawienia"

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 16

            AccentCard {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 0
                stripeColor: Theme.colors.secondary

                ColumnLayout {
                    spacing: 12
                    AppText { role: "titleMedium"; text: "Zleceniodawca" }
                    CustomTextField {
                        objectName: "nazwaField"
                        label: "Nazwa"
                        text: SettingsState.state.nazwa || ""
                        onEdited: text => SettingsState.tryUpdate({ "nazwa": text })
                    }
                    CustomTextField {
                        objectName: "adresField"
                        label: "Adres"
                        maxLines: 2
                        text: SettingsState.state.adres || ""
                        onEdited: text => SettingsState.tryUpdate({ "adres": text })
                    }
                }
            }
        }
    }
}
