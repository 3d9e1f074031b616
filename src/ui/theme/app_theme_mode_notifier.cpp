// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/app_theme_mode_notifier.h"

#include "features/settings/domain/settings_notifier.h"

#include <QVariantMap>

namespace kwitomat {

// Holds the look derived from the settings state. The constructor reads that state once, then
// listens; each stateChanged runs recompute(), which signals only a different look.
AppThemeModeNotifier::AppThemeModeNotifier(SettingsNotifier& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_mode(theme_mode::fromSettings(settings.state())) {
    connect(&m_settings, &SettingsNotifier::stateChanged, this, &AppThemeModeNotifier::recompute);
}

QList<ThemeModeOption> AppThemeModeNotifier::modes() {
    QList<ThemeModeOption> out;
    for (const auto mode : theme_mode::all()) {
        out.append({.key = theme_mode::key(mode), .label = theme_mode::label(mode)});
    }
    return out;
}

void AppThemeModeNotifier::recompute() {
    const AppThemeMode next = theme_mode::fromSettings(m_settings.state());
    // Changes to other settings arrive here too; returning early keeps AppTheme from restarting
    // its blend.
    if (next == m_mode) {
        return;
    }
    // Stored before the signal, since listeners read the mode back in their slots.
    m_mode = next;
    emit modeChanged();
}

} // namespace kwitomat
