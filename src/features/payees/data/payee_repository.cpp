// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/data/payee_repository.h"

#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "core/utils/json_reader.h"
#include "core/utils/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Some hundred thousand payees; anything larger is not a payee book.
constexpr qint64 kMaxBookBytes = 32LL * 1024 * 1024;

// Holds an advisory lock on the Documents folder while the book is read and written back, so
// two windows saving at once take turns instead of each writing over what the other just
// added. Where the file system knows no such locks the save goes on without one.
class FolderLock {
public:
    explicit FolderLock(const QString& dir)
        : m_fd(::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock() {
        if (m_fd >= 0) {
            ::close(m_fd); // releases the lock
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&&) = delete;
    FolderLock& operator=(FolderLock&&) = delete;

private:
    int m_fd;
};

QString conflictText(const PayeeModel& mine, const std::optional<PayeeModel>& theirs) {
    return theirs ? u"odbiorca %1 został w międzyczasie zmieniony w innym oknie"_s.arg(mine.alias)
                  : u"odbiorca %1 został w międzyczasie usunięty w innym oknie"_s.arg(mine.alias);
}

} // namespace

QList<PayeeModel> readPayeeBook(const QByteArray& bytes, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)QString(decoder(bytes));
    if (decoder.hasError()) {
        throw Error(u"plik %1 nie jest poprawnym tekstem UTF-8"_s.arg(shown));
    }
    std::optional<std::vector<json::Member>> members;
    try {
        members = json::parseObjectMembers(std::string_view(bytes.constData(), bytes.size()));
    } catch (const Error& e) {
        throw Error(u"plik %1: %2"_s.arg(shown, e.text()));
    }
    if (!members) {
        throw Error(u"plik %1 nie zawiera obiektu JSON z odbiorcami"_s.arg(shown));
    }
    QList<PayeeModel> book;
    book.reserve(static_cast<qsizetype>(members->size()));
    // Upper-case alias to its place in the book: one lookup per member keeps a large book fast.
    QHash<QString, qsizetype> places;
    places.reserve(static_cast<qsizetype>(members->size()));
    for (const auto& [name, value] : *members) {
        const QString alias = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        PayeeModel payee;
        try {
            payee = PayeeModel::fromJson(alias, value);
        } catch (const Error& e) {
            throw Error(u"plik %1: %2"_s.arg(shown, e.text()));
        }
        // Names that differ only in letter case are one payee: the later data, the earlier place.
        const auto place = places.constFind(payee.alias);
        if (place == places.cend()) {
            places.insert(payee.alias, book.size());
            book.append(std::move(payee));
        } else {
            book[*place] = std::move(payee);
        }
    }
    return book;
}

BookFileStamp BookFileStamp::of(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    constexpr qint64 kNsPerSecond = 1'000'000'000;
    return {.exists = true,
            .device = static_cast<quint64>(info.st_dev),
            .inode = static_cast<quint64>(info.st_ino),
            .size = static_cast<qint64>(info.st_size),
            .modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * kNsPerSecond +
                          static_cast<qint64>(info.st_mtim.tv_nsec)};
}

PayeeConflict::PayeeConflict(PayeeModel mine, std::optional<PayeeModel> theirs)
    : Error(conflictText(mine, theirs)), m_mine(std::move(mine)), m_theirs(std::move(theirs)) {}

PayeeRepository::Book::Book(QList<PayeeModel> list) : m_list(std::move(list)) {
    m_places.reserve(m_list.size());
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        m_places.insert(m_list.at(i).alias, i);
    }
}

const PayeeModel* PayeeRepository::Book::find(const QString& alias) const {
    const auto place = m_places.constFind(alias);
    return place == m_places.cend() ? nullptr : &m_list.at(*place);
}

void PayeeRepository::Book::put(PayeeModel payee) {
    payee.alias = payee.alias.toUpper();
    const auto place = m_places.constFind(payee.alias);
    if (place != m_places.cend()) {
        m_list[*place] = std::move(payee);
    } else {
        m_places.insert(payee.alias, m_list.size());
        m_list.append(std::move(payee));
    }
}

void PayeeRepository::Book::remove(const QString& alias) {
    const auto place = m_places.constFind(alias.toUpper());
    if (place == m_places.cend()) {
        return;
    }
    const qsizetype at = *place;
    m_list.removeAt(at);
    m_places.erase(place);
    for (qsizetype& place : m_places) {
        if (place > at) {
            --place;
        }
    }
}

QString PayeeRepository::defaultDocumentsDir() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

PayeeRepository::PayeeRepository(std::function<QString()> documentsDir)
    : m_documentsDir(std::move(documentsDir)) {}

