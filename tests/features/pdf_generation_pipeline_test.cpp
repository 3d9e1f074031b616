// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/error.h"
#include "features/pipeline_fixture.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;
using namespace kwitomat::testing;

namespace {

// Drives the pipeline through the shared fixture, which stands in for the renderer, the clock, the
// history recorder and the viewer and records what reaches them. A run goes in a fixed order:
// render on another thread, write the file, record the history entry, post the notification, hand
// the file to the viewer, close the page. The tests stop or disturb that order at different points
// and check that earlier steps stay done and later ones do not happen. The last fixture swaps the
// recorded history for a real settings store.
TEST_F(PipelineTest, SuccessfulRunWritesRecordsReportsHandsOverAndCloses) {
    RecordingPage page;
    const QVariantMap settings{{u"nazwa"_s, u"Anna Nowak"_s},
                               {u"konto_zleceniodawcy"_s, u"pl 10 2030"_s},
                               {u"wplata_gotowkowa"_s, false}};
    runAndWait(&page, kTransfer, settings);

    // The name is built from the fixture's fixed time, 13 December 2026 at 22:15, down to the
    // minute.
    const QString path = docsDir() + u"/Kwitomat_2026-12-13_2215.pdf"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The fixture's renderer returns the values of the print job joined by bars, so the text shows
    // what the renderer was given: the account without spaces or prefix, the currency in capitals,
    // the amount with two decimals, and the payer's account as digits.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"Jan Kowalski|ul. Długa 5|61109010140000071219812874|EUR|21,50|"
              u"dwadzieścia jeden złotych pięćdziesiąt groszy|Anna Nowak||102030|"
              u"Faktura 1/12|grudzień|gorny|przelew"_s);
    EXPECT_EQ(QDir(docsDir()).entryList(QDir::Files),
              QStringList{u"Kwitomat_2026-12-13_2215.pdf"_s})
        << "no temporary file may be left beside the document";

    ASSERT_EQ(history.size(), 1);
    // The entry is an ordered list of pairs, not a map, and the order is part of what is compared.
    // konto_suffix repeats the last four digits of konto.
    const QList<std::pair<QString, QString>> expected{{u"data"_s, u"2026-12-13 22:15"_s},
                                                      {u"odbiorca"_s, u"Jan Kowalski"_s},
                                                      {u"odbiorcaCd"_s, u"ul. Długa 5"_s},
                                                      {u"konto"_s, u"61109010140000071219812874"_s},
                                                      {u"konto_suffix"_s, u"2874"_s},
                                                      {u"waluta"_s, u"EUR"_s},
                                                      {u"kwota"_s, u"21,50"_s},
                                                      {u"tytul1"_s, u"Faktura 1/12"_s},
                                                      {u"tytul2"_s, u"grudzień"_s},
                                                      {u"odcinek"_s, u"gorny"_s}};
    EXPECT_EQ(history.first(), expected);

    EXPECT_EQ(notifications, (QList<Notification>{{u"PDF zapisany: "_s + path, 4000, false}}));
    ASSERT_EQ(handOff.calls.size(), 1);
    EXPECT_EQ(handOff.calls[0].path, path);
    EXPECT_EQ(handOff.calls[0].fileName, u"Kwitomat_2026-12-13_2215.pdf"_s);
    // The first readAll() left the position at the end of the file, so without going back this
    // would compare with an empty array.
    file.seek(0);
    EXPECT_EQ(handOff.calls[0].bytes, file.readAll());
    // Closed pages are not told to stop being busy: they are gone.
    EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"close"_s}));
    EXPECT_FALSE(pipeline.isRunning());
}

TEST_F(PipelineTest, RendersAwayFromTheUiThread) {
    RecordingPage page;
    runAndWait(&page, kTransfer);
    // A thread that was never recorded would also differ from the current one, so the null check
    // has to come first for the next line to mean anything.
    ASSERT_NE(renderThread, nullptr);
    EXPECT_NE(renderThread, QThread::currentThread());
}

