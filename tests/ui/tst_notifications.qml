import QtQuick
import QtTest
import Kwitomat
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

            const before = TestSupport.notificationTexts.length;
            Notifications.show("PDF zapisany: /tmp/a.pdf", 400);
            Notifications.show("Błąd: brak miejsca", 400, true);
            waitForNotification("PDF zapisany: /tmp/a.pdf");
            compare(text.text, "PDF zapisany: /tmp/a.pdf");
            verify(Qt.colorEqual(box.color, Theme.colors.surface));
            tryVerify(() => byName(app, "notification").visible, 1000, "the toast fades in");
            compare(Notifications.pending, 1, "the second one waits");

            waitForNotification("Błąd: brak miejsca", 2000);
            compare(text.text, "Błąd: brak miejsca");
            verify(Qt.colorEqual(box.color, Theme.colors.error));

            tryVerify(() => !byName(app, "notification").visible, 2000);
            compare(TestSupport.notificationTexts.slice(before),
                    ["PDF zapisany: /tmp/a.pdf", "Błąd: brak miejsca"]);
        }

        function test_aTapEndsItEarly() {
            const app = create(appComponent);
            Notifications.show("Zapisano odbiorcę");
            waitForNotification("Zapisano odbiorcę");
            compare(Notifications.durationMs, 4000);
            const toast = byName(app, "notification");
            tryVerify(() => toast.opacity === 1, 1000);
            mouseClick(toast);
            tryVerify(() => !toast.visible, 1000);
        }
    }
}
