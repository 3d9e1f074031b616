// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/icon_provider.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Only names made of these: an id is never a path into other resources.
bool isIconName(const QString& id) {
    return !id.isEmpty() && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

} // namespace

IconProvider::IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    if (!isIconName(id)) {
        return {};
    }
    QSvgRenderer renderer(u":/Kwitomat/icons/"_s + id + u".svg"_s);
    if (!renderer.isValid()) {
        return {};
    }
    QSize wanted = renderer.defaultSize();
    if (wanted.isEmpty()) {
        wanted = QSize(24, 24);
    }
    // One side asked for: the other follows the icon's own shape.
    const int width = requestedSize.width();
    const int height = requestedSize.height();
    if (width > 0 && height > 0) {
        wanted = requestedSize;
    } else if (width > 0) {
        wanted = QSize(width, qMax(1, qRound(double(wanted.height()) * width / wanted.width())));
    } else if (height > 0) {
        wanted = QSize(qMax(1, qRound(double(wanted.width()) * height / wanted.height())), height);
    }
    QImage image(wanted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

} // namespace kwitomat