QString PayeeRepository::filePath() const {
    const QString dir = m_documentsDir ? m_documentsDir() : QString();
    if (dir.isEmpty()) {
        throw Error(u"nie można ustalić folderu Dokumenty"_s);
    }
    return QDir::fromNativeSeparators(dir) + u"/baza_adresowa.json"_s;
}

BookFile PayeeRepository::readBookFile(const QString& path) {
    // The stamp before the bytes: a write in between makes the next check read again.
    BookFile file{.book = {}, .stamp = BookFileStamp::of(path)};
    if (!file.stamp.exists && !QFileInfo::exists(path)) {
        return file;
    }
    file.book = readPayeeBook(readRegularFile(path, kMaxBookBytes), path);
    return file;
}

void PayeeRepository::adopt(BookFile file) {
    if (m_cache) {
        return;
    }
    m_cache.emplace(file.book);
    m_base = std::move(file.book);
    m_stamp = file.stamp;
}

QList<PayeeModel> PayeeRepository::loadAll() {
    const QString path = filePath();
    if (!m_cache) {
        adopt(readBookFile(path));
    } else {
        refresh(path);
    }
    return m_cache->list();
}

void PayeeRepository::refresh(const QString& path) {
    const BookFileStamp now = BookFileStamp::of(path);
    if (now == m_stamp) {
        return;
    }
    BookFile theirs = readBookFile(path);
    const Book base(m_base);
    Book merged(theirs.book);
    QSet<QString> kept;
    kept.reserve(m_cache->list().size());
    // What changed here and was not yet written (a write failed) stays changed.
    for (const PayeeModel& mine : m_cache->list()) {
        kept.insert(mine.alias);
        const PayeeModel* before = base.find(mine.alias);
        if (before == nullptr || *before != mine) {
            merged.put(mine);
        }
    }
    // What was deleted here goes, unless the other side has changed it since.
    for (const PayeeModel& before : m_base) {
        const PayeeModel* other = merged.find(before.alias);
        if (!kept.contains(before.alias) && other != nullptr && *other == before) {
            merged.remove(before.alias);
        }
    }
    m_cache = std::move(merged);
    m_base = std::move(theirs.book);
    m_stamp = theirs.stamp;
}

void PayeeRepository::save(const PayeeModel& payee, bool overwrite) {
    const QString path = filePath();
    if (!m_cache) {
        adopt(readBookFile(path));
    }
    PayeeModel stored = payee;
    stored.alias = payee.alias.toUpper();
    const FolderLock lock(QFileInfo(path).absolutePath());
    const PayeeModel* shown = m_cache->find(stored.alias);
    const std::optional<PayeeModel> seen = shown ? std::optional(*shown) : std::nullopt;
    try {
        refresh(path);
    } catch (...) {
        m_cache->put(stored);
        throw;
    }
    const PayeeModel* now = m_cache->find(stored.alias);
    const std::optional<PayeeModel> current = now ? std::optional(*now) : std::nullopt;
    if (!overwrite && current != seen && current != stored) {
        throw PayeeConflict(stored, current);
    }
    m_cache->put(std::move(stored));
    persist(path);
}

void PayeeRepository::saveAll(const QList<PayeeModel>& payees) {
    const QString path = filePath();
    if (!m_cache) {
        adopt(readBookFile(path));
    }
    const FolderLock lock(QFileInfo(path).absolutePath());
    refresh(path);
    const Book before = *m_cache;
    for (const PayeeModel& payee : payees) {
        m_cache->put(payee);
    }
    try {
        persist(path);
    } catch (...) {
        // The whole batch or nothing: a failed write leaves no part of it waiting in memory.
        m_cache = before;
        throw;
    }
}

void PayeeRepository::remove(const QString& alias) {
    const QString path = filePath();
    if (!m_cache) {
        adopt(readBookFile(path));
    }
    const FolderLock lock(QFileInfo(path).absolutePath());
    try {
        refresh(path);
    } catch (...) {
        m_cache->remove(alias);
        throw;
    }
    m_cache->remove(alias);
    persist(path);
}

void PayeeRepository::persist(const QString& path) {
    // Member by member: the aliases are unique already, and an ordered_json object would search
    // its members on every insert, which is quadratic in the size of the book.
    constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
    std::string text = "{";
    for (const PayeeModel& payee : m_cache->list()) {
        if (text.size() > 1) {
            text += ',';
        }
        text += nlohmann::ordered_json(payee.alias.toStdString()).dump(-1, ' ', false, kReplace);
        text += ':';
        text += payee.toJson().dump(-1, ' ', false, kReplace);
    }
    text += '}';
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside the file and renamed over it: a crash leaves the old book or the new one.
    writeWholeFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    m_base = m_cache->list();
    m_stamp = BookFileStamp::of(path);
}

} // namespace kwitomat
