// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/file_reader.h"

#include "core/utils/error.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Reads a whole file into memory and turns each failure into an Error whose Polish text names the
// path. readRegularFile opens a descriptor, hands it to a QFile, checks type and size on that
// descriptor, and then reads in chunks up to the limit. The helpers above it only word the
// message: the system's reason, the size limit and the sentence around them.
QString reason(int error) {
    switch (error) {
    case ENOENT:
        return u"plik nie istnieje"_s;
    case EACCES:
    case EPERM:
        return u"brak uprawnień"_s;
    case EISDIR:
        return u"to folder, nie plik"_s;
    case ELOOP:
        return u"zapętlone dowiązanie"_s;
    case EIO:
        return u"błąd wejścia/wyjścia"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Uses a larger unit only when it divides evenly, so the limit is never shown rounded: 5242880 is
// "5 MB", but 1536 is "1536 B".
QString sizeText(qint64 bytes) {
    constexpr qint64 kKiB = 1024;
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) {
        return u"%1 MB"_s.arg(bytes / (kKiB * kKiB));
    }
    if (bytes >= kKiB && bytes % kKiB == 0) {
        return u"%1 kB"_s.arg(bytes / kKiB);
    }
    return u"%1 B"_s.arg(bytes);
}

Error cannotRead(const QString& path, const QString& why) {
    return Error(u"nie można odczytać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), why));
}

} // namespace

QByteArray readRegularFile(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    // O_CLOEXEC keeps the descriptor from passing to a program started while the file is open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw cannotRead(path, reason(errno));
    }
    QFile file;
    // From here the descriptor belongs to the QFile, which closes it on every path.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotRead(path, file.errorString());
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        throw cannotRead(path, reason(errno));
    }
    // Opening a folder read-only succeeds on Linux, so open() does not report this case.
    if (S_ISDIR(info.st_mode)) {
        throw cannotRead(path, reason(EISDIR));
    }
    if (!S_ISREG(info.st_mode)) {
        throw cannotRead(path, u"to nie jest zwykły plik"_s);
    }
    const auto tooLarge = [&] {
        return cannotRead(path, u"plik jest za duży (ponad %1)"_s.arg(sizeText(maxBytes)));
    };
    if (info.st_size > maxBytes) {
        throw tooLarge();
    }
    // Bounded again while reading: the file may grow after the check.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    QByteArray chunk(qsizetype{64} * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0) {
            throw cannotRead(path, file.errorString());
        }
        if (n == 0) {
            break;
        }
        // Tested before appending, so the result never exceeds maxBytes; a file of exactly
        // maxBytes passes.
        if (bytes.size() + n > maxBytes) {
            throw tooLarge();
        }
        bytes.append(chunk.constData(), static_cast<qsizetype>(n));
    }
    return bytes;
}

} // namespace kwitomat
