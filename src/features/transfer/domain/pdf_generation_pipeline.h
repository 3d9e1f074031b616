// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/print_job.h"
#include "core/print/document_printer.h"
#include "core/utils/notice_board.h"
#include "features/settings/data/history_entry.h"
#include "features/settings/data/settings.h"
#include "features/transfer/domain/document_hand_off.h"
#include "features/transfer/domain/generation_page.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kwitomat {

class SettingsNotifier;

// Turns the transfer shown on the preview into a saved PDF: render and write on a worker thread,
// then, back on the UI thread, record the history entry, report the path, hand the document to
// the desktop and close the page. Lives as long as the application, so a run goes on when its
// page is closed; it then still writes the file and the entry and shows nothing.
class PdfGenerationPipeline : public QObject {
    Q_OBJECT

public:
    // One page a job, in order, in one document.
    using Renderer = std::function<QByteArray(const std::vector<PrintJob>&)>;
    // The calibration test page for the job's calibration and print mode.
    using TestPageRenderer = std::function<QByteArray(const PrintJob&)>;
    using HistoryRecorder = std::function<void(const HistoryEntry&)>;
    using Clock = std::function<QDateTime()>;
    using DocumentsFolder = std::function<QString()>;

    struct Dependencies {
        Renderer render;               // called on a worker thread; throws Error
        HistoryRecorder recordHistory; // called on the UI thread; throws Error
        DocumentHandOff* handOff = nullptr;
        DocumentsFolder documentsDir; // asked on every run; empty: no Documents folder
        Clock clock;                  // local time; read on the worker and on the UI thread
        std::shared_ptr<DocumentPrinter> printer = {}; // called on a worker thread; throws Error
        TestPageRenderer renderTestPage = {};          // called on a worker thread; throws Error
    };

    explicit PdfGenerationPipeline(Dependencies deps, QObject* parent = nullptr);
    ~PdfGenerationPipeline() override;

    void setDocumentsDir(DocumentsFolder dir) { m_deps.documentsDir = std::move(dir); }
    void setDocumentsDir(const QString& dir) {
        m_deps.documentsDir = [dir] { return dir; };
    }
    void setClock(Clock clock) { m_deps.clock = std::move(clock); }
    void setHandOff(DocumentHandOff* handOff) { m_deps.handOff = handOff; }
    void setHistoryRecorder(HistoryRecorder record) { m_deps.recordHistory = std::move(record); }
    void setPrinter(std::shared_ptr<DocumentPrinter> printer) {
        m_deps.printer = std::move(printer);
    }
    // Where a run reports its outcome, while the page that started it is open.
    void setNotices(NoticeBoard* notices) { m_notices.setBoard(notices); }

    // Starts one run for the page with the values it shows. Returns at once.
    void generate(GenerationPage* page, const TransferFormState& form, const Settings& settings);

    // A payment booklet from the same page: every slip a page of one document, saved as
    // "Kwitomat_ksiazeczka_" + time + ".pdf" and recorded as one history entry (see
    // bookletHistoryEntryFor).
    void generateBooklet(GenerationPage* page, const QList<TransferFormState>& slips,
                         const Settings& settings, const QString& pattern);

    // The single transfer's run, ending at the printer instead of the desktop's viewer: the same
    // bytes are saved and recorded first; a failed print leaves the page open with the file saved.
    void print(GenerationPage* page, const TransferFormState& form, const Settings& settings,
               const PrintRequest& request);

    // The calibration test page with the stored calibration and print mode, saved as
    // "Kwitomat_strona_testowa_" + time + ".pdf" and handed to the desktop, or with a request sent
    // to that printer as well. Not a transfer, so it is not recorded in the history, and the page
    // that asked stays open.
    void generateTestPage(GenerationPage* page, const Settings& settings,
                          const std::optional<PrintRequest>& request = std::nullopt);

    bool isRunning() const { return m_running > 0; }
    // What makes the documents: a page picture drawn with it shows the bytes a run saves.
    const Renderer& renderer() const { return m_deps.render; }

    // "Kwitomat_2026-12-13_2215.pdf" for that local time, whatever the system's locale.
    static QString fileNameFor(const QDateTime& time);
    // The "data" of a history entry: "2026-12-13 22:15".
    static QString historyTimeFor(const QDateTime& time);
    static HistoryEntry historyEntryFor(const PrintJob& job, const QDateTime& time);
    // "Kwitomat_ksiazeczka_2026-12-13_2215.pdf".
    static QString bookletFileNameFor(const QDateTime& time);
    // One entry for the whole booklet, so the history keeps one line per document: the first
    // slip as a single transfer would be recorded, which reloads as a printable transfer, and
    // after it "ksiazeczka" (the number of slips) and "ksiazeczka_wzor" (the title pattern).
    static HistoryEntry bookletHistoryEntryFor(const std::vector<PrintJob>& jobs,
                                               const QString& pattern, const QDateTime& time);
    // "Kwitomat_strona_testowa_2026-12-13_2215.pdf".
    static QString testPageFileNameFor(const QDateTime& time);
    // Records through the settings holder, which refreshes the history list.
    static HistoryRecorder recordInto(SettingsNotifier& settings);
    // Writes a new file, never over another: a name already taken gets the next number
    // ("…_2215_2.pdf"). Creates the folder when missing; returns the path; throws Error.
    static QString writeDocument(const QString& documentsDir, const QString& fileName,
                                 const QByteArray& bytes);

signals:
    // After every run, whatever its outcome; for tests and the end-to-end check.
    void runFinished();

private:
    struct Written;
    using EntryBuilder = std::function<HistoryEntry(const QDateTime&)>;
    using FileNamer = QString (*)(const QDateTime&);
    // Makes the document's bytes on the worker thread; throws Error.
    using Producer = std::function<QByteArray()>;
    struct Run {
        Producer produce;
        FileNamer fileName = nullptr;
        EntryBuilder entry;     // empty: nothing is recorded
        bool closesPage = true; // false: the page stays open once the document is out
        std::optional<PrintRequest> request = std::nullopt;
    };
    void start(GenerationPage* page, Run run);
    // One transfer, to the viewer or (with a request) to the printer.
    void startTransfer(GenerationPage* page, const PrintJob& job,
                       std::optional<PrintRequest> request);
    Producer transfers(std::vector<PrintJob> jobs) const;
    void finish(QPointer<GenerationPage> page, const Run& run, const Written& written);
    // Ends the run itself, once the printer has answered.
    void recordAndPrint(const QPointer<GenerationPage>& page, const Run& run,
                        const Written& written);
    void fail(const QPointer<GenerationPage>& page, const QString& text);
    void endRun(const QPointer<GenerationPage>& page);

    Dependencies m_deps;
    NoticeTarget m_notices;
    int m_running = 0;
};

} // namespace kwitomat
