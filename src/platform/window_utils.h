// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWindow;

namespace kwitomat::WindowUtils {

// Switches the native title bar of the window between its dark and light appearance:
// _GTK_THEME_VARIANT on X11, the DWM dark-mode attribute on Windows, nothing elsewhere.
// Never fails and never waits for the window system; a missing window is ignored.
void setTitleBarDarkMode(QWindow* window, bool isDark) noexcept;

} // namespace kwitomat::WindowUtils
