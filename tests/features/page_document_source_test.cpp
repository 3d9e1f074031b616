// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes behind the page picture: made off the UI thread, and while one is being made only
// the newest job waits.

#include "core/utils/error.h"
#include "features/transfer/domain/page_document_source.h"
#include "support/core_application.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

class PageSource : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureCoreApplication(); }

    void waitIdle(PageDocumentSource& pending) {
        QSignalSpy changed(&pending, &PageDocumentSource::documentChanged);
        while (pending.isBusy()) {
            ASSERT_TRUE(changed.wait(10000));
        }
    }

    PrintJob job;
    QMutex mutex;
    QStringList made; // the names of the jobs the renderer was given, in order ("text:" twins too)
    QThread* thread = nullptr;
    QSemaphore gate{1000}; // a render takes one permit: tests hold the renderer by emptying it
    PageDocumentSource source{[this] { return job; },
                              [this](const PrintJob& j) {
                                  gate.acquire();
                                  const QMutexLocker lock(&mutex);
                                  thread = QThread::currentThread();
                                  const QString name =
                                      (j.textOnly ? u"text:"_s : QString()) + j.odbiorca;
                                  made.append(name);
                                  if (j.odbiorca == u"zły"_s) {
                                      throw Error(u"nie da się"_s);
                                  }
                                  return name.toUtf8();
                              }};
};

TEST_F(PageSource, MakesTheNewestJobOnceThoughItChangedManyTimesMeanwhile) {
    gate.acquire(1000);
    job.odbiorca = u"A"_s;
    source.refresh();
    for (const QString& step : {u"B"_s, u"C"_s, u"D"_s}) {
        job.odbiorca = step;
        source.refresh();
    }
    gate.release(1000);
    waitIdle(source);
    EXPECT_EQ(made, (QStringList{u"A"_s, u"text:A"_s, u"D"_s, u"text:D"_s}));
    EXPECT_EQ(source.document(), "D");
    EXPECT_EQ(source.textLayer(), "text:D");
    EXPECT_NE(thread, QThread::currentThread());

    source.refresh(); // the job is what was made last: nothing to do
    EXPECT_FALSE(source.isBusy());
    EXPECT_EQ(made.size(), 4);
}

// A text-only page is its own text layer: made once.
TEST_F(PageSource, ATextOnlyPageIsItsOwnTextLayer) {
    job.odbiorca = u"A"_s;
    job.textOnly = true;
    source.refresh();
    waitIdle(source);
    EXPECT_EQ(made, (QStringList{u"text:A"_s}));
    EXPECT_EQ(source.document(), source.textLayer());
}

TEST_F(PageSource, AFailureIsReportedAndKeepsTheLastGoodDocument) {
    job.odbiorca = u"A"_s;
    source.refresh();
    waitIdle(source);
    job.odbiorca = u"zły"_s;
    source.refresh();
    waitIdle(source);
    EXPECT_EQ(source.document(), "A");
    EXPECT_EQ(source.textLayer(), "text:A") << "the layer stays with its document";
    EXPECT_EQ(source.error(), u"nie da się"_s);
    job.odbiorca = u"B"_s;
    source.refresh();
    waitIdle(source);
    EXPECT_EQ(source.document(), "B");
    EXPECT_TRUE(source.error().isEmpty());
}

// A source without a renderer (a page with no pipeline yet) does nothing until it gets one.
TEST_F(PageSource, WaitsForItsRenderer) {
    PageDocumentSource later([this] { return job; }, {});
    job.odbiorca = u"A"_s;
    later.refresh();
    EXPECT_FALSE(later.isBusy());
    later.setRenderer([](const PrintJob& j) { return j.odbiorca.toUtf8(); });
    later.refresh();
    waitIdle(later);
    EXPECT_EQ(later.document(), "A");
}

// The renderer may use objects that die with the source's owner: the source does not outlive a
// render it started.
TEST_F(PageSource, DiesOnlyAfterTheRenderUnderWay) {
    QSemaphore started;
    std::atomic<bool> done = false;
    auto dying = std::make_unique<PageDocumentSource>([this] { return job; },
                                                      [&](const PrintJob& j) {
                                                          started.release();
                                                          QThread::msleep(100);
                                                          done = true;
                                                          return j.odbiorca.toUtf8();
                                                      });
    job.odbiorca = u"A"_s;
    dying->refresh();
    ASSERT_TRUE(started.tryAcquire(1, 10000));
    dying.reset();
    EXPECT_TRUE(done);
}

} // namespace
