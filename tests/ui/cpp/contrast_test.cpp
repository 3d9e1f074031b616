// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The high-contrast look against WCAG 2 AA: every text at 4.5:1 or more on whatever it is drawn
// on, every control edge at 3:1 or more, with the translucent tints and half-strength borders
// the screens use composited as they are on screen.
#include "ui/theme/app_theme_colors.h"

#include <QColor>
#include <QString>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kwitomat {
namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` at `alpha` painted over the opaque `bottom`.
QColor over(const QColor& top, double alpha, const QColor& bottom) {
    const auto mix = [alpha](double t, double b) { return t * alpha + b * (1.0 - alpha); };
    return QColor::fromRgbF(static_cast<float>(mix(top.redF(), bottom.redF())),
                            static_cast<float>(mix(top.greenF(), bottom.greenF())),
                            static_cast<float>(mix(top.blueF(), bottom.blueF())));
}

QString on(const QString& front, const QString& back) {
    return front + QStringLiteral(" on ") + back;
}

struct Named {
    QString name;
    QColor color;
};

struct Pair {
    QString what;
    QColor front;
    QColor back;
};

TEST(ContrastRatio, MatchesTheWcagFormula) {
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    // The fault the look mends: the dark look's muted labels on its cards.
    EXPECT_LT(contrast(AppThemeColors::dark().textMuted, AppThemeColors::dark().surface), 3.0);
    const QColor half = over(Qt::black, 0.5, Qt::white);
    EXPECT_NEAR(half.redF(), 0.5, 0.01);
}

class HighContrastLook : public ::testing::Test {
protected:
    const AppThemeColors& c = AppThemeColors::highContrast();

    // Every plain surface of the screens and every tint they lay over one (pressed, hovered and
    // selected rows and tiles, the stub options, the sender tag, the rail's selected entry).
    std::vector<Named> backdrops() const {
        const std::vector<Named> plain = {{"background", c.background},
                                          {"surface", c.surface},
                                          {"surfaceHigh", c.surfaceHigh},
                                          {"inputFill", c.inputFill}};
        struct Tint {
            const char* name;
            QColor color;
            std::vector<double> alphas;
        };
        const std::vector<Tint> tints = {
            {"accent", c.accent, {0.05, 0.06, 0.08, 0.12, 0.15, 0.25}},
            {"success", c.success, {0.15, 0.25}},
            {"textMuted", c.textMuted, {0.08, 0.12}},
        };
        std::vector<Named> out = plain;
        for (const auto& base : plain) {
            for (const auto& tint : tints) {
                for (const double alpha : tint.alphas) {
                    out.push_back({QStringLiteral("%1 at %2 over %3")
                                       .arg(QLatin1String(tint.name))
                                       .arg(alpha)
                                       .arg(base.name),
                                   over(tint.color, alpha, base.color)});
                }
            }
        }
        return out;
    }

    static void expectAtLeast(const std::vector<Pair>& pairs, double minimum) {
        for (const auto& p : pairs) {
            const double ratio = contrast(p.front, p.back);
            EXPECT_GE(ratio, minimum)
                << p.what.toStdString() << ": " << ratio << ":1 (" << p.front.name().toStdString()
                << " on " << p.back.name().toStdString() << ")";
        }
    }
};

TEST_F(HighContrastLook, EveryTextReadsOnEveryBackdrop) {
    // Text roles of the theme, the accents drawn as text (links, selected choices, tags), the
    // error and success texts, and the about labels drawn at 60 % of the main text colour.
    const std::vector<Named> texts = {{"textPrimary", c.textPrimary},
                                      {"textSecondary", c.textSecondary},
                                      {"textMuted", c.textMuted},
                                      {"textHint", c.textHint},
                                      {"accent", c.accent},
                                      {"accentLight", c.accentLight},
                                      {"error", c.error},
                                      {"success", c.success}};
    std::vector<Pair> pairs;
    for (const auto& back : backdrops()) {
        for (const auto& text : texts) {
            pairs.push_back({on(text.name, back.name), text.color, back.color});
        }
        pairs.push_back({on(QStringLiteral("textPrimary at 60 %"), back.name),
                         over(c.textPrimary, 0.6, back.color), back.color});
    }
    // White captions and icons: filled buttons and the header (accent to accentDark), the rail's
    // logo, error notifications.
    for (const auto& back : std::vector<Named>{
             {"accent", c.accent}, {"accentDark", c.accentDark}, {"error", c.error}}) {
        pairs.push_back({on(QStringLiteral("white"), back.name), Qt::white, back.color});
    }
    expectAtLeast(pairs, 4.5);
}

TEST_F(HighContrastLook, EveryControlEdgeStandsOut) {
    // Outlines of cards and fields (the accent cards and recent rows draw theirs at half and 60 %
    // strength), focus and outlined-button edges, fields in error, the calibration rows' edge,
    // the toolkit's secondary outline, the payer card's stripe and the sheets' drag handle.
    struct Edge {
        const char* name;
        QColor color;
        double alpha;
    };
    const std::vector<Edge> edges = {
        {"border", c.border, 1.0},
        {"border at 50 %", c.border, 0.5},
        {"border at 60 %", c.border, 0.6},
        {"borderVariant", c.borderVariant, 1.0},
        {"accent", c.accent, 1.0},
        {"error", c.error, 1.0},
        {"accentLight at 60 %", c.accentLight, 0.6},
        {"secondary", c.secondary, 1.0},
        {"textMuted", c.textMuted, 1.0},
    };
    const std::vector<Named> backs = {{"background", c.background},
                                      {"surface", c.surface},
                                      {"surfaceHigh", c.surfaceHigh},
                                      {"inputFill", c.inputFill}};
    std::vector<Pair> pairs;
    for (const auto& back : backs) {
        for (const auto& edge : edges) {
            pairs.push_back({on(QString::fromLatin1(edge.name), back.name),
                             over(edge.color, edge.alpha, back.color), back.color});
        }
    }
    expectAtLeast(pairs, 3.0);
}

// The switch (AppSwitch) and the focus ring (FocusRing) in every look, measured: the off
// switch's outline and knob in textSecondary, the on switch's accent track with its white
// knob, the slider's accent knob, and the keyboard's ring in textPrimary, against every plain
// surface a control sits on.
TEST(EveryLook, SwitchesKnobsAndTheFocusRingStandOut) {
    const std::pair<const char*, const AppThemeColors&> looks[] = {
        {"dark", AppThemeColors::dark()},
        {"office", AppThemeColors::light()},
        {"contrast", AppThemeColors::highContrast()},
    };
    for (const auto& [look, c] : looks) {
        const std::vector<Named> backs = {{QStringLiteral("background"), c.background},
                                          {QStringLiteral("surface"), c.surface},
                                          {QStringLiteral("surfaceHigh"), c.surfaceHigh},
                                          {QStringLiteral("inputFill"), c.inputFill}};
        for (const Named& back : backs) {
            for (const auto& [what, color] :
                 {std::pair{"switch off", c.textSecondary}, std::pair{"switch on, knob", c.accent},
                  std::pair{"focus ring", c.textPrimary}}) {
                EXPECT_GE(contrast(color, back.color), 3.0)
                    << look << ": " << what << " on " << back.name.toStdString();
            }
        }
        EXPECT_GE(contrast(Qt::white, c.accent), 3.0) << look << ": white knob on the accent";
    }
}

} // namespace
} // namespace kwitomat
