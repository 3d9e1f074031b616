#include "core/utils/error.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/preview_presenter.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Notification {
    QString text;
    int durationMs;
    bool isError;
    bool operator==(const Notification&) const = default;
};

struct HandOffCall {
    QString path;
    QByteArray bytes;
    QString fileName;
};

// What the desktop would have been given, instead of starting a viewer.
class RecordingHandOff : public DocumentHandOff {
public:
    void handOff(const QString& path, const QByteArray& bytes, const QString& fileName) override {
        calls.append({path, bytes, fileName});
        if (during) {
            during();
        }
        if (failWith) {
            throw Error(*failWith);
        }
    }
    QList<HandOffCall> calls;
    std::optional<QString> failWith;
    std::function<void()> during;
};

// A page that records what a run did to it.
class RecordingPage : public GenerationPage {
public:
    bool isOpen() const override { return open; }
    void setGenerating(bool generating) override {
        events.append(generating ? u"busy"_s : u"idle"_s);
    }
    void closePage() override {
        events.append(u"close"_s);
        open = false;
    }
    bool open = true;
    QStringList events;
};

QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return {QDate(y, mo, d), QTime(h, mi, s)};
}

// The renderer stands in for the layout: it writes down the values it was given, so the file
// on disk shows exactly what would have been printed.
QByteArray describe(const PrintJob& j) {
    return QStringList{j.odbiorca,
                       j.odbiorcaCd,
                       j.konto,
                       j.waluta,
                       j.kwota,
                       j.kwotaSlownie,
                       j.nazwa,
                       j.adres,
                       j.kontoZleceniodawcy,
                       j.tytul1,
                       j.tytul2,
                       j.odcinek,
                       j.wplataGotowkowa ? u"gotowka"_s : u"przelew"_s}
        .join(u'|')
        .toUtf8();
}

class PipelineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureCoreApplication(); }

    PipelineTest() {
        pipeline.setHandOff(&handOff);
        QObject::connect(&pipeline, &PdfGenerationPipeline::notificationRequested,
                         [this](const QString& text, int ms, bool isError) {
                             notifications.append({text, ms, isError});
                         });
    }

    PdfGenerationPipeline::Dependencies deps() {
        return {
            .render =
                [this](const PrintJob& job) {
                    renderThread = QThread::currentThread();
                    ++renders;
                    if (renderFails) {
                        throw Error(u"Nie można wczytać czcionki"_s);
                    }
                    return describe(job);
                },
            .recordHistory =
                [this](const HistoryEntry& entry) {
                    history.append(entry.fields);
                    if (historyFails) {
                        throw Error(u"disk I/O error"_s);
                    }
                },
            .handOff = nullptr,
            .documentsDir = [this] { return docsDir(); },
            .clock =
                [this] {
                    const QDateTime t = clockTimes.value(clockReads, clockTimes.last());
                    ++clockReads;
                    return t;
                },
        };
    }

    QString docsDir() const { return tmp.path() + u"/Dokumenty"_s; }

    void runAndWait(GenerationPage* page, const TransferFormState& form,
                    const QVariantMap& settings = {}, const QString& words = u"słowa"_s,
                    const std::function<void()>& rightAfterStart = {}) {
        QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
        pipeline.generate(page, form, settings, words);
        if (rightAfterStart) {
            rightAfterStart();
        }
        ASSERT_TRUE(finished.wait(10000));
    }

    QTemporaryDir tmp;
    QList<QDateTime> clockTimes{at(2026, 12, 13, 22, 15)};
    int clockReads = 0;
    std::atomic<int> renders = 0;
    QThread* renderThread = nullptr;
    bool renderFails = false;
    bool historyFails = false;
    QList<QList<std::pair<QString, QString>>> history;
    QList<Notification> notifications;
    RecordingHandOff handOff;
    PdfGenerationPipeline pipeline{deps()};
};

const TransferFormState kTransfer({.odbiorca = u"Jan Kowalski"_s,
                                   .odbiorcaCd = u"ul. Długa 5"_s,
                                   .konto = u"PL61 1090 1014 0000 0712 1981 2874"_s,
                                   .waluta = u"eur"_s,
                                   .kwota = u"21,5"_s,
                                   .tytul1 = u"Faktura 1/12"_s,
                                   .tytul2 = u"grudzień"_s,
                                   .odcinek = u"gorny"_s});

