// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/theme/app_theme_mode.h"

#include <QList>
#include <QObject>
#include <QString>

namespace kwitomat {

class SettingsNotifier;

// One look the settings page offers: its stored key and its label.
class ThemeModeOption {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString key;
    QString label;
};

// appThemeModeProvider: the look derived from the published settings map. It has no operations
// of its own; the look changes when "theme_mode" is stored through the settings holder.
class AppThemeModeNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString key READ key NOTIFY modeChanged)
    Q_PROPERTY(QString label READ label NOTIFY modeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY modeChanged)
    Q_PROPERTY(QList<kwitomat::ThemeModeOption> modes READ modes CONSTANT)

public:
    explicit AppThemeModeNotifier(SettingsNotifier& settings, QObject* parent = nullptr);

    AppThemeMode mode() const { return m_mode; }
    QString key() const { return theme_mode::key(m_mode); }
    QString label() const { return theme_mode::label(m_mode); }
    bool isDark() const { return theme_mode::isDark(m_mode); }
    // Every mode in declaration order, for the settings page's list.
    static QList<ThemeModeOption> modes();

signals:
    // Only when the recomputed mode differs from the previous one.
    void modeChanged();

private:
    void recompute();

    SettingsNotifier& m_settings;
    AppThemeMode m_mode = AppThemeMode::Dark;
};

} // namespace kwitomat
