// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// Keeps the keyboard in sight: whenever focus moves to an item inside `flickable` that is not
// wholly in sight, it scrolls the least that shows that item whole, with `margin` around it.
// Tab through a long form and the field or button that has the focus is always on screen.
Item {
    id: follower
    objectName: "scrollFollowsFocus"

    property Flickable flickable: null
    property real margin: 16
    readonly property Item focused: Window.activeFocusItem

    onFocusedChanged: reveal(focused)

    function _inside(item) {
        for (let p = item; p; p = p.parent) {
            if (p === follower.flickable.contentItem)
                return true;
        }
        return false;
    }
    function reveal(item) {
        const flick = follower.flickable;
        // Before the window is laid out the view has no height yet: nothing to keep in sight.
        if (!flick || flick.height <= 0 || !item || !_inside(item))
            return;
        const y = item.mapToItem(flick.contentItem, 0, 0).y;
        // Already wholly in sight: the view stays where the user left it.
        if (y >= flick.contentY && y + item.height <= flick.contentY + flick.height)
            return;
        const last = Math.max(0, flick.contentHeight - flick.height);
        if (y < flick.contentY)
            flick.contentY = Math.max(0, y - follower.margin);
        else
            flick.contentY = Math.min(last, y + item.height + follower.margin - flick.height);
    }
}