TEST_F(PipelineTest, SuccessfulRunWritesRecordsReportsHandsOverAndCloses) {
    RecordingPage page;
    const QVariantMap settings{{u"nazwa"_s, u"Anna Nowak"_s},
                               {u"konto_zleceniodawcy"_s, u"pl 10 2030"_s},
                               {u"wplata_gotowkowa"_s, false}};
    runAndWait(&page, kTransfer, settings, u"dwadzieścia jeden złotych pięćdziesiąt groszy"_s);

    const QString path = docsDir() + u"/Kwitomat_2026-12-13_2215.pdf"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"Jan Kowalski|ul. Długa 5|61109010140000071219812874|EUR|21,50|"
              u"dwadzieścia jeden złotych pięćdziesiąt groszy|Anna Nowak||102030|"
              u"Faktura 1/12|grudzień|gorny|przelew"_s);
    EXPECT_EQ(QDir(docsDir()).entryList(QDir::Files),
              QStringList{u"Kwitomat_2026-12-13_2215.pdf"_s})
        << "no temporary file may be left beside the document";

    ASSERT_EQ(history.size(), 1);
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
    file.seek(0);
    EXPECT_EQ(handOff.calls[0].bytes, file.readAll());
    // Closed pages are not told to stop being busy: they are gone.
    EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"close"_s}));
    EXPECT_FALSE(pipeline.isRunning());
}

TEST_F(PipelineTest, RendersAwayFromTheUiThread) {
    RecordingPage page;
    runAndWait(&page, kTransfer);
    ASSERT_NE(renderThread, nullptr);
    EXPECT_NE(renderThread, QThread::currentThread());
}

TEST_F(PipelineTest, RecordedValuesAreNormalisedLikeThePrint) {
    const QString zeros = QString(24, u'0');
    struct Case {
        QString konto, kwota, waluta;
        QString expKonto, expSuffix, expKwota, expWaluta;
    };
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
                {.konto = c.konto, .waluta = c.waluta, .kwota = c.kwota, .odcinek = u"oba"_s}));
        ASSERT_EQ(history.size(), 1) << c.konto.toStdString();
        const auto& e = history.first();
        ASSERT_EQ(e.size(), 10);
        EXPECT_EQ(e[3].second, c.expKonto) << c.konto.toStdString();
        EXPECT_EQ(e[4].second, c.expSuffix) << c.konto.toStdString();
        EXPECT_EQ(e[5].second, c.expWaluta) << c.waluta.toStdString();
        EXPECT_EQ(e[6].second, c.expKwota) << c.kwota.toStdString();
    }
}

