import QtQuick
import QtQuick.Controls
import Kwitomat

// Bottom sheet for adding or editing a payee.
Drawer {
    id: sheet
    objectName: "payeeFormSheet"
    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 400
    height: Math.min(parent ? parent.height * 0.8 : 480, 480)

    background: Rectangle {
        color: Theme.colors.surface
        radius: 16
        // Square bottom corners: the lower half is covered by a plain box.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
}
