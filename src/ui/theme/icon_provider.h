// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QQuickImageProvider>

namespace kwitomat {

// The interface's icons as "image://icon/<name>": assets/icons/<name>.svg drawn at the size
// asked for. An image read from a file or the resources makes Qt Quick ask Qt Gui once which
// picture formats there are, which loads every image plug-in on the machine (GIF, ICO, JPEG
// and their libraries) before the first frame; through a provider the window draws its SVGs
// without them.
class IconProvider : public QQuickImageProvider {
public:
    IconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace kwitomat
