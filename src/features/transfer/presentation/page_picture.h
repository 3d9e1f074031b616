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
class PagePicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray document READ document WRITE setDocument NOTIFY documentChanged)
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
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool isEmpty() const { return m_image.isNull(); }
    [[nodiscard]] static double aspectRatio();

    void paint(QPainter* painter) override;

    // The first page drawn into an image of at most `pixels`, keeping its proportions; a null
    // image when the bytes are not a readable PDF.
    static QImage render(const QByteArray& pdf, QSize pixels);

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
    void setReady(bool ready);
    [[nodiscard]] QSize pixelSize() const;

    QByteArray m_document;
    QImage m_image;
    bool m_ready = false;
    bool m_running = false;
    bool m_dirty = false;
};

} // namespace kwitomat
