import QtQuick
import QtQuick.Controls
import Kwitomat

AppPage {
    objectName: "payeesPage"
    title: "Odbiorcy"
}
