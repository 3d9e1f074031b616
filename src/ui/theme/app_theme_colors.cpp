// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/app_theme_colors.h"

#include <algorithm>

namespace kwitomat {

namespace {

// Builds the three fixed palettes and the blends between them. Each palette is filled field by
// field on first request, kept in a function-local static and handed out by const reference.
// lerp() makes a new palette from two others and changes neither. Fields are listed by hand, so a
// new colour needs a line in each of the three makers and in lerp(); a forgotten one stays an
// invalid QColor.
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

AppThemeColors makeLight() {
    AppThemeColors c;
    c.accent = argb(0xFFC75B33);
    c.accentLight = argb(0xFFE07B56);
    c.accentDark = argb(0xFFA84A28);
    c.secondary = argb(0xFF4A7C6F);
    c.background = argb(0xFFF5F0E8);
    c.surface = argb(0xFFFFFFFF);
    c.surfaceHigh = argb(0xFFFAF8F5);
    c.inputFill = argb(0xFFF0EDE6);
    c.textPrimary = argb(0xFF1A1814);
    c.textSecondary = argb(0xFF5A564F);
    c.textMuted = argb(0xFF7A756D);
    c.textHint = argb(0xFFA8A39B);
    c.border = argb(0xFFD4CEC4);
    c.borderVariant = argb(0xFFE2DCD2);
    c.error = argb(0xFFBA1A1A);
    c.success = argb(0xFF2E7D46);
    // AppTheme::dark() returns this flag, so it sets the reported brightness as well as the glass.
    c.glassEffect = false;
    return c;
}

AppThemeColors makeDark() {
    AppThemeColors c;
    c.accent = argb(0xFF7C75FF);
    c.accentLight = argb(0xFF9D97FF);
    c.accentDark = argb(0xFF6C63FF);
    c.secondary = argb(0xFF4ECDC4);
    c.background = argb(0xFF0A0A14);
    c.surface = argb(0xFF1A1A26);
    c.surfaceHigh = argb(0xFF222230);
    c.inputFill = argb(0xFF12121E);
    c.textPrimary = argb(0xFFEEEEF4);
    c.textSecondary = argb(0xFF88889A);
    c.textMuted = argb(0xFF5A5A6E);
    c.textHint = argb(0xFF3A3A4A);
    c.border = argb(0xFF2A2A3E);
    c.borderVariant = argb(0xFF35354A);
    c.error = argb(0xFFE0454B);
    c.success = argb(0xFF34B78F);
    c.glassEffect = true;
    return c;
}

// A light look built for reading: near-black text and dark accents on white, every text at
// 4.5:1 or more against every surface and tint it is drawn on, every edge at 3:1 or more (also
// the borders that screens draw at half strength); no glass, whose blur lowers contrast.
AppThemeColors makeHighContrast() {
    AppThemeColors c;
    c.accent = argb(0xFF1C3FAA);
    c.accentLight = argb(0xFF1F43B0);
    c.accentDark = argb(0xFF0F2A7A);
    c.secondary = argb(0xFF00695C);
    c.background = argb(0xFFF4F4F4);
    c.surface = argb(0xFFFFFFFF);
    c.surfaceHigh = argb(0xFFF7F7F7);
    c.inputFill = argb(0xFFFFFFFF);
    c.textPrimary = argb(0xFF000000);
    c.textSecondary = argb(0xFF262626);
    c.textMuted = argb(0xFF404040);
    c.textHint = argb(0xFF4D4D4D);
    c.border = argb(0xFF1F1F1F);
    c.borderVariant = argb(0xFF595959);
    c.error = argb(0xFFA8001A);
    c.success = argb(0xFF12522A);
    c.glassEffect = false;
    return c;
}

// Mixes each channel as a + (b - a) * t, alpha like the rest and without premultiplying. Red going
// from 0x0A (10) to 0xF5 (245) at t = 0.25 gives 10 + 235 * 0.25 = 68.75, stored as about 69 of
// 255.
QColor blend(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](float x, float y) {
        // The clamp acts on the mixed channel, not on t: at t = 1.5, going from 0.2 to 0.4 gives
        // 0.5. It also keeps the values inside the 0..1 range of ordinary RGB colours for
        // setRgbF().
        return std::clamp(static_cast<double>(x) + (static_cast<double>(y) - x) * t, 0.0, 1.0);
    };
    QColor out;
    out.setRgbF(static_cast<float>(mix(a.redF(), b.redF())),
                static_cast<float>(mix(a.greenF(), b.greenF())),
                static_cast<float>(mix(a.blueF(), b.blueF())),
                static_cast<float>(mix(a.alphaF(), b.alphaF())));
    return out;
}

} // namespace

const AppThemeColors& AppThemeColors::light() {
    // Built on the first call, so code that runs during static initialisation elsewhere can ask
    // for it without depending on the order of source files.
    static const AppThemeColors palette = makeLight();
    return palette;
}

const AppThemeColors& AppThemeColors::dark() {
    static const AppThemeColors palette = makeDark();
    return palette;
}

const AppThemeColors& AppThemeColors::highContrast() {
    static const AppThemeColors palette = makeHighContrast();
    return palette;
}

AppThemeColors AppThemeColors::lerp(const AppThemeColors& other, double t) const {
    AppThemeColors c;
    c.accent = blend(accent, other.accent, t);
    c.accentLight = blend(accentLight, other.accentLight, t);
    c.accentDark = blend(accentDark, other.accentDark, t);
    c.secondary = blend(secondary, other.secondary, t);
    c.background = blend(background, other.background, t);
    c.surface = blend(surface, other.surface, t);
    c.surfaceHigh = blend(surfaceHigh, other.surfaceHigh, t);
    c.inputFill = blend(inputFill, other.inputFill, t);
    c.textPrimary = blend(textPrimary, other.textPrimary, t);
    c.textSecondary = blend(textSecondary, other.textSecondary, t);
    c.textMuted = blend(textMuted, other.textMuted, t);
    c.textHint = blend(textHint, other.textHint, t);
    c.border = blend(border, other.border, t);
    c.borderVariant = blend(borderVariant, other.borderVariant, t);
    c.error = blend(error, other.error, t);
    c.success = blend(success, other.success, t);
    // A flag has no middle value, so it flips once, when the colours are half mixed. Light and
    // high contrast both hold false, so a blend between those two never flips it.
    c.glassEffect = t < 0.5 ? glassEffect : other.glassEffect;
    return c;
}

AppThemeColors AppThemeColors::lerp(const QVariant& other, double t) const {
    // The type must match exactly. Without this test value() could return a default palette of
    // invalid colours and the blend would head towards that; an empty variant also stops here.
    if (other.metaType() != QMetaType::fromType<AppThemeColors>()) {
        return *this;
    }
    return lerp(other.value<AppThemeColors>(), t);
}

QColor AppThemeColors::withAlpha(const QColor& color, double fraction) {
    QColor c = color;
    // The old alpha plays no part: a colour at 0.5 given fraction 0.15 ends at 0.15, not 0.075. A
    // fraction of 1.2 is cut to fully opaque.
    c.setAlphaF(static_cast<float>(std::clamp(fraction, 0.0, 1.0)));
    return c;
}

} // namespace kwitomat
