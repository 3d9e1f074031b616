// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/router/router.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {
namespace {

// Drives the router's page stack, which starts with the form page "/" and never gets shorter than
// that. Known paths can be pushed, swapped in for the top page or popped, and signal spies count
// what the window would hear of it. Unknown paths and a pop of the last page return false and
// leave both stack and signals untouched.
TEST(Router, StartsAtTheFormPageWithFiveKnownRoutes) {
    Router router;
    EXPECT_EQ(router.stack(), QStringList{u"/"_s});
    QStringList paths;
    for (const Route& route : Router::routes()) {
        paths << QString::fromUtf16(route.path);
        EXPECT_TRUE(Router::screenUrl(QString::fromUtf16(route.path))
                        .endsWith(QString::fromUtf16(route.screen) + u".qml"_s));
    }
    EXPECT_EQ(paths,
              (QStringList{u"/"_s, u"/payees"_s, u"/settings"_s, u"/preview"_s, u"/history"_s}));
}

TEST(Router, PushReplaceAndBackKeepTheStack) {
    Router router;
    QSignalSpy pushed(&router, &Router::pushed);
    QSignalSpy replaced(&router, &Router::replaced);
    QSignalSpy popped(&router, &Router::popped);

    EXPECT_TRUE(router.push(u"/history"_s));
    // Replace swaps only the top entry, so "/history" gives way to "/preview" and the depth stays
    // 2.
    EXPECT_TRUE(router.replace(u"/preview"_s));
    EXPECT_EQ(router.stack(), (QStringList{u"/"_s, u"/preview"_s}));
    EXPECT_TRUE(router.push(u"/"_s)) << "the rail's first entry opens another form page";
    EXPECT_EQ(router.depth(), 3);
    // Two pops take the depth from 3 to 1, which leaves the "/" the router started with.
    EXPECT_TRUE(router.pop());
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.currentPath(), u"/"_s);

    EXPECT_EQ(pushed.count(), 2);
    // The page's address is the second argument of pushed; its first, like that of replaced, is
    // the path.
    EXPECT_EQ(pushed.first().at(1).toString(), u"qrc:/Kwitomat/Transfer/HistoryPage.qml"_s);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(replaced.first().at(0).toString(), u"/preview"_s);
    EXPECT_EQ(popped.count(), 2);
}

TEST(Router, RefusesUnknownPathsAndPoppingTheFormPage) {
    Router router;
    QSignalSpy changed(&router, &Router::stackChanged);
    // Paths match exactly: a near miss, an extra segment, a missing slash and other letter case
    // are all refused.
    const QString unknown[] = {u"/payee"_s, u""_s, u"/preview/1"_s, u"payees"_s, u"/PAYEES"_s};
    for (const QString& path : unknown) {
        EXPECT_FALSE(router.push(path)) << path.toStdString();
        EXPECT_FALSE(router.replace(path)) << path.toStdString();
        EXPECT_TRUE(Router::screenUrl(path).isEmpty());
    }
    EXPECT_FALSE(router.pop());
    EXPECT_EQ(router.stack(), QStringList{u"/"_s});
    EXPECT_EQ(changed.count(), 0);
}

} // namespace
} // namespace kwitomat
