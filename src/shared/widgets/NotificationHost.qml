// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
// RectangularGlow: the style's copy of Qt5Compat's, the same pixels without that module.
import QtQuick.Controls.Material.impl
import Kwitomat

// Shows the window's notification queue: floating clear of the bottom edge, rounded, on
// `surface` (on `error` for failures), never over the button that asked for it. A tap ends it
// early.
Item {
    id: host
    anchors.fill: parent
    z: 1000
    onHeightChanged: toast.place()

    // Where the notification rests: at the bottom, unless it would cover the item that asked for
    // it or the focused control (the field a failed check has just focused); then right above
    // that item, at the top, or right below it, whichever covers neither.
    function _restY(toastHeight, keepClear, focused) {
        const bottom = host.height - toastHeight - 16;
        const avoid = [];
        if (keepClear && keepClear.visible)
            avoid.push(keepClear.mapToItem(host, 0, 0, keepClear.width, keepClear.height));
        // A focused text field is kept clear with the message under it (CustomTextField).
        let field = focused;
        for (let up = 0; field && up < 5 && field.fullHeight === undefined; ++up)
            field = field.parent;
        if (field && field.visible && field.fullHeight !== undefined)
            avoid.push(field.mapToItem(host, 0, 0, field.width, field.fullHeight));
        else if (focused && focused.visible)
            avoid.push(focused.mapToItem(host, 0, 0, focused.width, focused.height));
        if (avoid.length === 0)
            return bottom;
        const left = (host.width - toast.width) / 2;
        const right = left + toast.width;
        const clear = y => avoid.every(r => r.x >= right || r.x + r.width <= left
                                            || r.y >= y + toastHeight + 8 || r.y + r.height <= y - 8);
        const first = avoid[0];
        const candidates = [bottom, first.y - 12 - toastHeight, 16, first.y + first.height + 12];
        for (const y of candidates) {
            if (y >= 16 && y <= bottom && clear(y))
                return y;
        }
        return bottom;
    }

    Item {
        id: toast
        objectName: "notification"
        readonly property bool shown: Notifications.visible
        width: Math.min(host.width - 32, Math.max(240, message.implicitWidth + 32))
        height: message.implicitHeight + 28
        anchors.horizontalCenter: parent.horizontalCenter
        // Rises into place as it fades in.
        property real slide: shown ? 0 : 12
        // Set, not bound: a binding of y on the geometry of other items crashes Qt 6.4.
        property real restY: 0
        y: restY + slide
        function place() {
            restY = host._restY(height, Notifications.keepClear, host.Window.activeFocusItem);
        }
        onHeightChanged: place()
        onWidthChanged: place()
        // Placed again once the screen has been laid out anew (a failed check adds messages
        // under fields, which moves the button below them).
        property bool _settling: false
        Connections {
            target: Notifications
            function onCurrentChanged() {
                toast.place();
                toast._settling = true;
            }
        }
        Connections {
            target: host.Window.window
            function onActiveFocusItemChanged() { toast.place() }
            function onAfterAnimating() {
                if (toast._settling) {
                    toast._settling = false;
                    toast.place();
                }
            }
        }
        Component.onCompleted: place()
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Behavior on slide { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        // The shadow exists only while a notification is up.
        Loader {
            active: toast.visible
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: -4
            sourceComponent: RectangularGlow {
                objectName: "notificationShadow"
                glowRadius: 8
                cornerRadius: 12 + glowRadius
                color: Qt.rgba(0, 0, 0, 0.3)
            }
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
            textFormat: Text.PlainText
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