// The renderer may use objects that die right after the pipeline: it does not outlive a run.
TEST_F(PipelineTest, DiesOnlyAfterTheRunUnderWay) {
    QSemaphore started;
    std::atomic<bool> done = false;
    PdfGenerationPipeline::Dependencies slow = deps();
    // The render step reports that it has begun, then takes 100 ms before setting the flag. A
    // destructor that returned at once would leave the flag false.
    slow.render = [&](const std::vector<PrintJob>&) {
        started.release();
        QThread::msleep(100);
        done = true;
        return QByteArray("%PDF");
    };
    auto dying = std::make_unique<PdfGenerationPipeline>(slow);
    RecordingPage page;
    dying->generate(&page, kTransfer, {});
    // Waits until the render is really under way. Destroying the pipeline earlier would test a run
    // that had not started, and the timeout keeps a broken start from hanging the test.
    ASSERT_TRUE(started.tryAcquire(1, 10000));
    // The destructor has to block here until the render returns, because the callback uses started
    // and done, which live on this stack frame.
    dying.reset();
    EXPECT_TRUE(done);
}

TEST_F(PipelineTest, RecordedValuesAreNormalisedLikeThePrint) {
    // Together with the check digits 04 this gives the 26 digits of a Polish account. The leading
    // zero must survive, so the account has to be handled as text and not as a number.
    const QString zeros = QString(24, u'0');
    struct Case {
        QString konto, kwota, waluta;
        QString expKonto, expSuffix, expKwota, expWaluta;
    };
    // An amount that cannot be read is recorded as 0,00, and a blank currency as PLN. An account
    // shorter than four digits is its own suffix, so "12" gives "12". Rounding is done on the
    // decimal digits: 2,675 gives 2,68, although the nearest double lies slightly below 2.675 and
    // would round to 2,67.
    const QList<Case> cases{
        {u"PL04 0000 0000 0000 0000 0000 0000"_s, u"7"_s, u""_s, u"04"_s + zeros, u"0000"_s,
         u"7,00"_s, u"PLN"_s},
        {u"pl04 0000 0000 0000 0000 0000 0000"_s, u"abc"_s, u"eur"_s, u"04"_s + zeros, u"0000"_s,
         u"0,00"_s, u"EUR"_s},
        {u"12"_s, u" 1234,567 "_s, u"  "_s, u"12"_s, u"12"_s, u"1234,57"_s, u"PLN"_s},
        {u"12"_s, u"2,675"_s, u" pln "_s, u"12"_s, u"12"_s, u"2,68"_s, u"PLN"_s},
        {u""_s, u""_s, u"usd"_s, u""_s, u""_s, u"0,00"_s, u"USD"_s},
    };
    for (const Case& c : cases) {
        history.clear();
        RecordingPage page;
        runAndWait(
            &page,
            TransferFormState(
                {.konto = c.konto, .waluta = c.waluta, .kwota = c.kwota, .odcinek = Odcinek::Oba}));
        ASSERT_EQ(history.size(), 1) << c.konto.toStdString();
        const auto& e = history.first();
        // The indexes below follow the fixed order of the entry: 3 is the account, 4 its suffix, 5
        // the currency and 6 the amount. Checking the size first keeps them in range.
        ASSERT_EQ(e.size(), 10);
        EXPECT_EQ(e[3].second, c.expKonto) << c.konto.toStdString();
        EXPECT_EQ(e[4].second, c.expSuffix) << c.konto.toStdString();
        EXPECT_EQ(e[5].second, c.expWaluta) << c.waluta.toStdString();
        EXPECT_EQ(e[6].second, c.expKwota) << c.kwota.toStdString();
    }
}

