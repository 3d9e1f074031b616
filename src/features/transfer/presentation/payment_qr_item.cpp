// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/payment_qr_item.h"

#include "core/utils/error.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kwitomat {

PaymentQrItem::PaymentQrItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // Module edges must stay sharp for a camera.
    setAntialiasing(false);
}

void PaymentQrItem::setPayload(const QString& payload) {
    if (payload == m_payload) {
        return;
    }
    m_payload = payload;
    m_matrix.reset();
    if (!payload.isEmpty()) {
        try {
            m_matrix = QrMatrix::encode(payload.toUtf8());
        } catch (const Error&) {
            // A payload never outgrows a symbol; should one, the page shows no code.
        }
    }
    emit payloadChanged();
    update();
}

void PaymentQrItem::paint(QPainter* painter) {
    if (!m_matrix) {
        return;
    }
    const int side = int(std::floor(std::min(width(), height())));
    const int n = m_matrix->sizeWithQuietZone();
    // Whole pixels per module where there is room, so every module has the same size.
    const double module = side >= n ? std::floor(double(side) / n) : double(side) / n;
    const double left = std::floor((width() - module * n) / 2) + QrMatrix::kQuietZone * module;
    const double top = std::floor((height() - module * n) / 2) + QrMatrix::kQuietZone * module;

    painter->fillRect(QRectF(0, 0, width(), height()), Qt::white);
    for (int y = 0; y < m_matrix->size(); ++y) {
        for (int x = 0; x < m_matrix->size(); ++x) {
            if (m_matrix->isDark(x, y)) {
                painter->fillRect(QRectF(left + x * module, top + y * module, module, module),
                                  Qt::black);
            }
        }
    }
}

} // namespace kwitomat
