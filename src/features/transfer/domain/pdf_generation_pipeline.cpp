// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/pdf_generation_pipeline.h"

#include "core/utils/error.h"
#include "core/utils/whole_file.h"
#include "core/utils/worker_wait.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/print_values.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Patterns are read with this locale so digits and separators never follow the user's one.
QLocale formatLocale() {
    return {QLocale::English, QLocale::UnitedStates};
}

// "<prefix>2026-12-13_2215.pdf": every document the pipeline saves is named by its minute.
QString stampedFileName(const QString& prefix, const QDateTime& time) {
    return prefix + formatLocale().toString(time, u"yyyy-MM-dd_HHmm"_s) + u".pdf"_s;
}

// A print that did not happen, in the user's words, and where the document is all the same.
QString printFailureText(const QString& error, bool unreachable, const QString& path) {
    const QString why =
        unreachable ? u"Nie udało się połączyć z drukarką. Sprawdź, czy drukarka jest włączona, "
                      u"a usługa drukowania działa."_s
                    : u"Nie udało się wydrukować: %1."_s.arg(error);
    return why + u" PDF zapisany mimo to: "_s + path;
}

bool isOpen(const QPointer<GenerationPage>& page) {
    return !page.isNull() && page->isOpen();
}

} // namespace

struct PdfGenerationPipeline::Written {
    bool ok = false;
    QString error;
    QByteArray bytes;
    QString path;
    QString fileName;
};

