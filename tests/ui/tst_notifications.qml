// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Kwitomat
import Kwitomat.App
import KwitomatTest

Item {
    id: top
    width: 800
    height: 600

    Component {
        id: appComponent
        KwitomatApp { width: parent ? parent.width : 0; height: parent ? parent.height : 0 }
    }

    UiTestCase {
        name: "Notifications"
        root: top

        function cleanup() {
            tryVerify(() => {
                Notifications.dismiss();
                return Notifications.pending === 0 && !Notifications.visible;
            }, 3000);
        }

        function test_oneQueueWithDurationsAndTheErrorColour() {
            const app = create(appComponent);
            const box = byName(app, "notificationBox");
            const text = byName(app, "notificationText");

            // What the window shows at each moment the first toast is up: the order of events,
            // not the test's pace (on a loaded machine 400 ms can pass between two checks), and
            // not whether the previous toast's pause is over yet.
            const first = [];
            const isFirst = () => Notifications.visible
                                  && Notifications.text === "PDF zapisany: /tmp/a.pdf";
            const shown = () => {
                if (isFirst()) {
                    first.push({ pending: Notifications.pending, text: text.text,
                                 surface: Qt.colorEqual(box.color, Theme.colors.surface) });
                }
            };
            const queued = () => {
                if (isFirst())
                    first.push({ pending: Notifications.pending });
            };
            Notifications.currentChanged.connect(shown);
            Notifications.pendingChanged.connect(queued);
            const before = TestSupport.notificationTexts.length;
            Notifications.show("PDF zapisany: /tmp/a.pdf", 400);
            Notifications.show("Błąd: brak miejsca", 400, true);
            waitForNotification("PDF zapisany: /tmp/a.pdf");
            tryVerify(() => byName(app, "notification").visible, 5000, "the toast fades in");
            Notifications.currentChanged.disconnect(shown);
            Notifications.pendingChanged.disconnect(queued);
            verify(first.some(moment => moment.pending === 1), "the second one waits");
            const drawn = first.filter(moment => moment.text !== undefined);
            verify(drawn.length > 0 && drawn.every(moment => moment.text === "PDF zapisany: /tmp/a.pdf"
                                                             && moment.surface),
                   JSON.stringify(first));

            waitForNotification("Błąd: brak miejsca");
            compare(text.text, "Błąd: brak miejsca");
            verify(Qt.colorEqual(box.color, Theme.colors.error));

            tryVerify(() => !byName(app, "notification").visible);
            compare(TestSupport.notificationTexts.slice(before),
                    ["PDF zapisany: /tmp/a.pdf", "Błąd: brak miejsca"]);
        }

        function test_aTapEndsItEarly() {
            const app = create(appComponent);
            Notifications.show("Zapisano odbiorcę");
            waitForNotification("Zapisano odbiorcę");
            compare(Notifications.durationMs, 4000, "the default duration");
            Notifications.dismiss();
            tryVerify(() => !byName(app, "notification").visible);

            // A minute long, so the tap, not the time, is what ends it however slow the machine.
            Notifications.show("Zapisano ustawienia", 60000);
            waitForNotification("Zapisano ustawienia");
            const toast = byName(app, "notification");
            tryVerify(() => toast.opacity === 1);
            mouseClick(toast);
            tryVerify(() => !toast.visible);
            verify(!Notifications.visible);
        }

        // The toast's shadow is built while it shows and is gone with it.
        function test_theShadowLivesWithTheToast() {
            const app = create(appComponent);
            const toast = byName(app, "notification");
            compare(findChild(app, "notificationShadow"), null, "no shadow before any toast");
            Notifications.show("Zapisano odbiorcę", 60000);
            waitForNotification("Zapisano odbiorcę");
            tryVerify(() => toast.opacity === 1);
            const shadow = byName(toast, "notificationShadow");
            verify(shadow.visible);
            compare(shadow.color.a.toFixed(2), "0.30");
            Notifications.dismiss();
            tryVerify(() => !toast.visible);
            tryVerify(() => findChild(app, "notificationShadow") === null, 5000, "the shadow goes with the toast");
        }
    }
}
