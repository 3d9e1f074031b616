import QtQuick
import QtQuick.Controls
import Kwitomat

AppPage {
    objectName: "historyPage"
    title: "Historia przelewów"
}
