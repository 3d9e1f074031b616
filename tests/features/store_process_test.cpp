// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/whole_file.h"
#include "features/payees/data/payee_repository.h"
#include "features/settings/data/settings_keys.h"
#include "features/settings/data/settings_repository.h"
#include "store_fixture.h"
#include "support/store_states.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

using namespace Qt::Literals::StringLiterals;
using kwitomat::PayeeModel;
using kwitomat::PayeeRepository;
using kwitomat::SettingsRepository;
using kwitomat::testing::RawDatabase;
using kwitomat::testing::StoreFixture;

namespace {

class StoreProcesses : public StoreFixture {
protected:
    // The child gets a throwaway home too, in case anything asks for the standard folders.
    void start(QProcess& child, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, path(u"home"_s));
        env.insert(u"XDG_DATA_HOME"_s, path(u"home/.local/share"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, path(u"home/.config"_s));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(KWITOMAT_STORE_CHILD), args);
        ASSERT_TRUE(child.waitForStarted(5000));
        ASSERT_TRUE(child.waitForReadyRead(5000)) << "child never got ready";
        ASSERT_EQ(child.readLine().trimmed(), "ready");
    }
};

// A child saves the payee book, two settings and a history entry in a loop and is killed with
// SIGKILL at a random moment, again and again. After every kill the book must be exactly one
// state that was saved, and the database must open with every key from one single update.
TEST_F(StoreProcesses, AKilledWriterLeavesWholeStatesBehind) {
    constexpr int kKills = 100;
    constexpr qint64 kStride = 1'000'000;
    SettingsRepository(dbPath()).save({}); // the store holds every key before the first kill

    QRandomGenerator random(20261215);
    qint64 lastStep = -1;
    int killsAfterWrites = 0;
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < kKills; ++run) {
        SCOPED_TRACE(run);
        QProcess child;
        ASSERT_NO_FATAL_FAILURE(
            start(child, {u"crash"_s, dbPath(), documentsDir(), QString::number(run * kStride)}));
        QThread::usleep(random.bounded(1000u, 40000u));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(5000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child stopped on its own";

        // the book: one whole saved state, never older than the one seen before
        PayeeRepository books{[this] { return documentsDir(); }};
        QList<PayeeModel> book;
        ASSERT_NO_THROW(book = books.loadAll());
        if (!book.isEmpty()) {
            ASSERT_EQ(book.size(), 1);
            const qint64 step = book.first().kwota.chopped(3).toLongLong();
            EXPECT_EQ(book.first(), kwitomat::testing::stepPayee(step));
            EXPECT_GE(step, lastStep);
            killsAfterWrites += step >= run * kStride ? 1 : 0;
            lastStep = step;
        }

        // the settings: intact, every key, and both keys of the last update from the same step
        {
            RawDatabase raw(dbPath());
            EXPECT_EQ(raw.integrity(), u"ok"_s);
        }
        SettingsRepository settings(dbPath());
        QVariantMap map;
        ASSERT_NO_THROW(map = settings.load());
        EXPECT_EQ(RawDatabase(dbPath()).count(u"key <> 'historia'"_s), 13);
        const double shiftX = map.value(u"shift_x"_s).toDouble();
        if (shiftX != kwitomat::settings::kDefaultShiftX) {
            EXPECT_EQ(map.value(u"nazwa"_s),
                      kwitomat::testing::stepName(static_cast<qint64>(shiftX)));
        }
        const auto history = settings.getHistory();
        EXPECT_LE(history.size(), SettingsRepository::kHistoryCap);
        for (const auto& entry : history) {
            ASSERT_EQ(entry, kwitomat::testing::stepHistory(entry.value(u"data"_s).toLongLong()));
        }
    }
    // the kills must have hit running writes, not only start-ups
    EXPECT_GT(killsAfterWrites, kKills / 4);

    // Whatever the kills left beside the book is a temporary copy the next start removes, once
    // it is old enough not to belong to a running window.
    const QFileInfoList left =
        QDir(documentsDir()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : left) {
        QFile aged(file.absoluteFilePath());
        ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                     QFileDevice::FileModificationTime));
    }
    const QStringList removed =
        kwitomat::removeStaleTemporaryFiles(documentsDir(), {u"baza_adresowa.json"_s});
    EXPECT_EQ(QDir(documentsDir()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{u"baza_adresowa.json"_s});
    std::cout << "[          ] " << kKills << " kills, " << killsAfterWrites
              << " after at least one save of their run, " << removed.size()
              << " temporary copies left, " << clock.elapsed() << " ms\n";
}

// Two instances loaded the same settings and then update different keys at the same time.
TEST_F(StoreProcesses, TwoInstancesUpdatingDifferentKeysLoseNeither) {
    constexpr int kUpdates = 150;
    QProcess first;
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(
        start(first, {u"writer"_s, dbPath(), u"nazwa"_s, QString::number(kUpdates)}));
    ASSERT_NO_FATAL_FAILURE(
        start(second, {u"writer"_s, dbPath(), u"adres"_s, QString::number(kUpdates)}));
    first.write("go\n");
    second.write("go\n");
    for (QProcess* child : {&first, &second}) {
        ASSERT_TRUE(child->waitForFinished(15000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0);
    }
    const QVariantMap stored = SettingsRepository(dbPath()).load();
    const QString last = u" "_s + QString::number(kUpdates - 1);
    EXPECT_EQ(stored.value(u"nazwa"_s), u"nazwa"_s + last);
    EXPECT_EQ(stored.value(u"adres"_s), u"adres"_s + last);
    EXPECT_EQ(RawDatabase(dbPath()).count(), 13);
}

// Two windows on one home add payees at the same time, each from the book it loaded at its
// start, while this process keeps its own store open too: no payee is lost.
TEST_F(StoreProcesses, TwoWindowsAddingPayeesAtOnceLoseNone) {
    constexpr int kEach = 40;
    QDir().mkpath(documentsDir());
    PayeeRepository mine{[this] { return documentsDir(); }};
    mine.save({u"CZYNSZ"_s, {}, {}, {}, {}, {}, {}});
    QProcess first;
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(
        start(first, {u"payees"_s, documentsDir(), u"PIERWSZY"_s, QString::number(kEach)}));
    ASSERT_NO_FATAL_FAILURE(
        start(second, {u"payees"_s, documentsDir(), u"DRUGI"_s, QString::number(kEach)}));
    first.write("go\n");
    second.write("go\n");
    for (QProcess* child : {&first, &second}) {
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0);
    }
    mine.save({u"TRZECI"_s, {}, {}, {}, {}, {}, {}});

    QSet<QString> expected{u"CZYNSZ"_s, u"TRZECI"_s};
    for (int k = 0; k < kEach; ++k) {
        expected << u"PIERWSZY %1"_s.arg(k) << u"DRUGI %1"_s.arg(k);
    }
    QSet<QString> stored;
    for (const PayeeModel& payee : PayeeRepository([this] { return documentsDir(); }).loadAll()) {
        stored << payee.alias;
    }
    EXPECT_EQ(stored, expected);
}

} // namespace
