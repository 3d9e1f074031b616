// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/data/settings_repository.h"

#include "core/utils/error.h"
#include "core/utils/json_reader.h"
#include "features/settings/data/settings_keys.h"
#include "features/settings/data/sqlite_database.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

using settings::Kind;
using settings::SettingKey;

// Keeps settings and the transfer history as rows of one SQLite table, each with a key, a kind tag
// and a value. Loading walks the key table and checks a row's tag and SQLite type before it
// becomes a QVariant; saving checks the whole map first, then writes it in one transaction. The
// history is a single row holding a JSON array of encoded entries, newest first. Loads and writes
// open the connection through ensure(), while history reads and the stamp only use one that is
// already open. Local history writes are counted so that the stamp can show them.
constexpr const char* kKindText = "text";
constexpr const char* kKindFlag = "flag";
constexpr const char* kKindReal = "real";
constexpr const char* kKindList = "list";

// These tags are stored in the database and compared again by readValue, so changing one makes the
// rows already written with it fail to load.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return kKindText;
    case Kind::Flag:
        return kKindFlag;
    case Kind::Real:
        return kKindReal;
    }
    return kKindText;
}

// Takes the stored text rather than a Kind, because a row can carry "list" or a tag that no Kind
// matches; an unknown tag is quoted in the message.
QString kindLabel(const QString& kind) {
    if (kind == QLatin1String(kKindText)) {
        return u"tekst"_s;
    }
    if (kind == QLatin1String(kKindFlag)) {
        return u"przełącznik"_s;
    }
    if (kind == QLatin1String(kKindReal)) {
        return u"liczba"_s;
    }
    if (kind == QLatin1String(kKindList)) {
        return u"lista tekstów"_s;
    }
    return u"nieznany rodzaj „%1”"_s.arg(kind);
}

// What a damaged row holds, for the message: the kind it was written with when that is not the
// key's kind, otherwise the type of the value itself.
QString storedDescription(const QString& kind, const char* expectedKind,
                          const sqlite::Statement& row, int column) {
    // A wrong tag is reported before the value's type. For a flag key, the tag "text" gives the
    // kind's label, while the tag "flag" with the integer 5 goes on to the switch and gives
    // "liczbę 5".
    if (kind != QLatin1String(expectedKind)) {
        return u"wartość rodzaju „%1”"_s.arg(kindLabel(kind));
    }
    switch (row.columnType(column)) {
    case SQLITE_INTEGER:
        return u"liczbę %1"_s.arg(row.columnInt(column));
    case SQLITE_FLOAT:
        return u"liczbę"_s;
    case SQLITE_TEXT:
        return u"tekst"_s;
    case SQLITE_NULL:
        return u"pustą wartość"_s;
    default:
        return u"dane binarne"_s;
    }
}

// The kind as the object of "oczekiwano".
QString expectedLabel(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return u"tekstu"_s;
    case Kind::Flag:
        return u"przełącznika (0 albo 1)"_s;
    case Kind::Real:
        return u"liczby"_s;
    }
    return {};
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The value that goes into the store for one key: the map's value checked against the key's
// kind, or the default. A whole number becomes a real; a wrong kind is refused, not coerced.
QVariant storedValue(const SettingKey& item, const QVariantMap& map) {
    const auto it = map.constFind(item.key);
    // Only a missing key falls back to the default; a key that is present with the wrong kind
    // throws below.
    if (it == map.cend()) {
        return item.defaultValue;
    }
    const QVariant& value = *it;
    switch (item.kind) {
    case Kind::Text:
        if (value.typeId() == QMetaType::QString) {
            return value;
        }
        throw Error(u"ustawienie „%1” musi być tekstem"_s.arg(item.key));
    case Kind::Flag:
        if (value.typeId() == QMetaType::Bool) {
            return value;
        }
        throw Error(u"ustawienie „%1” musi być przełącznikiem (tak/nie)"_s.arg(item.key));
    case Kind::Real:
        // SQLite stores NaN as NULL, which readValue would reject at the next load, so non-finite
        // numbers are stopped before they are written.
        if (isNumber(value) && std::isfinite(value.toDouble())) {
            return value.toDouble();
        }
        throw Error(u"ustawienie „%1” musi być skończoną liczbą"_s.arg(item.key));
    }
    return item.defaultValue;
}

// The kind selects the bind overload and with it the SQLite type of the stored value: text,
// integer 0 or 1, or real. readValue expects these same types.
void bindValue(sqlite::Statement& stmt, int index, Kind kind, const QVariant& value) {
    switch (kind) {
    case Kind::Text:
        stmt.bind(index, value.toString());
        break;
    case Kind::Flag:
        stmt.bind(index, value.toBool());
        break;
    case Kind::Real:
        stmt.bind(index, value.toDouble());
        break;
    }
}

