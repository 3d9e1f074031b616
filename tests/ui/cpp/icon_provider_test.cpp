// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/icon_provider.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {
namespace {

// Checks the provider that draws the SVG icons bundled in the resources: every bundled icon at the
// asked size, sizes with a side left open, and names it has to refuse. hasInk tells a drawn icon
// from a fully transparent image of the right size, which the size checks alone would let through.
bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(IconProvider, DrawsEveryBundledIconAtTheAskedSize) {
    IconProvider provider;
    const QStringList files = QDir(u":/Kwitomat/icons"_s).entryList({u"*.svg"_s}, QDir::Files);
    // An empty resource folder would run the loop below zero times and pass, so the count is
    // checked first.
    ASSERT_GT(files.size(), 30);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QSize size;
        // Dropping the four characters of ".svg" leaves the bare name the provider takes.
        const QImage image = provider.requestImage(file.chopped(4), &size, QSize(40, 40));
        ASSERT_EQ(image.size(), QSize(40, 40));
        EXPECT_EQ(size, QSize(40, 40));
        EXPECT_TRUE(hasInk(image));
    }
}

TEST(IconProvider, KeepsTheShapeWhenOneSideIsAsked) {
    IconProvider provider;
    QSize size;
    EXPECT_EQ(provider.requestImage(u"arrow_drop_down"_s, &size, QSize(80, -1)).size(),
              QSize(80, 48));
    // QSize() has both sides at -1, so nothing is asked and the icon comes at 24 by 24.
    EXPECT_EQ(provider.requestImage(u"add"_s, &size, QSize()).size(), QSize(24, 24));
}

TEST(IconProvider, GivesNothingForWhatIsNotAnIconName) {
    IconProvider provider;
    for (const QString& id : {u""_s, u"nope"_s, u"add.svg"_s, u"Add"_s,
                              u"../fonts/Inter-Regular.otf"_s, u"/etc/passwd"_s}) {
        SCOPED_TRACE(id.toStdString());
        QSize size;
        EXPECT_TRUE(provider.requestImage(id, &size, QSize(20, 20)).isNull());
    }
}

} // namespace
} // namespace kwitomat
