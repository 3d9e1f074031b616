// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/data/settings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace kwitomat {

// The looks. Declaration order matters: fromKey takes the first match, and the settings page
// lists them in this order.
class AppThemeModeInfo {
    Q_GADGET
public:
    enum class Mode { Dark, Office, Contrast };
    Q_ENUM(Mode)
};

using AppThemeMode = AppThemeModeInfo::Mode;

namespace theme_mode {

// The key stored under "theme_mode" and the label of the settings page's theme list.
QString key(AppThemeMode mode);
// Every look in declaration order.
QList<AppThemeMode> all();
QString label(AppThemeMode mode);
bool isDark(AppThemeMode mode);

// Exact, case-sensitive match on the key; nothing given or no match is the dark look.
AppThemeMode fromKey(const std::optional<QString>& key);

// An empty map (not loaded yet, or after a reset) is the dark look even if the store holds
// "office"; otherwise the stored "theme_mode" decides.
AppThemeMode fromSettings(const Settings& settings);

} // namespace theme_mode
} // namespace kwitomat
