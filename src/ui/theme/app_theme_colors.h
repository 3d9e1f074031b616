// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>

namespace kwitomat {

// One palette: sixteen colours and the glass flag. Only the three constant palettes and blends
// between them exist; every screen and control reads its colours from the palette in force.
class AppThemeColors {
    Q_GADGET
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor accentLight MEMBER accentLight CONSTANT)
    Q_PROPERTY(QColor accentDark MEMBER accentDark CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceHigh MEMBER surfaceHigh CONSTANT)
    Q_PROPERTY(QColor inputFill MEMBER inputFill CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textMuted MEMBER textMuted CONSTANT)
    Q_PROPERTY(QColor textHint MEMBER textHint CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor borderVariant MEMBER borderVariant CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(bool glassEffect MEMBER glassEffect CONSTANT)

public:
    QColor accent;
    QColor accentLight;
    QColor accentDark;
    QColor secondary;
    QColor background;
    QColor surface;
    QColor surfaceHigh;
    QColor inputFill;
    QColor textPrimary;
    QColor textSecondary;
    QColor textMuted;
    QColor textHint;
    QColor border;
    QColor borderVariant;
    QColor error;
    QColor success;
    bool glassEffect = false;

    // The light palette of the office look and the dark palette of the dark look.
    static const AppThemeColors& light();
    static const AppThemeColors& dark();
    // The high-contrast look: a light palette whose texts and edges meet WCAG AA.
    static const AppThemeColors& highContrast();

    // Every channel blended linearly at t (clamped to 0..1); the flag is this palette's below
    // t = 0.5 and the other's from 0.5 on.
    [[nodiscard]] AppThemeColors lerp(const AppThemeColors& other, double t) const;
    // Anything that is not a palette leaves this palette unchanged.
    [[nodiscard]] AppThemeColors lerp(const QVariant& other, double t) const;

    // Colour with its alpha replaced by fraction, as "accent at 15 %".
    Q_INVOKABLE static QColor withAlpha(const QColor& color, double fraction);

    bool operator==(const AppThemeColors& other) const = default;
};

} // namespace kwitomat

Q_DECLARE_METATYPE(kwitomat::AppThemeColors)
