// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace kwitomat::sqlite {

// Owns one connection. Every failure throws kwitomat::Error with SQLite's own text appended.
class Database {
public:
    // Opens (creating if needed) the file; WAL journal and a short busy timeout, so a second
    // running instance waits out the first one's write but a stuck lock fails fast.
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const char* sql);
    [[nodiscard]] sqlite3* handle() const { return m_db; }
    [[nodiscard]] QString lastError() const;

private:
    sqlite3* m_db = nullptr;
};

// A prepared statement with bound parameters; reset on destruction.
class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QString& text);
    void bind(int index, double real);
    void bind(int index, bool flag);
    // True while a row is available; throws on an error.
    bool step();
    // Runs a statement to its end, then makes it ready for new bindings.
    void run();
    // Ends the current run early; the bindings stay.
    void reset();

    [[nodiscard]] int columnType(int column) const;
    [[nodiscard]] QString columnText(int column) const;
    [[nodiscard]] double columnReal(int column) const;
    [[nodiscard]] long long columnInt(int column) const;

private:
    void check(int rc);

    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// BEGIN IMMEDIATE on construction; rolls back unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace kwitomat::sqlite
