// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/app_theme.h"

#include "ui/theme/app_theme_mode_notifier.h"

namespace kwitomat {

// Picks a palette for the mode and animates between palettes: a mode change restarts one shared
// animation, whose steps blend m_from towards m_to into m_colors, the palette that colors() and
// dark() read. The constructor sets all three to the current palette before connecting anything,
// so the first look appears without a blend.
AppTheme::AppTheme(AppThemeModeNotifier& mode, QObject* parent)
    : QObject(parent), m_mode(mode), m_fonts(this) {
    m_colors = appColors(forMode(m_mode.mode()));
    m_from = m_colors;
    m_to = m_colors;
    m_transition.setDuration(kTransitionMs);
    m_transition.setStartValue(0.0);
    m_transition.setEndValue(1.0);
    // Linear keeps t equal to elapsed time over duration: 50 ms of 200 gives 0.25.
    m_transition.setEasingCurve(QEasingCurve::Linear);
    connect(&m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyProgress(value.toDouble()); });
    connect(&m_transition, &QAbstractAnimation::stateChanged, this,
            [this] { emit transitioningChanged(); });
    connect(&m_mode, &AppThemeModeNotifier::modeChanged, this, &AppTheme::startTransition);
}

ThemeData AppTheme::forMode(AppThemeMode mode) {
    if (mode == AppThemeMode::Office) {
        return {.dark = false, .colors = AppThemeColors::light()};
    }
    if (mode == AppThemeMode::Contrast) {
        return {.dark = false, .colors = AppThemeColors::highContrast()};
    }
    return {.dark = true, .colors = AppThemeColors::dark()};
}

const AppThemeColors& AppTheme::appColors(const ThemeData& theme) {
    return theme.colors ? *theme.colors : AppThemeColors::dark();
}

bool AppTheme::transitioning() const {
    return m_transition.state() == QAbstractAnimation::Running;
}

QColor AppTheme::alpha(const QColor& color, double fraction) {
    return AppThemeColors::withAlpha(color, fraction);
}

void AppTheme::startTransition() {
    // A change in the middle of a blend starts from the colours on screen, so nothing jumps.
    m_transition.stop();
    m_from = m_colors;
    m_to = appColors(forMode(m_mode.mode()));
    // Runs from zero again, so an interrupted blend is followed by a full 200 ms one.
    m_transition.start();
}

void AppTheme::applyProgress(double t) {
    // Each step starts from the fixed m_from, not from the last m_colors, so the blend stays
    // linear and rounding does not build up.
    m_colors = m_from.lerp(m_to, t);
    emit colorsChanged();
}

} // namespace kwitomat
