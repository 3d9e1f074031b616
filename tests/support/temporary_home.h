// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QString>
#include <QtGlobal>

namespace kwitomat::testing {

// Points HOME and the XDG folders into home and gives it an empty Documents folder, so that
// nothing a window stores or caches reaches the real user's files.
inline void useAsHome(const QString& home) {
    QDir(home).mkpath(QStringLiteral("Documents"));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
}

} // namespace kwitomat::testing
