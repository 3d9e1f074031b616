// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Controls
import KwitomatTest

Item {
    id: top
    width: 800
    height: 600

    // Controls sit on a page-like backdrop, as on a screen.
    Rectangle {
        id: backdrop
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.colors.background }
            GradientStop { position: 1; color: Theme.colors.accent }
        }
    }

    Component {
        id: glassCard
        GlassCard {
            width: 300
            Rectangle { objectName: "content"; implicitWidth: 100; implicitHeight: 40 }
        }
    }
    Component {
        id: accentCard
        AccentCard {
            width: 300
            stripeColor: "#34b78f"
            Rectangle { objectName: "content"; implicitWidth: 100; implicitHeight: 40 }
        }
    }
    Component {
        id: buttons
        Column {
            width: 320
            spacing: 8
            property alias filled: filled
            property alias outlined: outlined
            AppButton { id: filled; objectName: "filled"; text: "Generuj PDF"; iconName: "pdf" }
            AppButton { id: outlined; objectName: "outlined"; text: "Anuluj"; iconName: "close"; outlined: true }
        }
    }
    Component {
        id: textField
        CustomTextField { width: 300; label: "Nazwa"; objectName: "nazwa" }
    }
    Component {
        id: rail
        SideRail {
            height: 400
            items: [
                NavItem { icon: "receipt"; label: "Formularz"; path: "/" },
                NavItem { icon: "people"; selectedIcon: "people_filled"; label: "Odbiorcy"; path: "/payees" },
                NavItem { icon: "history"; selectedIcon: "history_filled"; label: "Historia"; path: "/history" }
            ]
        }
    }

    Component {
        id: switchRow
        Row {
            property alias control: appSwitch
            property alias label: label
            AppSwitch { id: appSwitch }
            Text { id: label; text: "Faktura jest oznaczona jako zapłacona" }
        }
    }

    UiTestCase {
        name: "SharedControls"
        root: top

        function useLook(key) {
            SettingsState.tryUpdate({ "theme_mode": key });
            tryVerify(() => !Theme.transitioning && AppThemeMode.key === key, 2000);
        }

        function cleanup() { useLook("dark"); }

        function test_glassCardInsets_data() {
            return [
                { tag: "default", props: {}, left: 16, topInset: 16, right: 16, bottom: 16 },
                { tag: "14 across 6 down", props: { leftPadding: 14, rightPadding: 14, topPadding: 6, bottomPadding: 6 },
                  left: 14, topInset: 6, right: 14, bottom: 6 },
            ];
        }
        function test_glassCardInsets(data) {
            const card = create(glassCard, data.props);
            const content = byName(card, "content");
            waitForRendering(card);
            const at = content.mapToItem(card, 0, 0);
            compare(at.x, data.left);
            compare(at.y, data.topInset);
            compare(card.height, 40 + data.topInset + data.bottom);
            compare(card.width - (at.x + content.width), data.right, "content fills the width");
        }

        // Each look builds only its own layers, and a look change swaps them.
        function test_glassCardLooks() {
            const card = create(glassCard);
            waitForRendering(card);
            const glassOnly = ["glassLayer"];
            const flatOnly = ["flatBox", "flatShadowWide", "flatShadowNear"];
            const checkOnly = (shown, absent) => {
                for (const name of shown)
                    verify(byName(card, name).visible, name);
                for (const name of absent)
                    compare(findChild(card, name), null, name + " exists in the other look");
            };
            checkOnly(glassOnly, flatOnly);
            compare(byName(card, "glassLayer").glowColor.a.toFixed(2), "0.03");

            useLook("office");
            checkOnly(flatOnly, glassOnly);
            verify(Qt.colorEqual(byName(card, "flatBox").color, "#ffffff"));
            compare(Math.round(byName(card, "flatShadowWide").color.a * 255), 0x0a);
            compare(Math.round(byName(card, "flatShadowNear").color.a * 255), 0x05);

            useLook("contrast");
            checkOnly(flatOnly, glassOnly);
            verify(Qt.colorEqual(byName(card, "flatBox").color, Theme.colors.surface));
            verify(Qt.colorEqual(byName(card, "flatBox").border.color, Theme.colors.border));

            useLook("dark");
            checkOnly(glassOnly, flatOnly);
        }

        // The glass shader's picture over the page: the corners outside the radius show the page,
        // the inside is the accent glow under the surface fill that fades from 0.7 at the top left
        // to 0.4 along the diagonal, and the edge is the outline.
        function test_glassCardPicture() {
            const card = create(glassCard, { x: 100, y: 100 });
            byName(card, "content").implicitHeight = 200;
            byName(card, "content").color = "transparent";
            tryCompare(card, "height", 232);
            waitForRendering(card);
            const shot = grabImage(top);
            const page = (x, y) => shot.pixel(40, 100 + y);
            const near = (got, want, what) => {
                for (const c of ["r", "g", "b"])
                    verify(Math.abs(got[c] - want[c]) * 255 <= 3,
                           what + ": " + got + " instead of " + Qt.rgba(want.r, want.g, want.b, 1));
            };
            // Premultiplied `top` over `under`.
            const over = (topColour, a, under) => ({
                r: topColour.r * a + under.r * (1 - a), g: topColour.g * a + under.g * (1 - a),
                b: topColour.b * a + under.b * (1 - a)
            });
            const surface = Theme.colors.surface;
            const diagonal = Math.SQRT2 * Math.hypot(card.width, card.height);
            for (const [x, y] of [[80, 80], [220, 152]]) {
                const t = (x + 0.5 + y + 0.5) / diagonal;
                const withGlow = over(Theme.colors.accent, 0.03, page(x, y));
                near(shot.pixel(100 + x, 100 + y), over(surface, 0.7 + (0.4 - 0.7) * t, withGlow),
                     "inside at " + x + "," + y);
            }
            near(shot.pixel(100, 100), page(0, 0), "the top left corner");
            near(shot.pixel(100 + 299, 100 + 231), page(0, 231), "the bottom right corner");
            const t = (150.5 + 0.5) / diagonal;
            const filled = over(surface, 0.7 + (0.4 - 0.7) * t, page(150, 0));
            const outline = over(Theme.colors.border, 0.4, filled);
            const rule = shot.pixel(100 + 150, 100);
            verify(Math.abs(rule.r - outline.r) * 255 <= 4 && Math.abs(rule.g - outline.g) * 255 <= 4
                   && Math.abs(rule.b - outline.b) * 255 <= 4, "the outline: " + rule);
        }

        function test_accentCardStripeFollowsTheContent() {
            const card = create(accentCard);
            const stripe = byName(card, "stripe");
            const content = byName(card, "content");
            compare(stripe.width, 4);
            compare(stripe.height, card.height - 2);
            compare(content.mapToItem(card, 0, 0).x, 20, "stripe 4 plus inset 16");
            content.implicitHeight = 160;
            tryCompare(card, "height", 160 + 32);
            compare(stripe.height, card.height - 2);
        }

        function test_buttonsSpanTheirParentWithTheirContentColours() {
            const column = create(buttons);
            for (const b of [column.filled, column.outlined]) {
                compare(b.width, 320, b.objectName);
                verify(b.height >= 44, b.objectName);
            }
            verify(Qt.colorEqual(byName(column.filled, "appButtonLabel").color, "white"));
            verify(Qt.colorEqual(byName(column.filled, "appButtonIcon").color, "white"));
            verify(Qt.colorEqual(byName(column.outlined, "appButtonLabel").color, Theme.colors.textPrimary));
            verify(Qt.colorEqual(byName(column.outlined, "appButtonIcon").color, Theme.colors.textPrimary));
            compare(column.filled.height, 44);
        }

        function test_filledButtonShadowFollowsTheLook_data() {
            return [{ tag: "dark", look: "dark", alpha: 0.2 }, { tag: "office", look: "office", alpha: 0.35 }];
        }
        function test_filledButtonShadowFollowsTheLook(data) {
            useLook(data.look);
            const column = create(buttons);
            const shadow = byName(column.filled, "appButtonShadow");
            compare(column.filled.shadowAlpha, data.alpha);
            fuzzyCompare(shadow.color.a, data.alpha, 0.01);
            compare(findChild(column.outlined, "appButtonShadow"), null, "an outlined button has no shadow");
        }

        function test_buttonsWithoutActionDoNothing() {
            const column = create(buttons);
            const spy = spyOn(column.filled, "clicked");
            tap(column.filled);
            compare(spy.count, 1, "an enabled button runs its action");

            column.filled.enabled = false;
            column.outlined.enabled = false;
            tap(column.filled);
            column.filled.Accessible.pressAction();
            compare(spy.count, 1);
            verify(byName(column.filled, "appButtonFill").visible, "the filled look stays");
            verify(byName(column.filled, "appButtonShadow").visible);
            verify(Qt.colorEqual(byName(column.filled, "appButtonLabel").color, "white"));
            verify(!Qt.colorEqual(byName(column.outlined, "appButtonLabel").color, Theme.colors.textPrimary),
                   "the outlined one takes the disabled look");
        }

        function test_textFieldOutlines_data() {
            return [
                { tag: "idle", message: "", focused: false, color: "border", width: 1 },
                { tag: "focused", message: "", focused: true, color: "accent", width: 1.5 },
                { tag: "error", message: "Pole wymagane", focused: false, color: "error", width: 1 },
                { tag: "error and focused", message: "Pole wymagane", focused: true, color: "error", width: 1.5 },
            ];
        }
        function test_textFieldOutlines(data) {
            const field = create(textField, { validator: text => data.message });
            compare(field.validate(), data.message === "");
            if (data.focused)
                field.input.forceActiveFocus();
            tryCompare(field, "focused", data.focused);
            const box = byName(field, "fieldBox");
            verify(Qt.colorEqual(box.border.color, Theme.colors[data.color]), data.tag);
            compare(box.border.width, data.width);
            const error = byName(field, "fieldError");
            compare(error.visible, data.message !== "");
            if (data.message)
                compare(error.text, data.message);
        }

        function test_textFieldTellsTypingFromScreenChanges() {
            const field = create(textField);
            const spy = spyOn(field, "edited");
            field.text = "z ekranu";
            compare(field.input.text, "z ekranu");
            compare(spy.count, 0);
            field.input.forceActiveFocus();
            field.input.cursorPosition = field.input.text.length;
            keyClick(Qt.Key_X);
            compare(field.text, "z ekranux");
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "z ekranux");
            compare(field.input.Accessible.name, "Nazwa");
        }

        // Laid out beside a label, as in the invoice dialog, the switch is drawn inside its own
        // box: the label does not run over the track, and the whole track takes a click.
        function test_switchIsDrawnWithinItsOwnBox() {
            const row = create(switchRow);
            const s = row.control;
            const track = findChild(s, "switchTrack");
            verify(track.x >= 0, "the track starts at " + track.x);
            verify(track.x + track.width <= s.width,
                   "the track ends at " + (track.x + track.width) + " of " + s.width);
            verify(row.label.x >= s.x + track.x + track.width, "the label starts on the track");
            mouseClick(track, 3, track.height / 2);
            verify(s.checked, "the track's left end toggles the switch");
            mouseClick(track, track.width - 3, track.height / 2);
            verify(!s.checked, "and so does its right end");
        }

        function test_railShowsTheSelectionItIsGiven() {
            const r = create(rail, { selectedIndex: 0 });
            const spy = spyOn(r, "select");
            const tile = i => byName(r, "railItem" + i);
            const icon = i => findChild(tile(i), "railIcon");
            const tint = i => findChild(tile(i), "railTile").color;

            compare(icon(0).size, 22);
            verify(Qt.colorEqual(icon(0).color, Theme.colors.accentLight));
            verify(Qt.colorEqual(tint(0), Theme.alpha(Theme.colors.accent, 0.15)));
            compare(icon(0).iconName, "receipt", "no selectedIcon: the same icon");
            for (const i of [1, 2]) {
                compare(icon(i).size, 20);
                verify(Qt.colorEqual(icon(i).color, Theme.colors.textMuted));
                compare(tint(i).a, 0);
            }

            tap(tile(2));
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], 2);
            compare(spy.signalArguments[0][1], "/history");
            compare(r.selectedIndex, 0, "the rail does not move its own highlight");
            verify(Qt.colorEqual(tint(0), Theme.alpha(Theme.colors.accent, 0.15)));
            compare(icon(2).iconName, "history");

            r.selectedIndex = 2;
            compare(icon(2).iconName, "history_filled");
            compare(icon(0).size, 20);
            compare(tile(2).Accessible.name, "Historia");
        }
    }
}
