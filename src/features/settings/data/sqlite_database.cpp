// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/data/sqlite_database.h"

#include "core/utils/error.h"

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::sqlite {

namespace {
// Another instance holds the write lock for a few milliseconds per update. A lock held longer
// than this is a stuck or foreign process: the store runs on the user interface thread, so the
// call fails instead of freezing typing, and its callers keep what was typed for a later try.
constexpr int kBusyTimeoutMs = 200;
} // namespace

Database::Database(const QString& path) {
    const QByteArray file = path.toUtf8();
    const int rc =
        sqlite3_open_v2(file.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = m_db != nullptr ? lastError() : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(u"nie można otworzyć bazy ustawień %1: %2"_s.arg(path, why));
    }
    try {
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode NORMAL keeps every commit atomic and survives a killed process;
        // only a power cut can drop the last commits.
        exec("PRAGMA synchronous=NORMAL");
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database() {
    sqlite3_close(m_db);
}

QString Database::lastError() const {
    // The usual failures in the user's words; SQLite's own (English) text for the rare rest.
    switch (sqlite3_errcode(m_db) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"baza jest zajęta przez inny program"_s;
    case SQLITE_READONLY:
        return u"plik bazy jest tylko do odczytu"_s;
    case SQLITE_PERM:
        return u"brak uprawnień do pliku bazy"_s;
    case SQLITE_FULL:
        return u"brak miejsca na dysku"_s;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return u"plik bazy jest uszkodzony albo nie jest bazą ustawień"_s;
    case SQLITE_CANTOPEN:
        return u"nie można otworzyć pliku bazy"_s;
    case SQLITE_IOERR:
        return u"błąd odczytu lub zapisu na dysku"_s;
    default:
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    }
}

void Database::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw Error(u"błąd bazy ustawień: %1"_s.arg(lastError()));
    }
}

Statement::Statement(Database& db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        throw Error(u"błąd bazy ustawień: %1"_s.arg(db.lastError()));
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void Statement::check(int rc) {
    if (rc != SQLITE_OK) {
        throw Error(u"błąd bazy ustawień: %1"_s.arg(m_db.lastError()));
    }
}

void Statement::bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    check(sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                            SQLITE_TRANSIENT));
}

void Statement::bind(int index, double real) {
    check(sqlite3_bind_double(m_stmt, index, real));
}

void Statement::bind(int index, bool flag) {
    check(sqlite3_bind_int(m_stmt, index, flag ? 1 : 0));
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    const QString why = m_db.lastError();
    sqlite3_reset(m_stmt);
    throw Error(u"błąd bazy ustawień: %1"_s.arg(why));
}

void Statement::run() {
    while (step()) {
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
}

int Statement::columnType(int column) const {
    return sqlite3_column_type(m_stmt, column);
}

QString Statement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

double Statement::columnReal(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

long long Statement::columnInt(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

Transaction::Transaction(Database& db) : m_db(db) {
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!m_done) {
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit() {
    m_db.exec("COMMIT");
    m_done = true;
}

} // namespace kwitomat::sqlite
