// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/title_bar_sync.h"

#include "ui/theme/app_theme_mode_notifier.h"

namespace kwitomat {

// Passes the look's darkness to a supplied callback for one window, on attach() and again on each
// mode change.
TitleBarSync::TitleBarSync(AppThemeModeNotifier& mode, TitleBarBackend backend, QObject* parent)
    : QObject(parent), m_mode(mode), m_backend(std::move(backend)) {}

void TitleBarSync::attach(QWindow* window) {
    m_window = window;
    // One connection is enough because apply() reads m_window; a second would call the backend
    // twice per change.
    if (!m_subscription) {
        m_subscription =
            connect(&m_mode, &AppThemeModeNotifier::modeChanged, this, &TitleBarSync::apply);
    }
    apply();
}

void TitleBarSync::apply() {
    // The QPointer turns null when the window is destroyed, and calling an empty std::function
    // would throw.
    if (m_backend && m_window) {
        m_backend(m_window, m_mode.isDark());
    }
}

} // namespace kwitomat
