// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/whole_file.h"

#include "core/utils/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// A temporary file of writeNewFile: hidden, and a name no document of ours takes.
const QString kNewFilePrefix = u".kwitomat-zapis-"_s;
constexpr int kRandomChars = 6;
// "Kwitomat_…_9999.pdf" is far beyond what one minute of work makes.
constexpr int kMaxCounter = 9999;
// A temporary file younger than this may still be written by another window.
constexpr qint64 kStaleSeconds = 60;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Writes every byte to fd and syncs it; returns 0 or the error number of the first failure.
int writeAllAndSync(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    auto left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // Some file systems report a lack of space only when the data reaches the disk.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        return errno;
    }
    return 0;
}

// Best effort: a renamed or linked name survives a power cut only once its folder is synced;
// the write itself has succeeded either way.
void syncFolder(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Why opening path for writing failed, as an error number, when Qt does not keep errno.
int openFailure(const QString& path, int saved) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return EISDIR;
    }
    if (info.exists() && !info.isWritable()) {
        return EACCES;
    }
    const QString dir = info.absolutePath();
    if (!QFileInfo(dir).isDir()) {
        return QFileInfo::exists(dir) ? ENOTDIR : ENOENT;
    }
    if (::access(QFile::encodeName(dir).constData(), W_OK) != 0) {
        return errno;
    }
    return saved != 0 ? saved : EIO;
}

QString randomChars() {
    static const QString kChars =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    QString text;
    for (int i = 0; i < kRandomChars; ++i) {
        text += kChars.at(static_cast<qsizetype>(
            QRandomGenerator::global()->bounded(static_cast<quint32>(kChars.size()))));
    }
    return text;
}

// Creates a new temporary file in dir; returns its descriptor and sets path, or -1 and errno.
int createTemporary(const QString& dir, QString& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = dir + u'/' + kNewFilePrefix + randomChars();
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Where hard links are not known (some USB-stick and network file systems), the name is taken
// by an exclusive create and written in place: never a replacement, though a crash may then
// leave a short file under the new name.
bool linksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV ||
           error == ENOSYS;
}

// The first of the document's name, then "_2", "_3", …, that take(path) claims. take returns 0
// when the name is now ours, EEXIST when somebody has it, or the error that ends the search.
// path is empty when every name up to kMaxCounter is taken.
struct Claimed {
    QString path;
    int error = 0;
};

template <typename Take>
Claimed claimFreeName(const QString& dir, const QString& stem, const QString& extension,
                      Take take) {
    for (int n = 1; n <= kMaxCounter; ++n) {
        const QString name =
            n == 1 ? stem + extension : u"%1_%2%3"_s.arg(stem).arg(n).arg(extension);
        const QString path = dir + u'/' + name;
        const int error = take(path);
        if (error != EEXIST) {
            return {path, error};
        }
    }
    return {QString(), EEXIST};
}

Error tooManyNames(const QString& dir, const QString& stem, const QString& extension) {
    return Error(u"Za dużo plików o nazwie %1: %2"_s.arg(stem + extension, shown(dir)));
}

QString createInPlace(const QString& dir, const QString& stem, const QString& extension,
                      const QByteArray& bytes) {
    int fd = -1;
    const Claimed claimed = claimFreeName(dir, stem, extension, [&fd](const QString& path) {
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    0666);
        return fd >= 0 ? 0 : errno;
    });
    if (claimed.path.isEmpty()) {
        throw tooManyNames(dir, stem, extension);
    }
    if (claimed.error != 0) {
        throw Error(writeFailure(claimed.error, claimed.path));
    }
    const int error = writeAllAndSync(fd, bytes);
    ::close(fd);
    if (error != 0) {
        ::unlink(QFile::encodeName(claimed.path).constData());
        throw Error(writeFailure(error, claimed.path));
    }
    syncFolder(dir);
    return claimed.path;
}

} // namespace

