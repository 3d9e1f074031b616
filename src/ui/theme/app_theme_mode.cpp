// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/app_theme_mode.h"

#include "features/settings/data/settings_keys.h"

#include <array>

namespace kwitomat::theme_mode {

namespace {
// Translates looks to stored keys and labels, and keys back to looks, through one constant table
// scanned from the top. Its order is the order all() returns, and its first row supplies the key
// and label for a mode without a row.
struct ModeText {
    AppThemeMode mode;
    const char16_t* key;
    const char16_t* label;
};
// A mode added to the enum needs a row here and a larger array size. Without the row all() omits
// it and key() returns "dark", so saving that key would bring back the dark look.
constexpr std::array<ModeText, 3> kModes{{
    {AppThemeMode::Dark, u"dark", u"Ciemny"},
    {AppThemeMode::Office, u"office", u"Biuro"},
    {AppThemeMode::Contrast, u"contrast", u"Wysoki kontrast"},
}};
} // namespace

QList<AppThemeMode> all() {
    QList<AppThemeMode> out;
    for (const auto& m : kModes) {
        out.append(m.mode);
    }
    return out;
}

QString key(AppThemeMode mode) {
    for (const auto& m : kModes) {
        if (m.mode == mode) {
            return QString::fromUtf16(m.key);
        }
    }
    return QString::fromUtf16(kModes.front().key);
}

QString label(AppThemeMode mode) {
    for (const auto& m : kModes) {
        if (m.mode == mode) {
            return QString::fromUtf16(m.label);
        }
    }
    return QString::fromUtf16(kModes.front().label);
}

bool isDark(AppThemeMode mode) {
    return mode == AppThemeMode::Dark;
}

AppThemeMode fromKey(const std::optional<QString>& key) {
    if (!key) {
        return AppThemeMode::Dark;
    }
    for (const auto& m : kModes) {
        if (*key == QString::fromUtf16(m.key)) {
            return m.mode;
        }
    }
    // "Office" with a capital or an unknown key ends here.
    return AppThemeMode::Dark;
}

AppThemeMode fromSettings(const Settings& settings) {
    // A missing key reads as "dark", a null one as no key at all.
    return fromKey(settings.themeMode());
}

} // namespace kwitomat::theme_mode
