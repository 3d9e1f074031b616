// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/payees/data/payee_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace kwitomat {

class PayeeRepository;

// A save that met another window's change of the same payee, as the question shows it: this
// window's version and the other's, which the other window may have deleted instead.
struct PayeeConflictQuestion {
    Q_GADGET
    Q_PROPERTY(bool pending MEMBER pending CONSTANT)
    Q_PROPERTY(bool deletedThere MEMBER deletedThere CONSTANT)
    Q_PROPERTY(kwitomat::PayeeModel mine MEMBER mine CONSTANT)
    Q_PROPERTY(kwitomat::PayeeModel theirs MEMBER theirs CONSTANT)

public:
    // False when there is nothing to decide; then the rest is empty.
    bool pending = false;
    bool deletedThere = false;
    PayeeModel mine;
    // Empty when the other window deleted the payee.
    PayeeModel theirs;
};

// Holds the published payee book (payeeStateProvider), in book order. Every change publishes a
// whole new book and emits stateChanged once; the book is empty until the first load.
class PayeeNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<kwitomat::PayeeModel> payees READ state NOTIFY stateChanged)
    // The last save that met another window's change of the same payee, until it is decided.
    Q_PROPERTY(kwitomat::PayeeConflictQuestion conflict READ conflict NOTIFY conflictChanged)

public:
    explicit PayeeNotifier(PayeeRepository& repo, QObject* parent = nullptr);

    [[nodiscard]] const QList<PayeeModel>& state() const { return m_state; }
    [[nodiscard]] PayeeRepository& repository() const { return m_repo; }
    // Why the last load failed; empty after a successful one.
    [[nodiscard]] const QString& loadError() const { return m_loadError; }

    // A failure keeps the published book and is kept in loadError().
    void loadAll();
    // The first load, read and parsed on a worker thread and published on this object's thread
    // when it arrives, so a large book never holds back the window. Also removes what writes
    // killed half-way left in the Documents folder. Emits loaded() at the end, also on failure.
    void loadInBackground();
    // Both throw kwitomat::Error and publish only after the file was written. When another
    // window changed the same payee since this one read the book, save() writes nothing,
    // publishes the book with the other window's version and raises conflict() for the user
    // to decide; it does not throw then.
    void save(const PayeeModel& payee);
    // The whole list in one write, or nothing at all.
    void saveAll(const QList<PayeeModel>& payees);
    void remove(const QString& alias);

    [[nodiscard]] PayeeConflictQuestion conflict() const;
    // The user's answer to conflict(): keepMine writes this window's version over the other's;
    // otherwise the other's stays. Returns the error text of a failed write, or an empty text.
    Q_INVOKABLE QString resolveConflict(bool keepMine);

signals:
    void stateChanged();
    void conflictChanged();
    void loaded();

private:
    void publish(QList<PayeeModel> book);

    PayeeRepository& m_repo;
    QList<PayeeModel> m_state;
    QString m_loadError;
    std::optional<PayeeModel> m_conflictMine;
    std::optional<PayeeModel> m_conflictTheirs;
};

} // namespace kwitomat
