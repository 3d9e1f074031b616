// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Kwitomat
import Kwitomat.Transfer
import KwitomatTest

Item {
    id: top
    width: 700
    height: 700

    Rectangle { id: backdrop; anchors.fill: parent; color: Theme.colors.background }

    Component {
        id: sectionComponent
        Item {
            anchors.fill: parent
            property alias section: section
            TransferFormController {
                id: controller
                settingsNotifier: SettingsState
            }
            CalibrationSection {
                id: section
                x: 20
                y: 20
                width: 600
                controller: controller
            }
        }
    }

    UiTestCase {
        name: "CalibrationSection"
        root: top

        property var section: null

        function init() {
            // Every test starts from an empty store, whatever ran before it.
            TestSupport.clearStore();
            section = create(sectionComponent).section;
            waitForRendering(section);
        }

        function valueTexts() {
            const keys = ["shift_x", "shift_y", "font_size", "offset_y", "cell_w"];
            return keys.map(k => byName(section, "calibration_" + k + "Value").text);
        }

        function test_startsCollapsedAndOpensWithTheDefaults() {
            verify(findChild(section, "calibration_font_size") === null, "collapsed at first");
            compare(byName(section, "calibrationArrow").iconName, "expand_more");

            tap(byName(section, "calibrationHeader"));
            compare(byName(section, "calibrationArrow").iconName, "expand_less");
            compare(valueTexts(), ["-2.0", "-1.0", "11.0", "3.5", "5.0"]);
            const stored = JSON.stringify(SettingsState.state);

            // The header toggles with the keyboard too; closing changes nothing stored.
            const header = byName(section, "calibrationHeader");
            header.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            tryVerify(() => findChild(section, "calibration_font_size") === null);
            compare(JSON.stringify(SettingsState.state), stored);
        }

        function test_dragStoresTheExactRealAndShowsOneDecimal() {
            tap(byName(section, "calibrationHeader"));
            const slider = byName(section, "calibration_font_sizeSlider");
            waitForRendering(section);

            // Drag the handle a little over a third of the track: 6 + 14 * position.
            const y = slider.height / 2;
            const startX = slider.leftPadding + slider.visualPosition * slider.availableWidth;
            const endX = slider.leftPadding + 0.4321 * slider.availableWidth;
            mousePress(slider, startX, y);
            mouseMove(slider, (startX + endX) / 2, y);
            mouseMove(slider, endX, y);
            mouseRelease(slider, endX, y);

            const stored = SettingsState.state.font_size;
            verify(stored > 6 && stored < 20, "stored " + stored);
            verify(Math.abs(stored - Math.round(stored * 10) / 10) > 1e-9,
                   "a continuous slider stores the exact real, not a rounded one: " + stored);
            compare(slider.value, stored);
            compare(byName(section, "calibration_font_sizeValue").text, stored.toFixed(1));
        }

        function test_keyboardMovesAndStaysInRange() {
            tap(byName(section, "calibrationHeader"));
            const slider = byName(section, "calibration_cell_wSlider");
            slider.forceActiveFocus(Qt.TabFocusReason);
            for (let i = 0; i < 60; ++i)
                keyClick(Qt.Key_Left);
            compare(SettingsState.state.cell_w, 1);
            compare(byName(section, "calibration_cell_wValue").text, "1.0");
        }

        function test_shiftsShowMillimetresAndResetBringsBackTheDefaults() {
            tap(byName(section, "calibrationHeader"));
            compare(byName(section, "calibration_shift_xMm").text, "-0,42 mm");
            compare(byName(section, "calibration_offset_yMm").text, "1,23 mm");
            verify(!byName(section, "calibration_font_sizeMm").visible, "a size is no distance");

            const slider = byName(section, "calibration_shift_xSlider");
            slider.forceActiveFocus(Qt.TabFocusReason);
            for (let i = 0; i < 30; ++i)
                keyClick(Qt.Key_Right);
            tryCompare(byName(section, "calibration_shift_xValue"), "text", "1.0");
            compare(byName(section, "calibration_shift_xMm").text, "0,21 mm");

            tap(byName(section, "calibrationResetButton"));
            compare(SettingsState.state.shift_x, -2);
            compare(valueTexts(), ["-2.0", "-1.0", "11.0", "3.5", "5.0"]);
            compare(byName(section, "calibration_shift_xMm").text, "-0,42 mm");
            compare(slider.value, -2);
        }

        // The test page is saved and shown with the stored calibration, or (here no print server
        // answers) sent to the printer, which says why not while the file is kept; either way
        // the panel stays open and nothing enters the history.
        function test_testPageIsSavedOrPrintedFromThePanel() {
            tap(byName(section, "calibrationHeader"));
            const before = TestSupport.handedOff.length;
            const save = byName(section, "testPageSaveButton");
            compare(save.text, "Zapisz stronę testową");
            tap(save);
            tryCompare(TestSupport.handedOff, "length", before + 1, 10000);
            const path = TestSupport.handedOff[before];
            const name = path.split("/").pop();
            // A page saved earlier in the same minute keeps its file; this one then gains a number.
            verify(/^Kwitomat_strona_testowa_\d{4}-\d\d-\d\d_\d{4}(_\d+)?\.pdf$/.test(name), name);
            verify(TestSupport.documentsFiles().indexOf(name) >= 0);
            waitForNotification("PDF zapisany: " + path);
            tryVerify(() => byName(section, "testPageSaveButton").enabled, 10000);

            const print = byName(section, "testPagePrintButton");
            compare(print.text, "Drukuj stronę testową");
            tap(print);
            // No print server here: said in plain words, naming the test page saved all the same.
            const failed = new RegExp("^Nie udało się połączyć z drukarką\\. .* PDF zapisany mimo to: "
                                      + TestSupport.documentsDir
                                      + "/Kwitomat_strona_testowa_[0-9_-]+\\.pdf$");
            tryVerify(() => TestSupport.notificationTexts.some(t => failed.test(t)),
                      10000, "seen: " + TestSupport.notificationTexts);
            compare(TestSupport.handedOff.length, before + 1, "printed, not shown");
            verify(byName(section, "calibration_shift_x").visible, "the panel stays open");
            compare(TestSupport.historyEntries().length, 0, "a test page is no transfer");
        }
    }
}
