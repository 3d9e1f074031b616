import QtQuick
import QtQuick.Controls
import Kwitomat

AppPage {
    objectName: "settingsPage"
    title: "Ustawienia"
}
