#pragma once

#include <QByteArray>
#include <QString>

namespace kwitomat {

// Writes a whole file beside its place and renames it over the old one, so a crash or a full
// disk leaves the old file or the new one, never half of it. Throws kwitomat::Error naming the
// file when it cannot be written; the old file then stays as it was.
void writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace kwitomat
