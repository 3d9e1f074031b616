// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/qr/qr_matrix.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration>
#include <optional>

namespace kwitomat {

// Draws a payment code on screen: dark modules on a white square with the quiet zone, whatever
// the look, since phone cameras read dark on light. Modules are whole pixels, centred in the
// item; the white reaches the item's edges.
class PaymentQrItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The text to encode (UTF-8 in the symbol); empty draws nothing.
    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
    // Modules per side including the quiet zone; 0 without a code.
    Q_PROPERTY(int modules READ modules NOTIFY payloadChanged)

public:
    explicit PaymentQrItem(QQuickItem* parent = nullptr);

    const QString& payload() const { return m_payload; }
    void setPayload(const QString& payload);
    int modules() const { return m_matrix ? m_matrix->sizeWithQuietZone() : 0; }

    void paint(QPainter* painter) override;

signals:
    void payloadChanged();

private:
    QString m_payload;
    std::optional<QrMatrix> m_matrix;
};

} // namespace kwitomat
