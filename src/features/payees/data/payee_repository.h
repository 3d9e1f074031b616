// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/error.h"
#include "features/payees/data/payee_model.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kwitomat {

// The book in a file's bytes, in the file's order, with names that differ only in letter case
// merged (the later data in the earlier place). Throws kwitomat::Error naming the file at path
// when the bytes are not a usable book.
QList<PayeeModel> readPayeeBook(const QByteArray& bytes, const QString& path);

// What tells one version of the book file from another without reading it: a save replaces
// the file by a new one, so its inode changes even within one tick of the clock.
struct BookFileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    static BookFileStamp of(const QString& path);
    friend bool operator==(const BookFileStamp&, const BookFileStamp&) = default;
};

// The book as read from its file at one moment.
struct BookFile {
    QList<PayeeModel> book;
    BookFileStamp stamp;
};

// The same alias was changed here and, since this window last read the book, in the file by
// another window or program. Nothing was written.
class PayeeConflict : public Error {
public:
    PayeeConflict(PayeeModel mine, std::optional<PayeeModel> theirs);
    [[nodiscard]] const PayeeModel& mine() const { return m_mine; }
    // What the file holds under the alias now; nothing when the other side deleted it.
    [[nodiscard]] const std::optional<PayeeModel>& theirs() const { return m_theirs; }

private:
    PayeeModel m_mine;
    std::optional<PayeeModel> m_theirs;
};

// The payee book in "baza_adresowa.json" in the Documents folder, kept in memory once read and
// read again whenever the file has changed since (another window or program wrote it): changes
// from both sides are merged by alias, so a save never drops a payee added elsewhere. Every call
// finishes before it returns; failures throw kwitomat::Error. Only readBookFile() may run on
// another thread.
class PayeeRepository {
public:
    static QString defaultDocumentsDir();

    // documentsDir gives the Documents folder, or an empty text when it cannot be determined.
    explicit PayeeRepository(std::function<QString()> documentsDir = &defaultDocumentsDir);

    [[nodiscard]] QString filePath() const;
    // Reads the book at path; a missing file is an empty book. Touches no repository, so it may
    // run on a worker thread. Throws kwitomat::Error when the file cannot be used.
    static BookFile readBookFile(const QString& path);
    // Takes a book read by readBookFile() as the first load, unless a load happened meanwhile.
    void adopt(BookFile file);

    // The book in its order. A file that cannot be used leaves the cache empty (or keeps the
    // changes not yet written), so every later call fails the same way and the damaged file is
    // never overwritten.
    QList<PayeeModel> loadAll();
    // Replaces the payee with the same alias (any letter case) in place, or appends it. Throws
    // PayeeConflict, writing nothing, when the file brought another version of that alias since
    // it was last read here, unless overwrite is set. When the file cannot be written the cache
    // keeps the change for the next write.
    void save(const PayeeModel& payee, bool overwrite = false);
    // Saves every payee as save() does with overwrite, in one write. When the write fails the
    // book stays as it was, in memory too.
    void saveAll(const QList<PayeeModel>& payees);
    // Removes the payee under the alias (any letter case) and rewrites the file even when
    // nothing was removed.
    void remove(const QString& alias);

    // A book with an index by upper-case alias, so that changes stay linear in the book's size.
    class Book {
    public:
        Book() = default;
        explicit Book(QList<PayeeModel> list);
        [[nodiscard]] const QList<PayeeModel>& list() const { return m_list; }
        [[nodiscard]] const PayeeModel* find(const QString& alias) const;
        void put(PayeeModel payee);
        void remove(const QString& alias);

    private:
        QList<PayeeModel> m_list;
        QHash<QString, qsizetype> m_places;
    };

private:
    // Reads the file again when it changed since this repository last read or wrote it, and
    // merges: the file's book, plus what changed here since then.
    void refresh(const QString& path);
    void persist(const QString& path);

    std::function<QString()> m_documentsDir;
    std::optional<Book> m_cache;
    // The file's book as last read or written here, and its stamp then.
    QList<PayeeModel> m_base;
    BookFileStamp m_stamp;
};

} // namespace kwitomat
