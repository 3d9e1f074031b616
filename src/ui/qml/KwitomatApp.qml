// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kwitomat
import Kwitomat.Controls
import Kwitomat.Payees

// The application root: the theme in force mapped onto the controls, the screen stack that
// follows the router, the notification host, and the title bar kept in the look.
Control {
    id: app
    objectName: "kwitomatApp"
    property alias stack: stack

    padding: 0
    font: Theme.fonts.bodyLarge
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.colors.accent
    Material.primary: Theme.colors.accent
    Material.background: Theme.colors.background
    Material.foreground: Theme.colors.textPrimary

    background: Rectangle { color: Theme.colors.background }

    contentItem: Item {
        StackView {
            id: stack
            objectName: "screenStack"
            anchors.fill: parent
            initialItem: Router.screenUrl(Router.stack[0])
        }
        NotificationHost {}
        OverlayLook {}
    }

    // Made when a saved payee first meets another window's change: most sessions never do, and
    // the first frame does not wait for a dialog.
    Component {
        id: conflictDialogComponent
        PayeeConflictDialog {}
    }
    property QtObject _conflictDialog: null
    function _askAboutConflict() {
        if (PayeeState.conflict.pending && app._conflictDialog === null)
            app._conflictDialog = conflictDialogComponent.createObject(app.contentItem);
    }
    Connections {
        target: PayeeState
        function onConflictChanged() { app._askAboutConflict() }
    }

    Connections {
        target: Router
        function onPushed(path, screen) { stack.push(screen) }
        function onReplaced(path, screen) { stack.replace(screen) }
        function onPopped() { stack.pop() }
    }

    Component.onCompleted: {
        // Screens opened before the window existed are shown at once, without transitions.
        for (let i = 1; i < Router.stack.length; ++i)
            stack.push(Router.screenUrl(Router.stack[i]), {}, StackView.Immediate);
        TitleBar.attach(Window.window);
        // A conflict raised before the window existed is asked at once.
        app._askAboutConflict();
    }
}
