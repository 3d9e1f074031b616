// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/print_job.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace kwitomat {

// Keeps the PDF bytes of one page in step with the values it is made from. Every refresh reads
// the job on the UI thread; a job that differs from the last one is made on a worker thread.
// While one is being made, further refreshes wait and only the newest job is made next, so a
// slider drag never queues a document per step.
class PageDocumentSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(QByteArray document READ document NOTIFY documentChanged)
    // The same page without the blank form, every glyph where the document has it: what a page
    // picture draws over a picture of the form it keeps, long before the whole page is drawn.
    // Equal to the document when that is text-only; empty when the job could not be made.
    Q_PROPERTY(QByteArray textLayer READ textLayer NOTIFY documentChanged)
    // Why the newest job could not be made; empty when the document is current.
    Q_PROPERTY(QString error READ error NOTIFY documentChanged)

public:
    using JobSource = std::function<PrintJob()>;
    using Renderer = std::function<QByteArray(const PrintJob&)>; // throws Error

    // Without a renderer, refreshes do nothing until one is set.
    PageDocumentSource(JobSource jobs, Renderer render, QObject* parent = nullptr);
    // Waits for the page being made: the renderer it runs may use objects that die with us.
    ~PageDocumentSource() override;
    PageDocumentSource(const PageDocumentSource&) = delete;
    PageDocumentSource& operator=(const PageDocumentSource&) = delete;
    void setRenderer(Renderer render) { m_render = std::move(render); }

    [[nodiscard]] const QByteArray& document() const { return m_document; }
    [[nodiscard]] const QByteArray& textLayer() const { return m_textLayer; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] bool isBusy() const { return m_running; }

    // The values may have changed: makes the page anew, now or after the one being made.
    void refresh();

signals:
    void documentChanged();

private:
    void start(const PrintJob& job);

    JobSource m_jobs;
    Renderer m_render;
    QByteArray m_document;
    QByteArray m_textLayer;
    QString m_error;
    std::optional<PrintJob> m_made; // the job of the document, or of the one being made
    bool m_running = false;
    bool m_dirty = false;
};

} // namespace kwitomat
