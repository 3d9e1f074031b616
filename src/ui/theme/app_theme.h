// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/theme/app_fonts.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/app_theme_mode.h"

#include <QObject>
#include <QVariantAnimation>
#include <optional>

namespace kwitomat {

class AppThemeModeNotifier;

// The visual theme built for one mode: brightness and palette. Fonts and text roles are the
// same for both modes (AppFonts).
struct ThemeData {
    bool dark = true;
    std::optional<AppThemeColors> colors;
};

// The theme in force for the whole window (QML singleton "Theme"). It follows the mode holder
// and blends every colour linearly over 200 ms when the mode changes; the glass flag and the
// brightness switch halfway.
class AppTheme : public QObject {
    Q_OBJECT
    Q_PROPERTY(kwitomat::AppThemeColors colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY colorsChanged)
    Q_PROPERTY(kwitomat::AppFonts* fonts READ fonts CONSTANT)
    Q_PROPERTY(bool transitioning READ transitioning NOTIFY transitioningChanged)
    Q_PROPERTY(int transitionMs READ transitionMs CONSTANT)

public:
    static constexpr int kTransitionMs = 200;

    explicit AppTheme(AppThemeModeNotifier& mode, QObject* parent = nullptr);

    static ThemeData forMode(AppThemeMode mode);
    // The palette a theme carries, or the dark palette when it carries none.
    static const AppThemeColors& appColors(const ThemeData& theme);

    const AppThemeColors& colors() const { return m_colors; }
    bool dark() const { return m_colors.glassEffect; }
    AppFonts* fonts() { return &m_fonts; }
    bool transitioning() const;
    int transitionMs() const { return kTransitionMs; }

    // Colour with its alpha replaced by fraction ("accent at 15 %").
    Q_INVOKABLE static QColor alpha(const QColor& color, double fraction);

signals:
    void colorsChanged();
    void transitioningChanged();

private:
    void startTransition();
    void applyProgress(double t);

    AppThemeModeNotifier& m_mode;
    AppFonts m_fonts;
    AppThemeColors m_from;
    AppThemeColors m_to;
    AppThemeColors m_colors;
    QVariantAnimation m_transition;
};

} // namespace kwitomat