QString writeFailure(int error, const QString& path) {
    const QString where = shown(path);
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return u"Brak miejsca na dysku: "_s + where;
    case EACCES:
    case EPERM:
        return u"Brak uprawnień do zapisu: "_s + where;
    case EROFS:
        return u"Brak uprawnień do zapisu (dysk tylko do odczytu): "_s + where;
    case EFBIG:
        return u"Plik jest za duży dla tego dysku: "_s + where;
    case EISDIR:
        return u"W miejscu pliku jest folder: "_s + where;
    case ENOENT:
    case ENOTDIR:
        return u"Folder pliku nie istnieje: "_s + where;
    case ENAMETOOLONG:
        return u"Nazwa pliku jest za długa: "_s + where;
    case EIO:
        return u"Błąd wejścia/wyjścia dysku: "_s + where;
    case EMFILE:
    case ENFILE:
        return u"Za dużo otwartych plików: "_s + where;
    default:
        return u"Nie można zapisać pliku (błąd systemu nr %1): %2"_s.arg(error).arg(where);
    }
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw Error(writeFailure(openFailure(path, errno), path));
    }
    // Straight to the descriptor: QSaveFile's own buffer would hide a failed write until
    // commit(), which then renames the short file over the old one and reports success.
    const int error = writeAllAndSync(static_cast<int>(file.handle()), bytes);
    if (error != 0) {
        file.cancelWriting();
        throw Error(writeFailure(error, path));
    }
    errno = 0;
    if (!file.commit()) {
        throw Error(writeFailure(errno != 0 ? errno : EIO, path));
    }
    syncFolder(QFileInfo(path).absolutePath());
}

QString writeNewFile(const QString& dir, const QString& stem, const QString& extension,
                     const QByteArray& bytes) {
    QString temporary;
    const int fd = createTemporary(dir, temporary);
    if (fd < 0) {
        throw Error(writeFailure(errno, dir + u'/' + stem + extension));
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const int error = writeAllAndSync(fd, bytes);
    ::close(fd);
    if (error != 0) {
        ::unlink(temporaryName.constData());
        throw Error(writeFailure(error, dir + u'/' + stem + extension));
    }
    // link() takes the name only if nobody has it, so no other writer can slip in between a
    // check and the write.
    const Claimed claimed =
        claimFreeName(dir, stem, extension, [&temporaryName](const QString& path) {
            return ::link(temporaryName.constData(), QFile::encodeName(path).constData()) == 0
                       ? 0
                       : errno;
        });
    ::unlink(temporaryName.constData());
    if (claimed.path.isEmpty()) {
        throw tooManyNames(dir, stem, extension);
    }
    if (claimed.error == 0) {
        syncFolder(dir);
        return claimed.path;
    }
    if (linksUnsupported(claimed.error)) {
        return createInPlace(dir, stem, extension, bytes);
    }
    throw Error(writeFailure(claimed.error, claimed.path));
}

QStringList removeStaleTemporaryFiles(const QString& dir, const QStringList& targets) {
    QStringList patterns{QRegularExpression::escape(kNewFilePrefix) +
                         u"[A-Za-z0-9]{%1}"_s.arg(kRandomChars)};
    for (const QString& target : targets) {
        // QSaveFile's temporary copy: the target's name, a dot and six random characters.
        QString wildcard = QRegularExpression::wildcardToRegularExpression(
            target, QRegularExpression::UnanchoredWildcardConversion);
        patterns << wildcard + u"\\.[A-Za-z0-9]{%1}"_s.arg(kRandomChars);
    }
    const QRegularExpression ours(QRegularExpression::anchoredPattern(patterns.join(u'|')));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    QStringList removed;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !ours.match(entry.fileName()).hasMatch() ||
            entry.lastModified().toUTC() > before) {
            continue;
        }
        if (QFile::remove(entry.absoluteFilePath())) {
            removed << entry.fileName();
        }
    }
    return removed;
}

} // namespace kwitomat
