// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace kwitomat {

// Reads a whole regular file of at most maxBytes. A FIFO, a device or a folder in its place is
// refused without waiting: the file is opened non-blocking and its type checked before a byte
// is read, so a reader on the user interface thread never hangs on it. Throws kwitomat::Error
// with a Polish message naming the file.
QByteArray readRegularFile(const QString& path, qint64 maxBytes);

} // namespace kwitomat
