import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Kwitomat

// Shows the window's notification queue: floating clear of the bottom edge, rounded, on
// `surface` (on `error` for failures). A tap ends it early.
Item {
    id: host
    anchors.fill: parent
    z: 1000

    Item {
        id: toast
        objectName: "notification"
        readonly property bool shown: Notifications.visible
        width: Math.min(host.width - 32, Math.max(240, message.implicitWidth + 32))
        height: message.implicitHeight + 28
        anchors.horizontalCenter: parent.horizontalCenter
        y: host.height - height - 16 + (shown ? 0 : 12)
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        RectangularGlow {
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: -4
            glowRadius: 8
            cornerRadius: 12 + glowRadius
            color: Qt.rgba(0, 0, 0, 0.3)
        }
        Rectangle {
            objectName: "notificationBox"
            anchors.fill: parent
            radius: 12
            color: Notifications.isError ? Theme.colors.error : Theme.colors.surface
            border.width: Notifications.isError ? 0 : 1
            border.color: Theme.colors.border
        }
        Text {
            id: message
            objectName: "notificationText"
            anchors.fill: parent
            anchors.margins: 14
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            verticalAlignment: Text.AlignVCenter
            text: Notifications.text
            wrapMode: Text.Wrap
            font: Theme.fonts.inter(12, 400)
            color: Notifications.isError ? "white" : Theme.colors.textPrimary
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        MouseArea {
            anchors.fill: parent
            enabled: toast.shown
            onClicked: Notifications.dismiss()
        }
    }
}