QVariant readValue(const SettingKey& item, const QString& kind, const sqlite::Statement& row,
                   int column) {
    // Read before any column getter runs on the value, because SQLite leaves the column type
    // undefined after a conversion.
    const int type = row.columnType(column);
    bool ok = kind == QLatin1String(kindName(item.kind));
    if (ok) {
        switch (item.kind) {
        case Kind::Text:
            ok = type == SQLITE_TEXT;
            break;
        case Kind::Flag:
            // Only 0 and 1 count as a flag; a stored 2 is reported as damaged instead of being
            // read as true.
            ok = type == SQLITE_INTEGER &&
                 (row.columnInt(column) == 0 || row.columnInt(column) == 1);
            break;
        case Kind::Real:
            // An integer is accepted as well, so a stored 12 reads back as 12.0.
            ok = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
            break;
        }
    }
    if (!ok) {
        throw Error(u"zapisane ustawienie „%1” jest uszkodzone: oczekiwano %2, a zapisano %3"_s.arg(
            item.key, expectedLabel(item.kind),
            storedDescription(kind, kindName(item.kind), row, column)));
    }
    switch (item.kind) {
    case Kind::Text:
        return row.columnText(column);
    case Kind::Flag:
        return row.columnInt(column) != 0;
    case Kind::Real:
        return row.columnReal(column);
    }
    return item.defaultValue;
}

// The stored history texts; nullopt when no list is stored. Throws when the row cannot be read
// as a list of texts.
std::optional<QStringList> readHistoryTexts(sqlite::Database& db) {
    sqlite::Statement stmt(db, "SELECT kind, value FROM settings WHERE key = ?1");
    stmt.bind(1, settings::kHistoria);
    // No row means an empty history, not a damaged one; the callers treat nullopt as no entries.
    if (!stmt.step()) {
        return std::nullopt;
    }
    if (stmt.columnText(0) != QLatin1String(kKindList) || stmt.columnType(1) != SQLITE_TEXT) {
        throw Error(
            u"zapisana historia jest uszkodzona: oczekiwano listy tekstów, a zapisano %1"_s.arg(
                storedDescription(stmt.columnText(0), kKindList, stmt, 1)));
    }
    // Kept in a named variable because the string_view passed to the parser only points into these
    // bytes.
    const QByteArray utf8 = stmt.columnText(1).toUtf8();
    nlohmann::json list;
    try {
        list = json::parse(std::string_view(utf8.constData(), utf8.size()));
    } catch (const Error&) {
        throw Error(u"zapisana historia jest uszkodzona"_s);
    }
    if (!list.is_array()) {
        throw Error(u"zapisana historia jest uszkodzona"_s);
    }
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(list.size()));
    for (const auto& item : list) {
        // One element that is not a text fails the whole list, so addHistoryEntry never writes
        // back a list with entries silently dropped.
        if (!item.is_string()) {
            throw Error(u"zapisana historia jest uszkodzona"_s);
        }
        const auto& text = item.get_ref<const std::string&>();
        texts.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return texts;
}

} // namespace

SettingsRepository::SettingsRepository(QString databasePath) : m_path(std::move(databasePath)) {}

SettingsRepository::~SettingsRepository() = default;

// An empty result means that no data folder is known; ensure() turns an empty path into an error.
QString SettingsRepository::defaultDatabasePath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir.isEmpty() ? QString() : dir + u"/kwitomat.sqlite"_s;
}

