// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/notification_queue.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {
namespace {

// Runs real queues on short timers and checks which notification is visible and for how long. The
// first request is shown at once and later ones wait behind it; when it runs out or is dismissed,
// a gap passes before the next. The timers move only while qWaitFor runs the event loop, so the
// checks made before it see the state that show or dismiss left behind.
TEST(NotificationQueue, ARequestWaitsWhileAnotherIsShown) {
    NotificationQueue queue;
    queue.setGapMs(20);
    QSignalSpy shown(&queue, &NotificationQueue::shown);
    QElapsedTimer clock;
    clock.start();

    queue.show(u"Zapisano"_s, 150);
    queue.show(u"Błąd: brak miejsca"_s, 150, true);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_TRUE(queue.isVisible());
    EXPECT_EQ(queue.text(), u"Zapisano"_s);
    EXPECT_FALSE(queue.isError());
    EXPECT_EQ(queue.pending(), 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 2; }, 2000));
    // The lower bound is 165 ms: 150 of display and 20 of gap, less 5 for timer rounding.
    EXPECT_GE(clock.elapsed(), 150 + 20 - 5) << "the second one waits for the first and the gap";
    EXPECT_EQ(queue.text(), u"Błąd: brak miejsca"_s);
    EXPECT_TRUE(queue.isError());
    EXPECT_EQ(queue.pending(), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !queue.isVisible(); }, 2000));
    EXPECT_EQ(shown.count(), 2);
}

TEST(NotificationQueue, EachRequestKeepsItsOwnDuration) {
    const struct {
        int requested;
        // Zero and negative requests fall back to the standard 4000 ms.
        int expected;
    } cases[] = {{NotificationQueue::kStandardMs, 4000}, {1500, 1500}, {0, 4000}, {-5, 4000}};
    for (const auto& c : cases) {
        NotificationQueue queue;
        queue.show(u"x"_s, c.requested);
        EXPECT_EQ(queue.durationMs(), c.expected) << c.requested;
    }
    NotificationQueue queue;
    queue.show(u"domyślnie"_s);
    EXPECT_EQ(queue.durationMs(), 4000);
}

TEST(NotificationQueue, DismissEndsTheCurrentOneEarly) {
    NotificationQueue queue;
    queue.setGapMs(10);
    // With 60 seconds each, the second text can appear within the one-second wait only because of
    // dismiss.
    queue.show(u"pierwsze"_s, 60000);
    queue.show(u"drugie"_s, 60000);
    queue.dismiss();
    EXPECT_FALSE(queue.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.isVisible(); }, 1000));
    EXPECT_EQ(queue.text(), u"drugie"_s);
}

} // namespace
} // namespace kwitomat
