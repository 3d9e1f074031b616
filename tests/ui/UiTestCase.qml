// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import KwitomatTest

// Base of every screen test: a visible root to create items under, lookup by objectName and
// waiting for a notification.
TestCase {
    id: testCase
    when: windowShown
    // Items must live under a visible Item, not under the TestCase itself.
    property Item root: null

    function create(component, properties) {
        const item = createTemporaryObject(component, root, properties || {});
        verify(item, "could not create " + component);
        return item;
    }

    // The first item below `parent` whose objectName is `name`, waiting up to `timeout` ms.
    function byName(parent, name, timeout) {
        let found = null;
        tryVerify(() => {
            found = findChild(parent, name);
            return found !== null;
        }, timeout || 5000, "no item named " + name);
        return found;
    }

    property Component _spyComponent: Component { SignalSpy {} }

    // A SignalSpy on target's signal, gone after the test function.
    function spyOn(target, signalName) {
        return createTemporaryObject(_spyComponent, testCase, { target: target, signalName: signalName });
    }

    function waitForNotification(text, timeout) {
        tryVerify(() => TestSupport.notificationTexts.indexOf(text) >= 0, timeout || 5000,
                  "no notification \"" + text + "\", seen: " + TestSupport.notificationTexts);
    }

    // Clicks the centre of an item the way a user does.
    function tap(item) {
        verify(item.visible, (item.objectName || item) + " is not visible");
        mouseClick(item);
    }
}