PdfGenerationPipeline::PdfGenerationPipeline(Dependencies deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {
    if (!m_deps.clock) {
        m_deps.clock = [] { return QDateTime::currentDateTime(); };
    }
}

// A document or a print still under way runs the renderer and the printer this pipeline was
// given; it ends before they may go. It has no one to report to then: the file is written (and
// the print sent) all the same.
PdfGenerationPipeline::~PdfGenerationPipeline() {
    waitForWorkers(*this);
}

QString PdfGenerationPipeline::fileNameFor(const QDateTime& time) {
    return stampedFileName(u"Kwitomat_"_s, time);
}

QString PdfGenerationPipeline::testPageFileNameFor(const QDateTime& time) {
    return stampedFileName(u"Kwitomat_strona_testowa_"_s, time);
}

QString PdfGenerationPipeline::historyTimeFor(const QDateTime& time) {
    return formatLocale().toString(time, u"yyyy-MM-dd HH:mm"_s);
}

QString PdfGenerationPipeline::bookletFileNameFor(const QDateTime& time) {
    return stampedFileName(u"Kwitomat_ksiazeczka_"_s, time);
}

HistoryEntry PdfGenerationPipeline::bookletHistoryEntryFor(const std::vector<PrintJob>& jobs,
                                                           const QString& pattern,
                                                           const QDateTime& time) {
    HistoryEntry entry = historyEntryFor(jobs.front(), time);
    entry.set(u"ksiazeczka"_s, QString::number(jobs.size()));
    entry.set(u"ksiazeczka_wzor"_s, pattern);
    return entry;
}

HistoryEntry PdfGenerationPipeline::historyEntryFor(const PrintJob& job, const QDateTime& time) {
    return {{
        {u"data"_s, historyTimeFor(time)},
        {u"odbiorca"_s, job.odbiorca},
        {u"odbiorcaCd"_s, job.odbiorcaCd},
        {u"konto"_s, job.konto},
        {u"konto_suffix"_s, kontoSuffix(job.konto)},
        {u"waluta"_s, job.waluta},
        {u"kwota"_s, job.kwota},
        {u"tytul1"_s, job.tytul1},
        {u"tytul2"_s, job.tytul2},
        {u"odcinek"_s, odcinekText(job.odcinek)},
    }};
}

PdfGenerationPipeline::HistoryRecorder
PdfGenerationPipeline::recordInto(SettingsNotifier& settings) {
    return [&settings](const HistoryEntry& entry) { settings.addHistoryEntry(entry); };
}

QString PdfGenerationPipeline::writeDocument(const QString& documentsDir, const QString& fileName,
                                             const QByteArray& bytes) {
    if (documentsDir.isEmpty()) {
        throw Error(u"Nie można ustalić folderu Dokumenty"_s);
    }
    if (!QDir().mkpath(documentsDir)) {
        throw Error(u"Nie można utworzyć folderu "_s + QDir::toNativeSeparators(documentsDir));
    }
    // A document of the same minute is never replaced: the new one takes the next free
    // number ("Kwitomat_2026-12-13_2215_2.pdf").
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    return writeNewFile(documentsDir, stem, extension, bytes);
}

PdfGenerationPipeline::Producer PdfGenerationPipeline::transfers(std::vector<PrintJob> jobs) const {
    return [render = m_deps.render, jobs = std::move(jobs)] {
        if (!render) {
            throw Error(u"Brak generatora PDF"_s);
        }
        return render(jobs);
    };
}

void PdfGenerationPipeline::generate(GenerationPage* page, const TransferFormState& form,
                                     const Settings& settings) {
    startTransfer(page, buildPrintJob(form, settings), std::nullopt);
}

void PdfGenerationPipeline::print(GenerationPage* page, const TransferFormState& form,
                                  const Settings& settings, const PrintRequest& request) {
    startTransfer(page, buildPrinterJob(form, settings), request);
}

void PdfGenerationPipeline::startTransfer(GenerationPage* page, const PrintJob& job,
                                          std::optional<PrintRequest> request) {
    start(page, {.produce = transfers({job}),
                 .fileName = &fileNameFor,
                 .entry = [job](const QDateTime& time) { return historyEntryFor(job, time); },
                 .request = std::move(request)});
}

void PdfGenerationPipeline::generateBooklet(GenerationPage* page,
                                            const QList<TransferFormState>& slips,
                                            const Settings& settings, const QString& pattern) {
    std::vector<PrintJob> jobs;
    jobs.reserve(std::size_t(slips.size()));
    for (const TransferFormState& slip : slips) {
        jobs.push_back(buildPrintJob(slip, settings));
    }
    EntryBuilder entry;
    if (!jobs.empty()) {
        entry = [jobs, pattern](const QDateTime& time) {
            return bookletHistoryEntryFor(jobs, pattern, time);
        };
    }
    start(page, {.produce = transfers(std::move(jobs)),
                 .fileName = &bookletFileNameFor,
                 .entry = std::move(entry)});
}

void PdfGenerationPipeline::generateTestPage(GenerationPage* page, const Settings& settings,
                                             const std::optional<PrintRequest>& request) {
    // Only the calibration of the stored settings matters here, and the print mode when the
    // page goes to the printer: a saved test page is the whole form.
    PrintJob calibration = buildPrintJob({}, settings);
    calibration.textOnly = request.has_value() && printsTextOnly(settings);
    start(page, {.produce =
                     [render = m_deps.renderTestPage, calibration] {
                         if (!render) {
                             throw Error(u"Brak generatora PDF"_s);
                         }
                         return render(calibration);
                     },
                 .fileName = &testPageFileNameFor,
                 .entry = {},
                 .closesPage = false,
                 .request = request});
}

void PdfGenerationPipeline::start(GenerationPage* page, Run run) {
    const QPointer<GenerationPage> guard(page);
    if (isOpen(guard)) {
        guard->setGenerating(true);
    }
    ++m_running;

    const QString dir = m_deps.documentsDir ? m_deps.documentsDir() : QString();
    auto work = [produce = run.produce, dir, clock = m_deps.clock,
                 fileName = run.fileName]() -> Written {
        Written w;
        try {
            w.bytes = produce();
            // The name is read only now, when the document is ready, as the file is written.
            w.path = writeDocument(dir, fileName(clock()), w.bytes);
            w.fileName = QFileInfo(w.path).fileName();
            w.ok = true;
        } catch (...) {
            w.error = currentErrorText();
        }
        return w;
    };

    auto* watcher = new QFutureWatcher<Written>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, guard, run = std::move(run)] {
                const Written written = watcher->result();
                watcher->deleteLater();
                if (written.ok && run.request) {
                    recordAndPrint(guard, run, written);
                    return;
                }
                if (written.ok) {
                    finish(guard, run, written);
                } else {
                    fail(guard, written.error);
                }
                endRun(guard);
            });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

