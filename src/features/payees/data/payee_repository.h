#pragma once

#include "features/payees/data/payee_model.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kwitomat {

// The book in a file's bytes, in the file's order, with names that differ only in letter case
// merged (the later data in the earlier place). Throws kwitomat::Error naming the file at path
// when the bytes are not a usable book.
QList<PayeeModel> readPayeeBook(const QByteArray& bytes, const QString& path);

// The payee book in "baza_adresowa.json" in the Documents folder, kept in memory once read.
// Every call finishes before it returns; failures throw kwitomat::Error.
class PayeeRepository {
public:
    static QString defaultDocumentsDir();

    // documentsDir gives the Documents folder, or an empty text when it cannot be determined.
    explicit PayeeRepository(std::function<QString()> documentsDir = &defaultDocumentsDir);

    [[nodiscard]] QString filePath() const;
    // The book in its order. The file is read only while nothing is cached: a file that cannot
    // be used leaves the cache empty, so every later call fails the same way and the damaged
    // file is never overwritten.
    QList<PayeeModel> loadAll();
    // Replaces the payee with the same alias (any letter case) in place, or appends it.
    // When the file cannot be written the cache keeps the change for the next write.
    void save(const PayeeModel& payee);
    // Saves every payee as save() does, in one write. When the write fails the book stays as
    // it was, in memory too.
    void saveAll(const QList<PayeeModel>& payees);
    // Removes the payee under the alias (any letter case) and rewrites the file even when
    // nothing was removed.
    void remove(const QString& alias);

private:
    void persist();

    std::function<QString()> m_documentsDir;
    std::optional<QList<PayeeModel>> m_cache;
};

} // namespace kwitomat
