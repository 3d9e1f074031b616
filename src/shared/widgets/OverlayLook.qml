// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Material
import Kwitomat

// Whatever opens over a page (dialogs, sheets, combo box lists, menus, tooltips) is drawn in
// the window's overlay, outside the application root, and takes its style from the window, not
// from the page: the window carries the look of the root, with `surface` as the colour popups
// are drawn on. Tooltips draw their own box and text (AppToolTip).
// The bindings let go when this item goes, so a window outlives the root unchanged.
Item {
    id: look
    objectName: "overlayLook"

    readonly property QtObject windowMaterial: Window.window ? Window.window.Material : null // qmllint disable
    readonly property QtObject windowPalette: Window.window ? Window.window.palette : null // qmllint disable

    Binding { target: look.windowMaterial; property: "theme"; value: Theme.dark ? Material.Dark : Material.Light }
    Binding { target: look.windowMaterial; property: "accent"; value: Theme.colors.accent }
    Binding { target: look.windowMaterial; property: "primary"; value: Theme.colors.accent }
    Binding { target: look.windowMaterial; property: "foreground"; value: Theme.colors.textPrimary }
    Binding { target: look.windowMaterial; property: "background"; value: Theme.colors.surface }

    Binding { target: look.windowPalette; property: "window"; value: Theme.colors.surface }
    Binding { target: look.windowPalette; property: "windowText"; value: Theme.colors.textPrimary }
    Binding { target: look.windowPalette; property: "base"; value: Theme.colors.inputFill }
    Binding { target: look.windowPalette; property: "alternateBase"; value: Theme.colors.surfaceHigh }
    Binding { target: look.windowPalette; property: "text"; value: Theme.colors.textPrimary }
    Binding { target: look.windowPalette; property: "button"; value: Theme.colors.surface }
    Binding { target: look.windowPalette; property: "buttonText"; value: Theme.colors.textSecondary }
    Binding { target: look.windowPalette; property: "highlight"; value: Theme.colors.accent }
    Binding { target: look.windowPalette; property: "highlightedText"; value: "white" }
    Binding { target: look.windowPalette; property: "toolTipBase"; value: Theme.colors.surface }
    Binding { target: look.windowPalette; property: "toolTipText"; value: Theme.colors.textPrimary }
    Binding { target: look.windowPalette; property: "placeholderText"; value: Theme.colors.textHint }
    Binding { target: look.windowPalette; property: "link"; value: Theme.colors.accent }
}