sqlite::Database& SettingsRepository::ensure() {
    if (m_db) {
        return *m_db;
    }
    if (m_path.isEmpty()) {
        throw Error(u"nie można ustalić folderu danych aplikacji"_s);
    }
    const QString dir = QFileInfo(m_path).absolutePath();
    // mkpath also succeeds when the folder already exists, so this stops only when the folder
    // cannot be made.
    if (!QDir().mkpath(dir)) {
        throw Error(u"nie można utworzyć folderu %1"_s.arg(QDir::toNativeSeparators(dir)));
    }
    // Held in a local until the table exists: if exec throws, m_db stays null, isOpen() stays
    // false and the next call starts again from the beginning.
    auto db = std::make_unique<sqlite::Database>(m_path);
    // No declared type on "value": SQLite keeps each value with the type it was bound with.
    db->exec("CREATE TABLE IF NOT EXISTS settings ("
             "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    m_db = std::move(db);
    return *m_db;
}

QVariantMap SettingsRepository::load() {
    sqlite::Database& db = ensure();
    sqlite::Statement stmt(db, "SELECT kind, value FROM settings WHERE key = ?1");
    QVariantMap map;
    for (const SettingKey& item : settings::keyTable()) {
        stmt.bind(1, item.key);
        if (stmt.step()) {
            // The first damaged row throws out of the loop, so the caller gets either a complete
            // map or none.
            map.insert(item.key, readValue(item, stmt.columnText(0), stmt, 1));
        } else {
            map.insert(item.key, item.defaultValue);
        }
        // SQLite refuses new bindings on a statement that is still on a row, so it is reset before
        // the next key is bound.
        stmt.reset();
    }
    return map;
}

void SettingsRepository::save(const QVariantMap& map) {
    writeKeys(map, {}, true);
}

void SettingsRepository::saveChanges(const QVariantMap& merged, const QStringList& changedKeys) {
    writeKeys(merged, changedKeys, false);
}

void SettingsRepository::writeKeys(const QVariantMap& merged, const QStringList& replaced,
                                   bool replaceAll) {
    // Every value is checked before the database is opened or locked, so a wrong one leaves the
    // store untouched. Both loops walk the same table, which keeps values.at(i) matched to its
    // key.
    QVariantList values;
    for (const SettingKey& item : settings::keyTable()) {
        values.append(storedValue(item, merged));
    }
    sqlite::Database& db = ensure();
    sqlite::Transaction transaction(db);
    sqlite::Statement replace(
        db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    sqlite::Statement insert(
        db, "INSERT OR IGNORE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    qsizetype i = 0;
    for (const SettingKey& item : settings::keyTable()) {
        // With only "shift_x" in the replaced list, its row is overwritten, while "theme_mode" is
        // inserted only if it has no row yet. A listed key that is not in the key table is never
        // written.
        sqlite::Statement& stmt = replaceAll || replaced.contains(item.key) ? replace : insert;
        stmt.bind(1, item.key);
        stmt.bind(2, QString::fromLatin1(kindName(item.kind)));
        bindValue(stmt, 3, item.kind, values.at(i++));
        stmt.run();
    }
    transaction.commit();
}

void SettingsRepository::clearAll() {
    sqlite::Database& db = ensure();
    // SQLite's data_version does not react to commits made on the same connection, so they are
    // counted here. Counting before the transaction means a failed write costs at most one
    // needless decode.
    ++m_localHistoryWrites;
    sqlite::Transaction transaction(db);
    db.exec("DELETE FROM settings");
    transaction.commit();
}

void SettingsRepository::addHistoryEntry(const HistoryEntry& entry) {
    sqlite::Database& db = ensure();
    ++m_localHistoryWrites;
    sqlite::Transaction transaction(db);
    // Read inside the write transaction, so another instance cannot add an entry between this read
    // and the write below. A damaged list throws here and the rollback keeps the stored row.
    QStringList texts = readHistoryTexts(db).value_or(QStringList());
    texts.prepend(entry.encode());
    // With 1000 texts stored, the prepend makes 1001 and the resize drops the last one, which is
    // the oldest.
    if (texts.size() > kHistoryCap) {
        texts.resize(kHistoryCap);
    }
    nlohmann::json list = nlohmann::json::array();
    for (const QString& text : std::as_const(texts)) {
        list.push_back(text.toStdString());
    }
    // Non-ASCII letters are written as they are, and invalid UTF-8 is replaced instead of making
    // dump throw.
    const std::string dumped = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    sqlite::Statement stmt(
        db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    stmt.bind(1, settings::kHistoria);
    stmt.bind(2, QString::fromLatin1(kKindList));
    stmt.bind(3, QString::fromStdString(dumped));
    stmt.run();
    transaction.commit();
}

QList<HistoryEntry> SettingsRepository::getHistory() const {
    try {
        return readHistory();
    } catch (const std::exception&) {
        return {};
    }
}

QList<HistoryEntry> SettingsRepository::readHistory() const {
    // Does not call ensure(), so asking for the history never creates the file.
    if (!m_db) {
        return {};
    }
    QList<HistoryEntry> entries;
    const auto texts = readHistoryTexts(*m_db);
    if (!texts) {
        return {};
    }
    entries.reserve(texts->size());
    for (const QString& text : *texts) {
        entries.append(HistoryEntry::decode(text));
    }
    return entries;
}

HistoryStamp SettingsRepository::historyStamp() const {
    // The closed stamp has open set to false, so opening the database alone makes the next stamp
    // differ and triggers the first real read.
    if (!m_db) {
        return {};
    }
    HistoryStamp stamp{.open = true, .localWrites = m_localHistoryWrites};
    try {
        sqlite::Statement stmt(*m_db, "PRAGMA data_version");
        if (stmt.step()) {
            stamp.dataVersion = stmt.columnInt(0);
        }
    } catch (const std::exception&) {
        stamp.dataVersion = -1;
    }
    return stamp;
}

} // namespace kwitomat
