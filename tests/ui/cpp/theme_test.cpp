// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/settings_notifier.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/app_theme_mode.h"
#include "ui/theme/app_theme_mode_notifier.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {
namespace {

// Checks the path from a stored settings key to the colours on screen. A key becomes a mode, with
// dark for whatever is not recognised, and the mode selects a palette. The notifier follows the
// settings holder and signals when the mode differs, and the theme then blends from the colours it
// shows to the new palette. The blending arithmetic is tested on its own first; the last tests run
// the whole chain over a temporary store and need the event loop to move.
struct KeyCase {
    const char* name;
    // No value stands for a key that was not stored at all, as opposed to a stored empty text;
    // both give dark.
    std::optional<QString> key;
    AppThemeMode expected;
    // Named in test listings by its case name: the bytes of its texts' pointers would change
    // from build to build.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class ThemeModeFromKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ThemeModeFromKey, MatchesKeysExactly) {
    EXPECT_EQ(theme_mode::fromKey(GetParam().key), GetParam().expected);
}

// The suite builds its test names from the case names, so each must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ThemeModeFromKey,
    ::testing::Values(KeyCase{"office", u"office"_s, AppThemeMode::Office},
                      KeyCase{"dark", u"dark"_s, AppThemeMode::Dark},
                      KeyCase{"contrast", u"contrast"_s, AppThemeMode::Contrast},
                      KeyCase{"contrast_label", u"Wysoki kontrast"_s, AppThemeMode::Dark},
                      KeyCase{"capitalised", u"Office"_s, AppThemeMode::Dark},
                      KeyCase{"padded", u" office"_s, AppThemeMode::Dark},
                      KeyCase{"empty", u""_s, AppThemeMode::Dark},
                      KeyCase{"label_not_key", u"Biuro"_s, AppThemeMode::Dark},
                      KeyCase{"nothing", std::nullopt, AppThemeMode::Dark}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThemeModeFromSettings, EmptyOrIncompleteMapsAreDark) {
    EXPECT_EQ(theme_mode::fromSettings({}), AppThemeMode::Dark);
    EXPECT_EQ(theme_mode::fromSettings({{u"nazwa"_s, u"Jan"_s}}), AppThemeMode::Dark);
    // A key that is present with a null value counts the same as a missing one.
    EXPECT_EQ(theme_mode::fromSettings({{u"theme_mode"_s, QVariant()}}), AppThemeMode::Dark);
    EXPECT_EQ(theme_mode::fromSettings({{u"theme_mode"_s, u"office"_s}}), AppThemeMode::Office);
}

TEST(ThemeModeTexts, KeysAndLabelsRoundTrip) {
    // An unknown key reads as dark, so a broken key shows up here for office and contrast, but not
    // for dark itself.
    for (const auto mode : theme_mode::all()) {
        EXPECT_EQ(theme_mode::fromKey(theme_mode::key(mode)), mode);
    }
    EXPECT_EQ(theme_mode::label(AppThemeMode::Dark), u"Ciemny"_s);
    EXPECT_EQ(theme_mode::label(AppThemeMode::Office), u"Biuro"_s);
    EXPECT_EQ(theme_mode::label(AppThemeMode::Contrast), u"Wysoki kontrast"_s);
    // The settings page lists the looks in this order; stored keys of the first two stay.
    QStringList keys;
    for (const kwitomat::ThemeModeOption& mode : AppThemeModeNotifier::modes()) {
        keys.append(mode.key);
    }
    EXPECT_EQ(keys, (QStringList{u"dark"_s, u"office"_s, u"contrast"_s}));
}

const AppThemeColors& light() {
    return AppThemeColors::light();
}
const AppThemeColors& dark() {
    return AppThemeColors::dark();
}

// A flag cannot be blended, so it takes the target's value from 0.5 on: at 0.49 it is still the
// light palette's false, at 0.5 the dark palette's true.
TEST(PaletteLerp, EndsAndFlagSwitchHalfway) {
    const struct {
        double t;
        bool expectedFlag;
    } cases[] = {{0.0, false}, {0.49, false}, {0.5, true}, {1.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(light().lerp(dark(), c.t).glassEffect, c.expectedFlag);
    }
    EXPECT_EQ(light().lerp(dark(), 0.0), light());
    EXPECT_EQ(light().lerp(dark(), 1.0), dark());
    EXPECT_EQ(dark().lerp(light(), 1.0), light());
}

TEST(PaletteLerp, HalfwayAccentIsTheMeanOfEveryChannel) {
    const QColor accent = light().lerp(dark(), 0.5).accent;
    // 0xFFC75B33 towards 0xFF7C75FF
    EXPECT_NEAR(accent.red(), (0xC7 + 0x7C) / 2.0, 0.51);
    // The means are 161.5 for red, 104 for green and 153 for blue. Channels are read as whole
    // numbers, so red can only be 161 or 162, which is why the tolerance is just above a half.
    EXPECT_NEAR(accent.green(), (0x5B + 0x75) / 2.0, 0.51);
    EXPECT_NEAR(accent.blue(), (0x33 + 0xFF) / 2.0, 0.51);
    EXPECT_EQ(accent.alpha(), 0xFF);
    // Every colour moves, not only the accent.
    const AppThemeColors mid = light().lerp(dark(), 0.5);
    // Halfway must differ from both ends: equal to either one, the surface would have been copied
    // and not blended.
    EXPECT_NE(mid.surface, light().surface);
    EXPECT_NE(mid.surface, dark().surface);
    EXPECT_NE(mid.success, light().success);
}

TEST(PaletteLerp, ChannelsStayInRangeBeyondTheEnds) {
    const AppThemeColors over = light().lerp(dark(), 1.5);
    // Blue runs from 255 towards 38, so at 1.5 it would be 255 - 217 * 1.5 = -70.5 and is held at
    // 0.
    EXPECT_EQ(over.surface.blue(), 0x00) << "white towards 0x1A1A26 overshoots below zero";
    const AppThemeColors under = light().lerp(dark(), -1.0);
    // Going the other way, red would be 255 + 229 = 484 and is held at 255.
    EXPECT_EQ(under.surface.red(), 0xFF);
}

TEST(PaletteLerp, AnythingButAPaletteLeavesItUnchanged) {
    for (const QVariant& other :
         {QVariant(), QVariant(42), QVariant(u"dark"_s), QVariant::fromValue(QColor(Qt::red))}) {
        // At 0.7 a real blend would show, so equality proves that the other value was ignored.
        EXPECT_EQ(light().lerp(other, 0.7), light());
    }
    EXPECT_EQ(light().lerp(QVariant::fromValue(dark()), 1.0), dark());
}

TEST(ThemeForMode, BrightnessAndSurfaceFollowTheMode) {
    const ThemeData office = AppTheme::forMode(AppThemeMode::Office);
    EXPECT_FALSE(office.dark);
    EXPECT_EQ(AppTheme::appColors(office).surface.rgba(), 0xFFFFFFFFu);
    const ThemeData darkTheme = AppTheme::forMode(AppThemeMode::Dark);
    EXPECT_TRUE(darkTheme.dark);
    EXPECT_EQ(AppTheme::appColors(darkTheme).surface.rgba(), 0xFF1A1A26u);
    const ThemeData contrast = AppTheme::forMode(AppThemeMode::Contrast);
    // The high-contrast look counts as a light one, so the flag alone does not tell it from
    // office.
    EXPECT_FALSE(contrast.dark);
    EXPECT_EQ(AppTheme::appColors(contrast), AppThemeColors::highContrast());
    EXPECT_FALSE(AppThemeColors::highContrast().glassEffect) << "blur lowers contrast";
}

TEST(ThemeForMode, TheFirstTwoLooksKeepTheirPalettes) {
    // Spot checks of values screenshots rely on; the high-contrast look is an addition.
    EXPECT_EQ(light().accent.rgba(), 0xFFC75B33u);
    EXPECT_EQ(light().textMuted.rgba(), 0xFF7A756Du);
    EXPECT_EQ(dark().accent.rgba(), 0xFF7C75FFu);
    EXPECT_EQ(dark().textMuted.rgba(), 0xFF5A5A6Eu);
    EXPECT_EQ(AppTheme::appColors(AppTheme::forMode(AppThemeMode::Office)), light());
    EXPECT_EQ(AppTheme::appColors(AppTheme::forMode(AppThemeMode::Dark)), dark());
}

TEST(ThemeForMode, AThemeWithoutPaletteGivesTheDarkOne) {
    // The flag says light on purpose: the fallback is the dark palette whatever the flag says.
    const ThemeData bare{.dark = false, .colors = std::nullopt};
    EXPECT_EQ(AppTheme::appColors(bare), dark());
}

// A settings holder over a throwaway store, loaded like the container does.
struct SettingsFixture {
    // The order of the members matters: the store's path needs the directory, and the holder needs
    // the store. They are destroyed in reverse, so the directory is removed last.
    QTemporaryDir dir;
    SettingsRepository repo{dir.filePath(u"settings.sqlite"_s)};
    SettingsNotifier settings{repo};
};

TEST(ThemeModeHolder, FollowsTheSettingsAndSignalsOnlyRealChanges) {
    SettingsFixture f;
    // Created before load, so the notifier starts from an empty map and the spy sees whatever
    // loading causes.
    AppThemeModeNotifier mode(f.settings);
    QSignalSpy changed(&mode, &AppThemeModeNotifier::modeChanged);
    f.settings.load();
    EXPECT_TRUE(mode.isDark());
    EXPECT_EQ(changed.count(), 0) << "an empty store loads as dark again";

    f.settings.update({{u"theme_mode"_s, u"office"_s}});
    EXPECT_EQ(mode.mode(), AppThemeMode::Office);
    EXPECT_EQ(changed.count(), 1);

    // An update carries only the keys it changes. Had it dropped theme_mode, the mode would have
    // fallen back to dark and been signalled a second time.
    f.settings.update({{u"nazwa"_s, u"Jan Kowalski"_s}});
    EXPECT_EQ(changed.count(), 1) << "other keys leave the mode alone";

    f.settings.update({{u"theme_mode"_s, u"contrast"_s}});
    EXPECT_EQ(mode.mode(), AppThemeMode::Contrast);
    EXPECT_FALSE(mode.isDark()) << "the high-contrast look is light: a light title bar";
    EXPECT_EQ(changed.count(), 2);

    // Clearing removes theme_mode as well, so the mode goes from contrast to the dark default, the
    // third change.
    f.settings.clearAll();
    EXPECT_TRUE(mode.isDark());
    EXPECT_EQ(changed.count(), 3);
}

TEST(ThemeModeHolder, StartsFromTheMapPublishedAtCreation) {
    SettingsFixture f;
    // Saved through the repository, past the settings holder, which learns of it only at load.
    f.repo.save({{u"theme_mode"_s, u"office"_s}});
    AppThemeModeNotifier before(f.settings);
    EXPECT_TRUE(before.isDark()) << "nothing loaded yet: the map is empty";
    f.settings.load();
    AppThemeModeNotifier after(f.settings);
    EXPECT_FALSE(after.isDark());
    // The notifier made before the load has followed it, while the later one read office from the
    // map on creation.
    EXPECT_FALSE(before.isDark());
}

TEST(ThemeTransition, BlendsEveryColourOverTwoHundredMilliseconds) {
    SettingsFixture f;
    f.settings.load();
    AppThemeModeNotifier mode(f.settings);
    AppTheme theme(mode);
    ASSERT_EQ(theme.colors(), dark());

    QList<AppThemeColors> seen;
    // Keeps a copy of the palette at each signal, since the theme's own colours have moved on by
    // the time they are checked.
    QObject::connect(&theme, &AppTheme::colorsChanged, [&] { seen.append(theme.colors()); });
    QElapsedTimer clock;
    clock.start();
    f.settings.update({{u"theme_mode"_s, u"office"_s}});
    // The blend begins within the update call itself, before the event loop has run.
    EXPECT_TRUE(theme.transitioning());
    EXPECT_TRUE(theme.dark()) << "the look switches halfway, not at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !theme.transitioning(); }, 2000));
    // The 20 ms of slack allow for the last frame coming slightly early.
    EXPECT_GE(clock.elapsed(), AppTheme::kTransitionMs - 20);
    EXPECT_EQ(theme.colors(), light());
    EXPECT_FALSE(theme.dark());

    // Frames at either end do not count: only a background unlike both palettes proves that a
    // blend was drawn.
    const auto between = [](const AppThemeColors& c) {
        return c.background != dark().background && c.background != light().background;
    };
    EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(), between)) << "intermediate frames";
}

TEST(ThemeTransition, AChangeMidwayContinuesFromTheColoursOnScreen) {
    SettingsFixture f;
    f.settings.load();
    AppThemeModeNotifier mode(f.settings);
    AppTheme theme(mode);
    f.settings.update({{u"theme_mode"_s, u"office"_s}});
    // Waiting runs the event loop, so the first blend moves on before it is interrupted.
    QTest::qWait(80);
    const AppThemeColors midway = theme.colors();
    QList<AppThemeColors> seen;
    // Connected only now, so that the first palette collected belongs to the second blend and not
    // to the interrupted one.
    QObject::connect(&theme, &AppTheme::colorsChanged, [&] { seen.append(theme.colors()); });
    f.settings.update({{u"theme_mode"_s, u"dark"_s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !theme.transitioning(); }, 2000));
    EXPECT_EQ(theme.colors(), dark());
    // Has to stop the test when it fails, because first() must not be called on an empty list.
    ASSERT_FALSE(seen.isEmpty());
    // The first frame of the new blend starts near the interrupted colours, not at white.
    EXPECT_NEAR(seen.first().background.lightnessF(), midway.background.lightnessF(), 0.15);
}

} // namespace
} // namespace kwitomat
