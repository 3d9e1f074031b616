#include "features/transfer/domain/pdf_generation_pipeline.h"

#include "core/utils/error.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/print_values.h"

#include <QDir>
#include <QFutureWatcher>
#include <QLocale>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

constexpr int kNotificationMs = 4000;

// Patterns are read with this locale so digits and separators never follow the user's one.
QLocale formatLocale() {
    return {QLocale::English, QLocale::UnitedStates};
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

// A run still on the worker when the application ends has no one to report to; its watcher goes
// with this object, and the thread pool lets the write finish.
PdfGenerationPipeline::~PdfGenerationPipeline() = default;

QString PdfGenerationPipeline::fileNameFor(const QDateTime& time) {
    return u"Kwitomat_"_s + formatLocale().toString(time, u"yyyy-MM-dd_HHmm"_s) + u".pdf"_s;
}

QString PdfGenerationPipeline::historyTimeFor(const QDateTime& time) {
    return formatLocale().toString(time, u"yyyy-MM-dd HH:mm"_s);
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
        {u"odcinek"_s, job.odcinek},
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
    const QString path = documentsDir + u'/' + fileName;
    QSaveFile file(path);
    const auto failed = [&] {
        return Error(u"Nie można zapisać pliku "_s + QDir::toNativeSeparators(path) + u": "_s +
                     file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly)) {
        throw failed();
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw failed();
    }
    if (!file.commit()) {
        throw failed();
    }
    return path;
}

void PdfGenerationPipeline::generate(GenerationPage* page, const TransferFormState& form,
                                     const QVariantMap& settings, const QString& kwotaSlownie) {
    const QPointer<GenerationPage> guard(page);
    if (isOpen(guard)) {
        guard->setGenerating(true);
    }
    ++m_running;

    const PrintJob job = buildPrintJob(form, settings, kwotaSlownie);
    const QString dir = m_deps.documentsDir ? m_deps.documentsDir() : QString();
    auto work = [render = m_deps.render, dir, clock = m_deps.clock, job]() -> Written {
        Written w;
        try {
            if (!render) {
                throw Error(u"Brak generatora PDF"_s);
            }
            w.bytes = render(job);
            // The name is read only now, when the document is ready, as the file is written.
            w.fileName = fileNameFor(clock());
            w.path = writeDocument(dir, w.fileName, w.bytes);
            w.ok = true;
        } catch (const Error& e) {
            w.error = e.text();
        } catch (const std::exception& e) {
            w.error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            w.error = u"nieznany błąd"_s;
        }
        return w;
    };

    auto* watcher = new QFutureWatcher<Written>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, guard, job] {
        const Written written = watcher->result();
        watcher->deleteLater();
        if (written.ok) {
            finish(guard, job, written);
        } else {
            fail(guard, written.error);
        }
        endRun(guard);
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

void PdfGenerationPipeline::finish(QPointer<GenerationPage> page, const PrintJob& job,
                                   const Written& written) {
    try {
        if (m_deps.recordHistory) {
            // Read after the file is written: it may fall in the next minute.
            m_deps.recordHistory(historyEntryFor(job, m_deps.clock()));
        }
        if (!isOpen(page)) {
            return;
        }
        emit notificationRequested(u"PDF zapisany: "_s + written.path, kNotificationMs, false);
        if (m_deps.handOff != nullptr) {
            m_deps.handOff->handOff(written.path, written.bytes, written.fileName);
        }
        if (isOpen(page)) {
            page->closePage();
        }
    } catch (const Error& e) {
        fail(page, e.text());
    } catch (const std::exception& e) {
        fail(page, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        fail(page, u"nieznany błąd"_s);
    }
}

void PdfGenerationPipeline::fail(const QPointer<GenerationPage>& page, const QString& text) {
    if (isOpen(page)) {
        emit notificationRequested(u"Błąd: "_s + text, kNotificationMs, true);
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
