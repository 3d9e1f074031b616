// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>
#include <stdexcept>

namespace kwitomat::testing {

// A throwaway folder standing in for the user's application data and Documents folders.
class StoreFixture : public ::testing::Test {
protected:
    // The fixture only names this path and creates no folder. RawDatabase makes the parent folder
    // itself, but writeBytes() does not, so a test that writes into a subfolder must create it
    // first.
    QString dbPath() const { return m_dir.path() + QStringLiteral("/data/kwitomat.sqlite"); }
    QString documentsDir() const { return m_dir.path() + QStringLiteral("/Dokumenty"); }
    QString bookPath() const { return documentsDir() + QStringLiteral("/baza_adresowa.json"); }
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

    // A file that is missing or cannot be opened gives the same empty array as an empty file.
    static QByteArray readBytes(const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return f.readAll();
    }
    // A failed ASSERT leaves only this function; the caller runs on unless it wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    static void writeBytes(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Deletes the folder and its contents when the fixture is destroyed. GoogleTest builds a new
    // fixture for each test, so no test sees another's files.
    QTemporaryDir m_dir;
};

// Counts emissions of one signal (the core tests run without Qt Test).
class SignalCounter {
public:
    template <typename Sender, typename Signal> SignalCounter(Sender* sender, Signal signal) {
        // The lambda takes no arguments, so it fits a signal with any parameters. It holds this
        // object's address, which is why copying is deleted.
        m_connection = QObject::connect(sender, signal, [this] { ++m_count; });
    }
    // The sender may outlive the counter; without this, a later emission would write through a
    // dangling pointer.
    ~SignalCounter() { QObject::disconnect(m_connection); }
    SignalCounter(const SignalCounter&) = delete;
    SignalCounter& operator=(const SignalCounter&) = delete;
    int count() const { return m_count; }
    void clear() { m_count = 0; }

private:
    QMetaObject::Connection m_connection;
    int m_count = 0;
};

// Direct access to the settings file, to plant rows the application would never write.
class RawDatabase {
public:
    explicit RawDatabase(const QString& file) {
        // SQLite creates a missing file but not its missing folders.
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (sqlite3_open(file.toUtf8().constData(), &m_db) != SQLITE_OK) {
            throw std::runtime_error("cannot open test database");
        }
        // Wait up to 5 seconds for another connection's lock instead of failing at once. This is
        // set before the first statement, which can already meet a lock.
        sqlite3_busy_timeout(m_db, 5000);
        // The value column has no declared type, so SQLite keeps what is inserted: text '5' stays
        // text and 5 stays an integer.
        exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT "
             "NULL, value)");
    }
    ~RawDatabase() { sqlite3_close(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(const QString& sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : "?";
            // SQLite allocated the message, so it must be freed here, after the copy into why and
            // before the throw.
            sqlite3_free(message);
            throw std::runtime_error(why);
        }
    }
    // One column of one row as text ("" when there is none), with its SQLite type.
    std::pair<QString, int> value(const QString& key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(stmt, 1, k.constData(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
        // A missing row and a stored NULL both come back as an empty string with SQLITE_NULL.
        std::pair<QString, int> out{QString(), SQLITE_NULL};
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            out = {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                   sqlite3_column_type(stmt, 0)};
        }
        sqlite3_finalize(stmt);
        return out;
    }
    QString integrity() {
        QString result;
        sqlite3_exec(
            m_db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<QString*>(out) += QString::fromUtf8(values[0] ? values[0] : "");
                return 0;
            },
            &result, nullptr);
        return result;
    }
    int count(const QString& where = QStringLiteral("1")) {
        sqlite3_stmt* stmt = nullptr;
        // The condition is pasted in as SQL, so text in it needs its own quotes, as in key <>
        // 'historia'. The default 1 holds for every row.
        const QByteArray sql =
            (QStringLiteral("SELECT count(*) FROM settings WHERE ") + where).toUtf8();
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr);
        // A condition that does not compile leaves stmt null; the step then fails and the result
        // is -1, which no real count can be.
        const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace kwitomat::testing