// Two documents of one minute keep a file each: the second name gains a number, and the
// notification and the viewer get the file that was really written. A file another window
// made under the next name in the meantime is left alone too.
TEST_F(PipelineTest, SameMinuteKeepsEveryDocumentInItsOwnFile) {
    RecordingPage first;
    runAndWait(&first, kTransfer);
    RecordingPage second;
    runAndWait(&second, kTransfer.copyWith({.odbiorca = u"Ewa"_s}));
    // Made after the second run and directly through QFile, so the pipeline has no way to know of
    // it except by finding the name taken on disk. The third run must therefore skip from 2 to 4.
    QFile other(docsDir() + u"/Kwitomat_2026-12-13_2215_3.pdf"_s);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("inne okno");
    other.close();
    RecordingPage third;
    runAndWait(&third, kTransfer.copyWith({.odbiorca = u"Ola"_s}));

    // Hidden files are listed as well, so a temporary file with a leading dot would show up here.
    EXPECT_EQ(
        QDir(docsDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{u"Kwitomat_2026-12-13_2215.pdf"_s, u"Kwitomat_2026-12-13_2215_2.pdf"_s,
                     u"Kwitomat_2026-12-13_2215_3.pdf"_s, u"Kwitomat_2026-12-13_2215_4.pdf"_s}));
    // A file that cannot be opened reads as empty, which then fails the comparisons below instead
    // of stopping the test.
    const auto content = [this](const QString& name) {
        QFile file(docsDir() + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(content(u"Kwitomat_2026-12-13_2215.pdf"_s).startsWith("Jan Kowalski|"));
    EXPECT_TRUE(content(u"Kwitomat_2026-12-13_2215_2.pdf"_s).startsWith("Ewa|"));
    EXPECT_EQ(content(u"Kwitomat_2026-12-13_2215_3.pdf"_s), "inne okno");
    EXPECT_TRUE(content(u"Kwitomat_2026-12-13_2215_4.pdf"_s).startsWith("Ola|"));
    ASSERT_EQ(handOff.calls.size(), 3);
    EXPECT_EQ(handOff.calls[1].fileName, u"Kwitomat_2026-12-13_2215_2.pdf"_s);
    EXPECT_EQ(handOff.calls[2].fileName, u"Kwitomat_2026-12-13_2215_4.pdf"_s);
    EXPECT_TRUE(notifications.contains(Notification{
        u"PDF zapisany: "_s + docsDir() + u"/Kwitomat_2026-12-13_2215_2.pdf"_s, 4000, false}));
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0][1].second, u"Jan Kowalski"_s);
    EXPECT_EQ(history[1][1].second, u"Ewa"_s);
}

TEST_F(PipelineTest, FileNameAndEntryTimeAreReadSeparately) {
    // The minute turns between writing the file and recording the entry.
    clockTimes = {at(2026, 12, 31, 23, 59, 59), at(2027, 1, 1, 0, 0, 0)};
    RecordingPage page;
    runAndWait(&page, kTransfer);
    EXPECT_TRUE(QFile::exists(docsDir() + u"/Kwitomat_2026-12-31_2359.pdf"_s));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0][0], std::pair(u"data"_s, u"2027-01-01 00:00"_s));
}

