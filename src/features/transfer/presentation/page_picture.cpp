/*
 * Turns the first page of a PDF held in memory into a picture and paints it as a Qt Quick item. A
 * new document, size, scene or pixel ratio goes through schedule() to start(), which hands
 * render() to a worker thread. The finished handler stores the image that paint() draws, and one
 * drawing runs at a time.
 */
#include "features/transfer/presentation/page_picture.h"

#include "core/pdf/page_geometry.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QPainter>
#include <QPdfDocument>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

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

double PagePicture::aspectRatio() {
    return page::kWidth / page::kHeight;
}

QSize PagePicture::pixelSize() const {
    // Until the item is in a window the ratio counts as 1.0, so entering a scene has to schedule
    // again.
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
        // Several changes during one drawing leave a single mark, so they cost one further
        // drawing, made from the newest values.
        m_dirty = true;
        return;
    }
    start();
}

void PagePicture::start() {
    m_dirty = false;
    const QSize pixels = pixelSize();
    if (m_document.isEmpty() || pixels.isEmpty()) {
        return;
    }
    m_running = true;
    auto* watcher = new QFutureWatcher<QImage>(this);
    // With the item as context this runs on its own thread, so the flags and the image need no
    // lock.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        m_image = watcher->result();
        watcher->deleteLater();
        m_running = false;
        update();
        if (m_dirty) {
            start();
            return;
        }
        setReady(!m_image.isNull());
        emit readyChanged(); // `empty` may have changed with the image
        emit rendered();
    });
    // The future is set after connecting so that its end cannot be missed; the worker gets its own
    // copies of the arguments.
    watcher->setFuture(QtConcurrent::run(&PagePicture::render, m_document, pixels));
}

QImage PagePicture::render(const QByteArray& pdf, QSize pixels) {
    if (pixels.isEmpty()) {
        return {};
    }
    // Declared before the document, which reads from it, so that it is destroyed after it.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) {
        return {};
    }
    const QSizeF page = document.pagePointSize(0);
    // The smaller ratio fits both sides: a 595 x 842 page in 600 x 800 pixels scales by about 0.95
    // to 565 x 800.
    const double scale = std::min(pixels.width() / page.width(), pixels.height() / page.height());
    const QSize size(int(std::lround(page.width() * scale)),
                     int(std::lround(page.height() * scale)));
    // Qt PDF leaves what the page does not paint transparent; paper is white.
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, document.render(0, size));
    return paper;
}

void PagePicture::paint(QPainter* painter) {
    if (m_image.isNull()) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture of an earlier size is stretched to the item until its replacement arrives.
    painter->drawImage(boundingRect(), m_image);
}

} // namespace kwitomat
