// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/page_document_source.h"

#include "core/utils/error.h"
#include "core/utils/worker_wait.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Makes a page's PDF and its text layer off the object's thread. A refresh reads the current job
// and starts a worker if it differs from the last one started; the worker hands its result back in
// this struct through a future watcher. The members are touched only on the object's own thread,
// so they need no lock.
struct Made {
    QByteArray bytes;
    QByteArray textLayer;
    QString error;
};

} // namespace

PageDocumentSource::PageDocumentSource(JobSource jobs, Renderer render, QObject* parent)
    : QObject(parent), m_jobs(std::move(jobs)), m_render(std::move(render)) {}

PageDocumentSource::~PageDocumentSource() {
    waitForWorkers(*this);
}

void PageDocumentSource::refresh() {
    if (!m_render) {
        return;
    }
    if (m_running) {
        m_dirty = true;
        return;
    }
    const PrintJob job = m_jobs();
    if (m_made && *m_made == job) {
        return;
    }
    start(job);
}

void PageDocumentSource::start(const PrintJob& job) {
    m_running = true;
    m_dirty = false;
    m_made = job;
    auto* watcher = new QFutureWatcher<Made>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        const Made made = watcher->result();
        watcher->deleteLater();
        // Cleared before the signal and the refresh below, which would otherwise only set the
        // dirty flag again and start nothing.
        m_running = false;
        if (made.error.isEmpty()) {
            m_document = made.bytes;
            m_textLayer = made.textLayer;
        }
        m_error = made.error;
        emit documentChanged();
        // The job is read anew here, so a value changed and then changed back during the run
        // starts no second one.
        if (m_dirty) {
            refresh();
        }
    });
    // Renderer and job are captured as copies: the worker never reads members that a setter or a
    // refresh may replace meanwhile.
    watcher->setFuture(QtConcurrent::run([render = m_render, job]() -> Made {
        try {
            Made made{render(job), {}, {}};
            if (job.textOnly) {
                made.textLayer = made.bytes;
            } else {
                PrintJob text = job;
                text.textOnly = true;
                made.textLayer = render(text);
            }
            return made;
        } catch (...) {
            // An exception from either rendering becomes text here; left alone, result() would
            // throw it again inside the finished handler.
            return {{}, {}, currentErrorText()};
        }
    }));
}

} // namespace kwitomat