TEST_F(PipelineTest, SameMinuteReplacesTheFileAndKeepsBothEntries) {
    RecordingPage first;
    runAndWait(&first, kTransfer);
    RecordingPage second;
    runAndWait(&second, kTransfer.copyWith({.odbiorca = u"Ewa"_s}));

    EXPECT_EQ(QDir(docsDir()).entryList(QDir::Files),
              QStringList{u"Kwitomat_2026-12-13_2215.pdf"_s});
    QFile file(docsDir() + u"/Kwitomat_2026-12-13_2215.pdf"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("Ewa|"));
    ASSERT_EQ(history.size(), 2);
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
    const QLocale saved;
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
    enum class Fault { Render, NoDocumentsFolder, DocumentsIsAFile, History, HandOff };
    struct Case {
        const char* name;
        Fault fault;
        QString error;
        bool fileWritten;
        int entries;
        bool savedShown;
    };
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
        renderFails = c.fault == Fault::Render;
        historyFails = c.fault == Fault::History;
        handOff.failWith.reset();
        if (c.fault == Fault::HandOff) {
            handOff.failWith = u"Brak przeglądarki PDF"_s;
        }
        if (c.fault == Fault::NoDocumentsFolder) {
            docs.clear();
        }
        if (c.fault == Fault::DocumentsIsAFile) {
            // A plain file where the folder should be: nothing can be created below it, even as
            // root.
            QFile blocker(root.path() + u"/plik"_s);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            docs = blocker.fileName() + u"/Dokumenty"_s;
        }
        pipeline.setDocumentsDir(docs);
        history.clear();
        notifications.clear();
        handOff.calls.clear();

        RecordingPage page;
        runAndWait(&page, kTransfer);

        const QString path = docs + u"/Kwitomat_2026-12-13_2215.pdf"_s;
        EXPECT_EQ(!docs.isEmpty() && QFile::exists(path), c.fileWritten);
        EXPECT_EQ(history.size(), c.entries);
        ASSERT_EQ(notifications.size(), c.savedShown ? 2 : 1);
        if (c.savedShown) {
            EXPECT_EQ(notifications[0], (Notification{u"PDF zapisany: "_s + path, 4000, false}));
        }
        EXPECT_TRUE(notifications.last().text.startsWith(c.error))
            << notifications.last().text.toStdString();
        EXPECT_EQ(notifications.last().durationMs, 4000);
        EXPECT_TRUE(notifications.last().isError);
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
        auto* page = new RecordingPage;
        QPointer<RecordingPage> alive(page);
        runAndWait(page, kTransfer, {}, u"słowa"_s, [&] {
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
    handOff.during = [&] { page.open = false; };
    runAndWait(&page, kTransfer);
    EXPECT_EQ(notifications.size(), 1);
    EXPECT_EQ(handOff.calls.size(), 1);
    EXPECT_EQ(page.events, QStringList{u"busy"_s});
}

TEST_F(PipelineTest, FailureAfterThePageClosedShowsNothing) {
    historyFails = true;
    RecordingPage page;
    runAndWait(&page, kTransfer, {}, u"słowa"_s, [&] { page.open = false; });
    EXPECT_TRUE(notifications.isEmpty());
    EXPECT_EQ(page.events, QStringList{u"busy"_s});
}

// --- the preview page's state -------------------------------------------------------------

TEST(PreviewRows, ShowTheTransferAsTypedWithTheRoundedAmountAndItsWords) {
    struct Case {
        const char* name;
        TransferFormState::Fields form;
        QList<PreviewRow> expected;
    };
    const QList<Case> cases{
        {"typical",
         {.odbiorca = u"Jan"_s,
          .odbiorcaCd = u"drugi wiersz"_s,
          .konto = u"pl61 1090 1014"_s,
          .waluta = u"PLN"_s,
          .kwota = u"21,5"_s,
          .tytul1 = u"Czynsz"_s,
          .tytul2 = u"luty"_s,
          .odcinek = u"oba"_s},
         {{u"Odbiorca"_s, u"Jan"_s},
          {u"Konto"_s, u"pl61 1090 1014"_s},
          {u"Waluta"_s, u"PLN"_s},
          {u"Kwota"_s, u"21,50 PLN"_s},
          {u"Słownie"_s, u"dwadzieścia jeden złotych pięćdziesiąt groszy"_s},
          {u"Tytułem"_s, u"Czynsz"_s},
          {u"Odcinek"_s, u"Oba odcinki"_s}}},
        {"unparsable amount, empty title line 1",
         {.waluta = u"PLN"_s, .kwota = u"abc"_s, .tytul2 = u"tylko drugi"_s, .odcinek = u"gorny"_s},
         {{u"Odbiorca"_s, u"-"_s},
          {u"Konto"_s, u"-"_s},
          {u"Waluta"_s, u"PLN"_s},
          {u"Kwota"_s, u"0,00 PLN"_s},
          {u"Słownie"_s, u"zero złotych zero groszy"_s},
          {u"Tytułem"_s, u"-"_s},
          {u"Odcinek"_s, u"Tylko górny"_s}}},
        {"lower-case currency stays as typed",
         {.waluta = u"eur"_s, .kwota = u"12"_s, .odcinek = u"dolny"_s},
         {{u"Odbiorca"_s, u"-"_s},
          {u"Konto"_s, u"-"_s},
          {u"Waluta"_s, u"eur"_s},
          {u"Kwota"_s, u"12,00 eur"_s},
          {u"Słownie"_s, u"dwanaście złotych zero groszy"_s},
          {u"Tytułem"_s, u"-"_s},
          {u"Odcinek"_s, u"Tylko dolny"_s}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previewRows(TransferFormState(c.form)), c.expected) << c.name;
    }
}

TEST(PreviewRows, StubLabelFallsBackToBoth) {
    for (const QString& odcinek : {u"oba"_s, u""_s, u"GORNY"_s, u"x"_s}) {
        EXPECT_EQ(previewRows(TransferFormState({.odcinek = odcinek})).last().value,
                  u"Oba odcinki"_s)
            << odcinek.toStdString();
    }
}

TEST(PreviewRows, WordsSpellTheRoundedAmount) {
    // 0,999 shows as 1,00, so the words must say one złoty, not zero.
    const TransferFormState form({.waluta = u"PLN"_s, .kwota = u"0,999"_s});
    EXPECT_EQ(previewRows(form)[3].value, u"1,00 PLN"_s);
    EXPECT_EQ(previewKwotaSlownie(form), u"jeden złoty zero groszy"_s);
}

class PreviewPresenterTest : public PipelineTest {
protected:
    TransferNotifier transfer;
    QVariantMap settings{{u"nazwa"_s, u"Anna"_s}};
    PreviewPresenter presenter{transfer, [this] { return settings; }, pipeline};
};

TEST_F(PreviewPresenterTest, FollowsTheTransferAsItChanges) {
    QSignalSpy rows(&presenter, &PreviewPresenter::rowsChanged);
    transfer.updateKwota(u"7"_s);
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(presenter.rowsForQml().at(3).toMap().value(u"value"_s).toString(), u"7,00 PLN"_s);
}

TEST_F(PreviewPresenterTest, ButtonIsInertWhileARunIsBusyAndWorksAgainAfterAFailure) {
    renderFails = true;
    transfer.updateKwota(u"21,5"_s);
    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    EXPECT_EQ(presenter.generateCaption(), u"Generuj PDF"_s);

    presenter.generatePdf();
    EXPECT_TRUE(presenter.isGenerating());
    EXPECT_EQ(presenter.generateCaption(), u"Generowanie..."_s);
    presenter.generatePdf(); // a second press while busy
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(renders.load(), 1);
    EXPECT_FALSE(presenter.isGenerating());
    EXPECT_EQ(presenter.generateCaption(), u"Generuj PDF"_s);
    EXPECT_TRUE(presenter.isOpen());

    renderFails = false;
    presenter.generatePdf();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(renders.load(), 2);
    const QByteArray printed = handOff.calls.value(0).bytes;
    EXPECT_TRUE(printed.contains("|21,50|dwadzieścia jeden złotych pięćdziesiąt groszy|Anna|"))
        << printed.toStdString();
    EXPECT_FALSE(presenter.isOpen()) << "a successful run closes the page";
}

TEST_F(PreviewPresenterTest, CancelClosesOnceEvenDuringARun) {
    QSignalSpy closing(&presenter, &PreviewPresenter::closeRequested);
    QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
    presenter.generatePdf();
    presenter.close();
    presenter.close();
    EXPECT_EQ(closing.count(), 1);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(closing.count(), 1) << "the finished run does not close the page again";
    EXPECT_EQ(history.size(), 1);
    EXPECT_TRUE(handOff.calls.isEmpty());
    presenter.generatePdf();
    EXPECT_FALSE(pipeline.isRunning()) << "a closed page starts nothing";
}

} // namespace

// --- with the real settings store ---------------------------------------------------------

namespace {

class PipelineWithStoreTest : public PipelineTest {
protected:
    void useStoreAt(const QString& dbPath) {
        repo.emplace(dbPath);
        settingsNotifier.emplace(*repo);
        historyList.emplace(*settingsNotifier, *repo);
        settingsNotifier->load();
        pipeline.setHistoryRecorder(PdfGenerationPipeline::recordInto(*settingsNotifier));
    }

    std::optional<SettingsRepository> repo;
    std::optional<SettingsNotifier> settingsNotifier;
    std::optional<HistoryListNotifier> historyList;
};

TEST_F(PipelineWithStoreTest, EntryReachesTheStoreAndTheHistoryListInOrder) {
    useStoreAt(tmp.path() + u"/settings.sqlite"_s);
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
    EXPECT_EQ(repo->getHistory(), historyList->entries());
}

TEST_F(PipelineWithStoreTest, StoreThatCannotBeOpenedFailsAfterTheFileIsWritten) {
    QFile blocker(tmp.path() + u"/plik"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    useStoreAt(blocker.fileName() + u"/settings.sqlite"_s);
    RecordingPage page;
    runAndWait(&page, kTransfer);
    EXPECT_TRUE(QFile::exists(docsDir() + u"/Kwitomat_2026-12-13_2215.pdf"_s));
    ASSERT_EQ(notifications.size(), 1);
    EXPECT_TRUE(notifications[0].text.startsWith(u"Błąd: "_s))
        << notifications[0].text.toStdString();
    EXPECT_TRUE(notifications[0].isError);
    EXPECT_TRUE(handOff.calls.isEmpty());
    EXPECT_EQ(page.events, (QStringList{u"busy"_s, u"idle"_s}));
}

} // namespace
