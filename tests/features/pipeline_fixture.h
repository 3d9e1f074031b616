// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The generation pipeline with stand-ins for the renderer, the history and the desktop: what a
// run did is written down for the tests of the pipeline and of the preview page.

#include "core/utils/error.h"
#include "core/utils/notice_board.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "support/core_application.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>

namespace kwitomat::testing {

using namespace Qt::Literals::StringLiterals;

// Drives a real PdfGenerationPipeline with fakes at its edges, so a test can set up a run and then
// read what came of it from plain members. The pipeline calls the lambdas from deps(), the
// recording hand-off and the page it was given; notices reach the notifications list through a
// signal. The fakes look at flags such as renderFails and historyFails when they are called, so a
// test sets them before it starts a run. Results are complete once runFinished has arrived, which
// runAndWait waits for.
struct Notification {
    QString text;
    int durationMs;
    bool isError;
    // Compares text, duration and the error flag together, so one list comparison in a test also
    // fixes how many notices came and in what order.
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
    // The call is written down first, so a hand-off that then fails still appears in calls. The
    // during hook runs before failWith is looked at, and can therefore change the outcome of the
    // very call it interrupts.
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
    // Clears open as well as noting the event, so isOpen() answers false from here on. A test that
    // sets open to false itself plays the user leaving, and then no "close" appears in events.
    void closePage() override {
        events.append(u"close"_s);
        open = false;
    }
    bool open = true;
    QStringList events;
};

inline QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return {QDate(y, mo, d), QTime(h, mi, s)};
}

// The renderer stands in for the layout: it writes down the values it was given, so the file
// on disk shows exactly what would have been printed.
inline QByteArray describe(const PrintJob& j) {
    // Thirteen values in a fixed order, with empty ones keeping their separators, so a test can
    // match neighbours such as "|amount|words|". A full form ends in "|gotowka" or "|przelew"; a
    // text-only job has "|tylko tekst" after that.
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
                       odcinekText(j.odcinek),
                       j.wplataGotowkowa ? u"gotowka"_s : u"przelew"_s}
               .join(u'|')
               .toUtf8() +
           (j.textOnly ? "|tylko tekst" : "");
}

class PipelineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureCoreApplication(); }

    // The pipeline is built with a null hand-off, so the recorder is attached here. The lambda
    // writes to notifications, which is declared before notices and so outlives the object that
    // emits.
    PipelineTest() {
        pipeline.setHandOff(&handOff);
        pipeline.setNotices(&notices);
        QObject::connect(&notices, &kwitomat::NoticeBoard::posted,
                         [this](const QString& text, int ms, bool isError) {
                             notifications.append({text, ms, isError});
                         });
    }

    // The lambdas capture this, so a pipeline built from them must not outlive the fixture. A test
    // can take a fresh set, replace one member and build a second pipeline that still shares the
    // fixture's records.
    PdfGenerationPipeline::Dependencies deps() {
        return {
            .render =
                [this](const std::vector<PrintJob>& jobs) {
                    renderThread = QThread::currentThread();
                    // Counted before the failure check, so a render that throws is counted too.
                    ++renders;
                    if (renderFails) {
                        throw Error(u"Nie można wczytać czcionki"_s);
                    }
                    // A line a page.
                    QByteArray out;
                    for (const PrintJob& job : jobs) {
                        // The newline goes between jobs, not after them: two jobs give one
                        // newline, a single job none. A description is never empty because of its
                        // separators, so an empty out means the first job.
                        out += (out.isEmpty() ? "" : "\n") + describe(job);
                    }
                    return out;
                },
            .recordHistory =
                [this](const HistoryEntry& entry) {
                    // Appended before the throw, so history also holds an entry whose recording
                    // failed; its size counts attempts, not successes.
                    history.append(entry.fields);
                    if (historyFails) {
                        throw Error(u"disk I/O error"_s);
                    }
                },
            .handOff = nullptr,
            .documentsDir = [this] { return docsDir(); },
            .clock =
                [this] {
                    // The first read gets the first time, the second read the second, and reads
                    // past the end repeat the last one. The list must not be empty, since last()
                    // is evaluated on each read.
                    const QDateTime t = clockTimes.value(clockReads, clockTimes.last());
                    ++clockReads;
                    return t;
                },
            .printer = {},
            // The calibration it was asked for, so the file shows what the page would mark.
            .renderTestPage =
                [](const PrintJob& j) {
                    // With shiftX 1.5, shiftY -1, offsetY 3.5 and a full form this gives "test
                    // page 1.5 -1 3.5 full".
                    return u"test page %1 %2 %3 %4"_s.arg(j.shiftX)
                        .arg(j.shiftY)
                        .arg(j.offsetY)
                        .arg(j.textOnly ? u"text-only"_s : u"full"_s)
                        .toUtf8();
                },
        };
    }

    QString docsDir() const { return tmp.path() + u"/Dokumenty"_s; }

    void runAndWait(GenerationPage* page, const TransferFormState& form,
                    const QVariantMap& settings = {},
                    const std::function<void()>& rightAfterStart = {}) {
        // QSignalSpy::wait() reports a signal that arrives while it waits, so the run has to
        // finish through the event loop. That leaves rightAfterStart a moment when the run has
        // started but runFinished has not yet been delivered.
        QSignalSpy finished(&pipeline, &PdfGenerationPipeline::runFinished);
        pipeline.generate(page, form, settings);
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
    kwitomat::NoticeBoard notices;
    RecordingHandOff handOff;
    // Declared last, so it is destroyed before the hand-off, the notice board and the records its
    // lambdas write to.
    PdfGenerationPipeline pipeline{deps()};
};

inline const TransferFormState kTransfer({.odbiorca = u"Jan Kowalski"_s,
                                          .odbiorcaCd = u"ul. Długa 5"_s,
                                          .konto = u"PL61 1090 1014 0000 0712 1981 2874"_s,
                                          .waluta = u"eur"_s,
                                          .kwota = u"21,5"_s,
                                          .tytul1 = u"Faktura 1/12"_s,
                                          .tytul2 = u"grudzień"_s,
                                          .odcinek = Odcinek::Gorny});

} // namespace kwitomat::testing
