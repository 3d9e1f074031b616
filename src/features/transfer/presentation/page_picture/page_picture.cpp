// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/page_picture/page_picture.h"

#include "core/pdf/page_geometry.h"
#include "core/pdf/pdf_generator.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QPainter>
#include <QPdfDocument>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace kwitomat {

PagePicture::PagePicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PagePicture::setDocument(const QByteArray& document) {
    if (document == m_document) {
        return;
    }
    m_document = document;
    emit documentChanged();
    schedule();
}

void PagePicture::setTextLayer(const QByteArray& layer) {
    if (layer == m_textLayer) {
        return;
    }
    m_textLayer = layer;
    emit documentChanged();
    schedule();
}

double PagePicture::aspectRatio() {
    return page::kWidth / page::kHeight;
}

QSize PagePicture::pixelSize() const {
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    return {int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))};
}

void PagePicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        schedule();
    }
}

void PagePicture::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        schedule();
    }
}

void PagePicture::setReady(bool ready) {
    if (ready != m_ready) {
        m_ready = ready;
        emit readyChanged();
    }
}

void PagePicture::schedule() {
    setReady(false);
    if (m_running) {
        m_dirty = true;
        return;
    }
    // The document and its text layer arrive one after the other from the same change: the
    // picture starts once both are in, not with the first and a stale second.
    if (m_queued) {
        return;
    }
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            if (m_running) {
                m_dirty = true;
            } else {
                start();
            }
        },
        Qt::QueuedConnection);
}

void PagePicture::start() {
    m_dirty = false;
    const QSize pixels = pixelSize();
    if (m_document.isEmpty() || pixels.isEmpty()) {
        return;
    }
    if (m_textLayer.isEmpty() || m_textLayer == m_document) {
        startFull(pixels);
        return;
    }
    m_running = true;
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, pixels] {
        const QImage quick = watcher->result();
        watcher->deleteLater();
        if (m_dirty) {
            m_running = false;
            start();
            return;
        }
        if (quick.isNull()) { // no form picture to draw on: the document alone then
            startFull(pixels);
            return;
        }
        finished(quick, false);
        startFull(pixels);
    });
    watcher->setFuture(QtConcurrent::run(&PagePicture::renderOverForm, m_textLayer, pixels));
}

void PagePicture::startFull(QSize pixels) {
    m_running = true;
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        const QImage image = watcher->result();
        watcher->deleteLater();
        m_running = false;
        if (m_dirty) {
            start();
            return;
        }
        finished(image, true);
    });
    watcher->setFuture(QtConcurrent::run(&PagePicture::render, m_document, pixels));
}

void PagePicture::finished(const QImage& image, bool final) {
    // The quick picture stays when the full one cannot be drawn: it shows the same page.
    if (!final || !image.isNull() || !m_ready) {
        m_image = image;
    }
    update();
    setReady(!m_image.isNull());
    emit readyChanged(); // `empty` may have changed with the image
    emit rendered();
}

namespace {

struct OpenedPage {
    QBuffer buffer;
    QPdfDocument document;
    QSize size; // the page fitted into the pixels
};

// Loads the first page and fits it into the pixels; false when the bytes are no readable PDF.
bool open(OpenedPage& page, const QByteArray& pdf, QSize pixels) {
    if (pixels.isEmpty()) {
        return false;
    }
    page.buffer.setData(pdf);
    page.buffer.open(QIODevice::ReadOnly);
    page.document.load(&page.buffer);
    if (page.document.status() != QPdfDocument::Status::Ready || page.document.pageCount() < 1) {
        return false;
    }
    const QSizeF points = page.document.pagePointSize(0);
    const double scale =
        std::min(pixels.width() / points.width(), pixels.height() / points.height());
    page.size =
        QSize(int(std::lround(points.width() * scale)), int(std::lround(points.height() * scale)));
    return true;
}

// The blank form's image scaled to one size, kept for the next picture of that size: the
// preview is opened many times at the size of the window.
QImage formAt(QSize size) {
    static std::mutex mutex;
    static QImage original;
    static QImage scaled;
    const std::lock_guard lock(mutex);
    if (original.isNull()) {
        original = QImage(PdfGenerator::builtInForm()).convertToFormat(QImage::Format_RGB32);
    }
    if (original.isNull()) {
        return {};
    }
    if (scaled.size() != size) {
        scaled = original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return scaled;
}

} // namespace

QImage PagePicture::render(const QByteArray& pdf, QSize pixels) {
    OpenedPage page;
    if (!open(page, pdf, pixels)) {
        return {};
    }
    // Qt PDF leaves what the page does not paint transparent; paper is white.
    QImage paper(page.size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, page.document.render(0, page.size));
    return paper;
}

QImage PagePicture::renderOverForm(const QByteArray& textLayer, QSize pixels) {
    OpenedPage page;
    if (!open(page, textLayer, pixels)) {
        return {};
    }
    // The form covers the whole page, as the document draws it.
    QImage paper = formAt(page.size);
    if (paper.isNull()) {
        return {};
    }
    QPainter painter(&paper);
    painter.drawImage(0, 0, page.document.render(0, page.size));
    return paper;
}

void PagePicture::paint(QPainter* painter) {
    if (m_image.isNull()) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_image);
}

} // namespace kwitomat