void PdfGenerationPipeline::finish(QPointer<GenerationPage> page, const Run& run,
                                   const Written& written) {
    try {
        if (m_deps.recordHistory && run.entry) {
            // Read after the file is written: it may fall in the next minute.
            m_deps.recordHistory(run.entry(m_deps.clock()));
        }
        if (!isOpen(page)) {
            return;
        }
        m_notices.post(u"PDF zapisany: "_s + written.path);
        if (m_deps.handOff != nullptr) {
            m_deps.handOff->handOff(written.path, written.bytes, written.fileName);
        }
        if (run.closesPage && isOpen(page)) {
            page->closePage();
        }
    } catch (...) {
        fail(page, currentErrorText());
    }
}

void PdfGenerationPipeline::recordAndPrint(const QPointer<GenerationPage>& page, const Run& run,
                                           const Written& written) {
    try {
        if (m_deps.recordHistory && run.entry) {
            m_deps.recordHistory(run.entry(m_deps.clock()));
        }
    } catch (...) {
        // As when the document goes to the viewer: a run that could not record stops here.
        fail(page, currentErrorText());
        endRun(page);
        return;
    }
    // Like the viewer, the printer is only reached while the page that asked is still open.
    if (!isOpen(page)) {
        endRun(page);
        return;
    }
    struct Sent {
        QString printer;          // where it went
        QString error;            // why it did not; empty when it did
        bool unreachable = false; // the print service did not answer at all
    };
    PrintRequest named = *run.request;
    if (named.title.isEmpty()) {
        named.title = written.fileName;
    }
    auto send = [printer = m_deps.printer, bytes = written.bytes, named]() -> Sent {
        try {
            if (!printer) {
                throw Error(u"drukowanie nie jest dostępne"_s);
            }
            return {printer->print(bytes, named).printer.description, {}};
        } catch (const PrintServiceUnreachable& e) {
            return {{}, e.text(), true};
        } catch (...) {
            return {{}, currentErrorText()};
        }
    };
    auto* watcher = new QFutureWatcher<Sent>(this);
    connect(
        watcher, &QFutureWatcherBase::finished, this,
        [this, watcher, page, written, closesPage = run.closesPage] {
            const Sent sent = watcher->result();
            watcher->deleteLater();
            if (isOpen(page) && !sent.error.isEmpty()) {
                // Nothing is lost: the document is on disk, and the page stays for another try.
                // One message, so the failure shows at once rather than after the saved file's.
                m_notices.postError(printFailureText(sent.error, sent.unreachable, written.path));
            } else if (isOpen(page)) {
                m_notices.post(
                    u"Wysłano do drukarki %1. PDF zapisany: %2"_s.arg(sent.printer, written.path));
                if (closesPage) {
                    page->closePage();
                }
            }
            endRun(page);
        });
    watcher->setFuture(QtConcurrent::run(std::move(send)));
}

void PdfGenerationPipeline::fail(const QPointer<GenerationPage>& page, const QString& text) {
    if (isOpen(page)) {
        m_notices.postError(u"Błąd: "_s + text);
    }
}

void PdfGenerationPipeline::endRun(const QPointer<GenerationPage>& page) {
    if (isOpen(page)) {
        page->setGenerating(false);
    }
    --m_running;
    emit runFinished();
}

} // namespace kwitomat