TEST(PipelineNames, TimesUseWesternDigitsWhateverTheLocale) {
    // A default-constructed QLocale copies the current default. It is put back at the end because
    // the default is shared by the whole process and would change later tests.
    const QLocale saved;
    // Arabic and Persian locales can format numbers with their own digits, which would make file
    // names that do not match and history times that do not sort with the others.
    for (const char* name : {"pl_PL", "ar_EG", "fa_IR", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(PdfGenerationPipeline::fileNameFor(at(2026, 3, 4, 5, 6)),
                  u"Kwitomat_2026-03-04_0506.pdf"_s)
            << name;
        EXPECT_EQ(PdfGenerationPipeline::historyTimeFor(at(2026, 3, 4, 17, 6)),
                  u"2026-03-04 17:06"_s)
            << name;
    }
    QLocale::setDefault(saved);
}

TEST_F(PipelineTest, FailuresReportOnceLeaveThePageOpenAndUndoNothing) {
    // The faults are listed in the order in which a run meets them, so each later one leaves more
    // work done behind it.
    enum class Fault { Render, NoDocumentsFolder, DocumentsIsAFile, History, HandOff };
    struct Case {
        const char* name;
        Fault fault;
        QString error;
        bool fileWritten;
        int entries;
        bool savedShown;
    };
    // The expected results follow the order of the steps. A history fault comes after the file is
    // written but before the success message, so the file exists and only the error is shown. A
    // hand-off fault comes after that message, so both are shown. The fixture counts an entry even
    // when recording it then fails, hence 1 for the history fault.
    const QList<Case> cases{
        {"render", Fault::Render, u"Błąd: Nie można wczytać czcionki"_s, false, 0, false},
        {"no Documents folder", Fault::NoDocumentsFolder,
         u"Błąd: Nie można ustalić folderu Dokumenty"_s, false, 0, false},
        {"Documents cannot be created", Fault::DocumentsIsAFile,
         u"Błąd: Nie można utworzyć folderu "_s, false, 0, false},
        {"history write", Fault::History, u"Błąd: disk I/O error"_s, true, 1, false},
        {"hand-off", Fault::HandOff, u"Błąd: Brak przeglądarki PDF"_s, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        QString docs = root.path() + u"/Dokumenty"_s;
        // The fixture serves all the cases in turn, so each fault is set or cleared on every pass;
        // otherwise one case's fault would carry over to the next.
        renderFails = c.fault == Fault::Render;
        historyFails = c.fault == Fault::History;
        handOff.failWith.reset();
        if (c.fault == Fault::HandOff) {
            handOff.failWith = u"Brak przeglądarki PDF"_s;
        }
        if (c.fault == Fault::NoDocumentsFolder) {
            // An empty path stands for a system that names no Documents folder.
            docs.clear();
        }
        if (c.fault == Fault::DocumentsIsAFile) {
            // A plain file where the folder should be: nothing can be created below it, even as
            // root.
            QFile blocker(root.path() + u"/plik"_s);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            // The file object closes at the end of this block but the file stays on disk, so the
            // path still leads through a plain file when the run starts.
            docs = blocker.fileName() + u"/Dokumenty"_s;
        }
        pipeline.setDocumentsDir(docs);
        history.clear();
        notifications.clear();
        handOff.calls.clear();

        RecordingPage page;
        runAndWait(&page, kTransfer);

        const QString path = docs + u"/Kwitomat_2026-12-13_2215.pdf"_s;
        // With an empty folder the path would point at the root of the file system, so the
        // existence check is skipped for that case.
        EXPECT_EQ(!docs.isEmpty() && QFile::exists(path), c.fileWritten);
        EXPECT_EQ(history.size(), c.entries);
        ASSERT_EQ(notifications.size(), c.savedShown ? 2 : 1);
        if (c.savedShown) {
            EXPECT_EQ(notifications[0], (Notification{u"PDF zapisany: "_s + path, 4000, false}));
        }
        // Compared by its start, because the message for a folder that cannot be created goes on
        // with a path that differs on each run.
        EXPECT_TRUE(notifications.last().text.startsWith(c.error))
            << notifications.last().text.toStdString();
        EXPECT_EQ(notifications.last().durationMs, 4000);
        EXPECT_TRUE(notifications.last().isError);
        // After a failure the page is told that the work is over, so the user can try again from
        // the same form. A successful run sends close in place of idle.
        EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"idle"_s})) << "the page stays open";
        EXPECT_TRUE(page.open);
    }
}

