#include "features/payees/data/payee_repository.h"

#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "core/utils/json_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Some hundred thousand payees; anything larger is not a payee book.
constexpr qint64 kMaxBookBytes = 32LL * 1024 * 1024;

qsizetype indexOf(const QList<PayeeModel>& book, const QString& alias) {
    for (qsizetype i = 0; i < book.size(); ++i) {
        if (book.at(i).alias == alias) {
            return i;
        }
    }
    return -1;
}

// Replaces the payee under the same alias in place, or appends it.
void put(QList<PayeeModel>& book, const PayeeModel& payee) {
    PayeeModel stored = payee;
    stored.alias = payee.alias.toUpper();
    const qsizetype at = indexOf(book, stored.alias);
    if (at >= 0) {
        book[at] = std::move(stored);
    } else {
        book.append(std::move(stored));
    }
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

QList<PayeeModel> PayeeRepository::loadAll() {
    if (m_cache) {
        return *m_cache;
    }
    const QString path = filePath();
    if (!QFileInfo::exists(path)) {
        m_cache.emplace();
        return *m_cache;
    }
    const QByteArray bytes = readRegularFile(path, kMaxBookBytes);
    m_cache = readPayeeBook(bytes, path);
    return *m_cache;
}

void PayeeRepository::save(const PayeeModel& payee) {
    loadAll();
    put(*m_cache, payee);
    persist();
}

void PayeeRepository::saveAll(const QList<PayeeModel>& payees) {
    loadAll();
    const QList<PayeeModel> before = *m_cache;
    for (const PayeeModel& payee : payees) {
        put(*m_cache, payee);
    }
    try {
        persist();
    } catch (...) {
        // The whole batch or nothing: a failed write leaves no part of it waiting in memory.
        m_cache = before;
        throw;
    }
}

void PayeeRepository::remove(const QString& alias) {
    loadAll();
    const qsizetype at = indexOf(*m_cache, alias.toUpper());
    if (at >= 0) {
        m_cache->removeAt(at);
    }
    persist();
}

void PayeeRepository::persist() {
    const QString path = filePath();
    // Member by member: the aliases are unique already, and an ordered_json object would search
    // its members on every insert, which is quadratic in the size of the book.
    constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
    std::string text = "{";
    for (const PayeeModel& payee : std::as_const(*m_cache)) {
        if (text.size() > 1) {
            text += ',';
        }
        text += nlohmann::ordered_json(payee.alias.toStdString()).dump(-1, ' ', false, kReplace);
        text += ':';
        text += payee.toJson().dump(-1, ' ', false, kReplace);
    }
    text += '}';
    const QString shown = QDir::toNativeSeparators(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside the file and renamed over it: a crash leaves the old book or the new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Error(u"nie można zapisać pliku %1: %2"_s.arg(shown, file.errorString()));
    }
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        const QString why = file.errorString();
        file.cancelWriting();
        throw Error(u"nie można zapisać pliku %1: %2"_s.arg(shown, why));
    }
    if (!file.commit()) {
        throw Error(u"nie można zapisać pliku %1: %2"_s.arg(shown, file.errorString()));
    }
}

} // namespace kwitomat
