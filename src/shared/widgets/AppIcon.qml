import QtQuick
import QtQuick.Controls.impl
import Kwitomat

// A bundled icon (assets/icons/<name>.svg) tinted with one colour.
IconImage {
    id: icon
    property string name
    property int size: 20

    source: name ? "qrc:/Kwitomat/icons/" + name + ".svg" : ""
    sourceSize: Qt.size(size, size)
    width: size
    height: size
    color: Theme.colors.textSecondary
}
