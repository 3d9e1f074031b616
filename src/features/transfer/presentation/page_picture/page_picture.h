// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>
#include <QtQmlIntegration>

namespace kwitomat {

// A picture of the first page of a PDF, drawn by Qt PDF from the bytes themselves on a worker
// thread at the item's pixel size. While a picture is being drawn, later changes wait and only
// the newest is drawn next; the item keeps showing the previous picture meanwhile.
//
// Drawing the blank form's image takes Qt PDF most of the time. Given the page's text layer (the
// same page without the form), the item first shows the layer over a picture of the form it
// keeps for every size, which is quick, and then the document itself, drawn in full.
class PagePicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray document READ document WRITE setDocument NOTIFY documentChanged)
    // The document without the blank form; empty, or equal to the document, when there is none.
    Q_PROPERTY(QByteArray textLayer READ textLayer WRITE setTextLayer NOTIFY documentChanged)
    // True while the picture shows the current document at the current size.
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    // True until a first picture is drawn (or when the bytes are no readable PDF).
    Q_PROPERTY(bool empty READ isEmpty NOTIFY readyChanged)
    // Width over height of an A4 page.
    Q_PROPERTY(double aspectRatio READ aspectRatio CONSTANT)

public:
    explicit PagePicture(QQuickItem* parent = nullptr);

    [[nodiscard]] const QByteArray& document() const { return m_document; }
    void setDocument(const QByteArray& document);
    [[nodiscard]] const QByteArray& textLayer() const { return m_textLayer; }
    void setTextLayer(const QByteArray& layer);
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool isEmpty() const { return m_image.isNull(); }
    [[nodiscard]] static double aspectRatio();

    void paint(QPainter* painter) override;

    // The first page drawn into an image of at most `pixels`, keeping its proportions; a null
    // image when the bytes are not a readable PDF.
    static QImage render(const QByteArray& pdf, QSize pixels);
    // The same for a text layer, drawn over the blank form's image scaled to the picture.
    static QImage renderOverForm(const QByteArray& textLayer, QSize pixels);

signals:
    void documentChanged();
    void readyChanged();
    // A new picture is on screen.
    void rendered();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void schedule();
    void start();
    // Once the quick picture is up: the document itself.
    void startFull(QSize pixels);
    void finished(const QImage& image, bool final);
    void setReady(bool ready);
    [[nodiscard]] QSize pixelSize() const;

    QByteArray m_document;
    QByteArray m_textLayer;
    QImage m_image;
    bool m_ready = false;
    bool m_running = false;
    bool m_dirty = false;
    bool m_queued = false; // a start is waiting for the event loop
};

} // namespace kwitomat