TEST_F(PipelineTest, PageClosedDuringTheRunStillGetsFileAndEntryButNothingElse) {
    struct Case {
        const char* name;
        bool destroyPage;
    };
    for (const Case c : {Case{"closed", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        history.clear();
        notifications.clear();
        handOff.calls.clear();
        // Allocated by hand because one case deletes the page in the middle of the run. The
        // pipeline must notice that itself instead of keeping a bare pointer to it.
        auto* page = new RecordingPage;
        // Turns null when the page is deleted, which tells the checks below whether there is still
        // a page to inspect and free.
        QPointer<RecordingPage> alive(page);
        // The callback acts while the run is under way, after the page was marked busy and before
        // the result comes back to it.
        runAndWait(page, kTransfer, {}, [&] {
            if (c.destroyPage) {
                delete page;
            } else {
                page->open = false;
            }
        });
        EXPECT_TRUE(QFile::exists(docsDir() + u"/Kwitomat_2026-12-13_2215.pdf"_s));
        EXPECT_EQ(history.size(), 1);
        EXPECT_TRUE(notifications.isEmpty());
        EXPECT_TRUE(handOff.calls.isEmpty());
        if (!alive.isNull()) {
            EXPECT_EQ(page->events, QStringList{u"busy"_s}) << "no idle and no second close";
            delete page;
        }
    }
}

TEST_F(PipelineTest, PageClosedWhileTheViewerOpensIsNotClosedAgain) {
    RecordingPage page;
    // The hook runs inside the hand-off, after the notification, so the page was open when the
    // success was reported and is closed by the time the pipeline would close it. Whether the page
    // is open has to be asked again after the viewer returns.
    handOff.during = [&] { page.open = false; };
    runAndWait(&page, kTransfer);
    EXPECT_EQ(notifications.size(), 1);
    EXPECT_EQ(handOff.calls.size(), 1);
    EXPECT_EQ(page.events, QStringList{u"busy"_s});
}

TEST_F(PipelineTest, FailureAfterThePageClosedShowsNothing) {
    historyFails = true;
    RecordingPage page;
    // The page closes before the history step fails, so the error has no page to belong to: no
    // message is posted and the page is not told to become idle.
    runAndWait(&page, kTransfer, {}, [&] { page.open = false; });
    EXPECT_TRUE(notifications.isEmpty());
    EXPECT_EQ(page.events, QStringList{u"busy"_s});
}

} // namespace

// --- with the real settings store ---------------------------------------------------------

namespace {

// Replaces the fixture's recorded history with a real repository and its notifiers, so that an
// entry travels through the same objects as in the application.
class PipelineWithStoreTest : public PipelineTest {
protected:
    // Builds the three objects from the bottom up, since each takes references to those before it,
    // and then points the pipeline's recorder at the new notifier. It has to be called before the
    // run starts.
    void useStoreAt(const QString& dbPath) {
        repo.emplace(dbPath);
        settingsNotifier.emplace(*repo);
        historyList.emplace(*settingsNotifier, *repo);
        settingsNotifier->load();
        pipeline.setHistoryRecorder(PdfGenerationPipeline::recordInto(*settingsNotifier));
    }

    // Held as optionals because the database path is known only inside each test. They are
    // declared in order of dependence, so they are destroyed in reverse and no notifier outlives
    // the repository it refers to.
    std::optional<SettingsRepository> repo;
    std::optional<SettingsNotifier> settingsNotifier;
    std::optional<HistoryListNotifier> historyList;
};

TEST_F(PipelineWithStoreTest, EntryReachesTheStoreAndTheHistoryListInOrder) {
    useStoreAt(tmp.path() + u"/settings.sqlite"_s);
    // Connected after the store is loaded, so only changes from the run itself are counted.
    QSignalSpy listChanged(&*historyList, &HistoryListNotifier::entriesChanged);
    RecordingPage page;
    runAndWait(&page, kTransfer);
    EXPECT_GE(listChanged.count(), 1);
    ASSERT_EQ(historyList->entries().size(), 1);
    const HistoryEntry& e = historyList->entries().first();
    QStringList keys;
    for (const auto& [key, value] : e.fields) {
        keys.append(key);
    }
    EXPECT_EQ(keys,
              (QStringList{u"data"_s, u"odbiorca"_s, u"odbiorcaCd"_s, u"konto"_s, u"konto_suffix"_s,
                           u"waluta"_s, u"kwota"_s, u"tytul1"_s, u"tytul2"_s, u"odcinek"_s}));
    EXPECT_EQ(e.value(u"konto_suffix"_s), u"2874"_s);
    // Reading the repository again shows that the entry was really stored and that the list in
    // memory agrees with it.
    EXPECT_EQ(repo->getHistory(), historyList->entries());
}

TEST_F(PipelineWithStoreTest, StoreThatCannotBeOpenedFailsAfterTheFileIsWritten) {
    QFile blocker(tmp.path() + u"/plik"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // A database path below a plain file cannot be opened or created, whatever the user's rights.
    useStoreAt(blocker.fileName() + u"/settings.sqlite"_s);
    RecordingPage page;
    runAndWait(&page, kTransfer);
    EXPECT_TRUE(QFile::exists(docsDir() + u"/Kwitomat_2026-12-13_2215.pdf"_s));
    // The single message is the error: the entry is recorded before the success message is posted,
    // so a failing store holds back that message and the viewer, while the file written earlier
    // stays.
    ASSERT_EQ(notifications.size(), 1);
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd: "_s))
        << notifications[0].text.toStdString();
    EXPECT_TRUE(notifications[0].isError);
    EXPECT_TRUE(handOff.calls.isEmpty());
    EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"idle"_s}));
}

} // namespace
