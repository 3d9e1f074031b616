#include "features/payees/data/payee_repository.h"

#include "core/utils/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

qsizetype indexOf(const QList<PayeeModel>& book, const QString& alias) {
    for (qsizetype i = 0; i < book.size(); ++i) {
        if (book.at(i).alias == alias) {
            return i;
        }
    }
    return -1;
}

QList<PayeeModel> parseBook(const QByteArray& bytes, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)QString(decoder(bytes));
    if (decoder.hasError()) {
        throw Error(u"plik %1 nie jest poprawnym tekstem UTF-8"_s.arg(shown));
    }
    const auto json = nlohmann::ordered_json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (json.is_discarded()) {
        throw Error(u"plik %1 nie zawiera poprawnego JSON"_s.arg(shown));
    }
    if (!json.is_object()) {
        throw Error(u"plik %1 nie zawiera obiektu JSON z odbiorcami"_s.arg(shown));
    }
    QList<PayeeModel> book;
    for (const auto& [name, value] : json.items()) {
        const QString alias = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        PayeeModel payee;
        try {
            payee = PayeeModel::fromJson(alias, value);
        } catch (const Error& e) {
            throw Error(u"plik %1: %2"_s.arg(shown, e.text()));
        }
        // Names that differ only in letter case are one payee: the later data, the earlier place.
        const qsizetype at = indexOf(book, payee.alias);
        if (at >= 0) {
            book[at] = std::move(payee);
        } else {
            book.append(std::move(payee));
        }
    }
    return book;
}

} // namespace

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(u"nie można odczytać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path),
                                                             file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw Error(u"nie można odczytać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path),
                                                             file.errorString()));
    }
    m_cache = parseBook(bytes, path);
    return *m_cache;
}

void PayeeRepository::save(const PayeeModel& payee) {
    loadAll();
    PayeeModel stored = payee;
    stored.alias = payee.alias.toUpper();
    const qsizetype at = indexOf(*m_cache, stored.alias);
    if (at >= 0) {
        (*m_cache)[at] = std::move(stored);
    } else {
        m_cache->append(std::move(stored));
    }
    persist();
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
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const PayeeModel& payee : std::as_const(*m_cache)) {
        json[payee.alias.toStdString()] = payee.toJson();
    }
    const std::string text =
        json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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
