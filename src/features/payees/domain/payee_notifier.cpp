// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/domain/payee_notifier.h"

#include "core/utils/error.h"
#include "core/utils/whole_file.h"
#include "features/payees/data/payee_repository.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Keeps the published copy of the payee book and passes changes on to the repository, which must
// outlive this object. After a change the book is read back from the repository and published, so
// merged edits from other windows show up too. A save that meets a conflict is parked in
// m_conflictMine and m_conflictTheirs until resolveConflict() settles it. The first load can run
// on a worker thread, which only reads the file; the repository is touched on this object's
// thread.
PayeeNotifier::PayeeNotifier(PayeeRepository& repo, QObject* parent)
    : QObject(parent), m_repo(repo) {}

void PayeeNotifier::publish(QList<PayeeModel> book) {
    m_state = std::move(book);
    emit stateChanged();
}

// A failure is kept in m_loadError only: the published book stays and stateChanged() is not
// emitted.
void PayeeNotifier::loadAll() {
    try {
        QList<PayeeModel> book = m_repo.loadAll();
        m_loadError.clear();
        publish(std::move(book));
    } catch (const std::exception& e) {
        m_loadError = errorText(e);
    }
}

void PayeeNotifier::loadInBackground() {
    QString path;
    try {
        path = m_repo.filePath();
    } catch (const Error& e) {
        m_loadError = e.text();
        // Emitted before this call returns, so listeners must be connected beforehand.
        emit loaded();
        return;
    }
    struct Read {
        std::optional<BookFile> file;
        QString error;
    };
    // Captures the path by value and not this, so the worker shares no state with the notifier or
    // the repository.
    auto read = [path]() -> Read {
        // Only our own names, and only in the folder the book lives in.
        (void)removeStaleTemporaryFiles(QFileInfo(path).absolutePath(),
                                        {u"baza_adresowa.json"_s, u"Kwitomat_*.pdf"_s});
        try {
            return {PayeeRepository::readBookFile(path), {}};
        } catch (const std::exception& e) {
            return {std::nullopt, errorText(e)};
        }
    };
    auto* watcher = new QFutureWatcher<Read>(this);
    // Connected before setFuture(), so that even a read that ends at once is noticed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        Read result = watcher->result();
        watcher->deleteLater();
        if (result.file) {
            // A save made while the load ran has read the book itself; its book stays.
            m_repo.adopt(std::move(*result.file));
            // Checks the file's stamp again, picking up a write made since the worker read it, and
            // publishes the book.
            loadAll();
        } else {
            m_loadError = result.error;
        }
        emit loaded();
    });
    watcher->setFuture(QtConcurrent::run(std::move(read)));
}

void PayeeNotifier::save(const PayeeModel& payee) {
    try {
        m_repo.save(payee);
    } catch (const PayeeConflict& conflict) {
        // Stored before publish(), so a stateChanged() handler already sees the conflict as
        // pending. Other errors leave save() for the caller.
        m_conflictMine = conflict.mine();
        m_conflictTheirs = conflict.theirs();
        publish(m_repo.loadAll());
        emit conflictChanged();
        return;
    }
    publish(m_repo.loadAll());
}

PayeeConflictQuestion PayeeNotifier::conflict() const {
    if (!m_conflictMine) {
        return {};
    }
    return {.pending = true,
            .deletedThere = !m_conflictTheirs,
            .mine = *m_conflictMine,
            .theirs = m_conflictTheirs.value_or(PayeeModel())};
}

QString PayeeNotifier::resolveConflict(bool keepMine) {
    if (!m_conflictMine) {
        return {};
    }
    // Copied and cleared before the signal: handlers find no pending conflict, and the save below
    // still has its payee.
    const PayeeModel mine = *m_conflictMine;
    m_conflictMine.reset();
    m_conflictTheirs.reset();
    emit conflictChanged();
    if (!keepMine) {
        return {};
    }
    try {
        m_repo.save(mine, true);
        publish(m_repo.loadAll());
    } catch (const std::exception& e) {
        return errorText(e);
    }
    return {};
}

void PayeeNotifier::saveAll(const QList<PayeeModel>& payees) {
    // When this throws, nothing is published and the caller gets the error.
    m_repo.saveAll(payees);
    publish(m_repo.loadAll());
}

void PayeeNotifier::remove(const QString& alias) {
    m_repo.remove(alias);
    publish(m_repo.loadAll());
}

} // namespace kwitomat
