// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// A separate process for the store tests that need one: it is killed at random moments in
// the middle of its writes, or runs next to a second instance on the same database.
#include "core/utils/error.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/settings_notifier.h"
#include "support/store_states.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

using namespace kwitomat;

namespace {

// crash DB DOCUMENTS FIRST: saves step after step until killed.
int crash(const QString& db, const QString& documents, qint64 first) {
    SettingsRepository settingsRepo(db);
    SettingsNotifier settings(settingsRepo);
    PayeeRepository payeeRepo([documents] { return documents; });
    PayeeNotifier payees(payeeRepo);
    settings.load();
    payees.loadAll();
    std::puts("ready");
    std::fflush(stdout);
    for (qint64 i = first;; ++i) {
        payees.save(testing::stepPayee(i));
        settings.update({{QStringLiteral("nazwa"), testing::stepName(i)},
                         {QStringLiteral("shift_x"), static_cast<double>(i)}});
        settings.addHistoryEntry(testing::stepHistory(i));
    }
}

// writer DB KEY COUNT: after "go" on stdin, sets KEY to "KEY 0" … "KEY COUNT-1" one update each.
int writer(const QString& db, const QString& key, int count) {
    SettingsRepository repo(db);
    SettingsNotifier settings(repo);
    settings.load();
    std::puts("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    for (int k = 0; k < count; ++k) {
        // The other instance may hold the write lock longer than the store waits (on a loaded
        // machine); the application then keeps the change and tries again later, as here.
        for (int attempt = 1;; ++attempt) {
            try {
                settings.update({{key, key + u' ' + QString::number(k)}});
                break;
            } catch (const Error&) {
                if (attempt == 50) {
                    throw;
                }
                QThread::msleep(20);
            }
        }
    }
    return 0;
}

// payees DOCUMENTS PREFIX COUNT: loads the payee book, and after "go" on stdin adds the payees
// PREFIX 0 … PREFIX COUNT-1, one save each, as a second window on the same home would.
int payees(const QString& documents, const QString& prefix, int count) {
    PayeeRepository repo([documents] { return documents; });
    PayeeNotifier notifier(repo);
    notifier.loadAll();
    std::puts("ready");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    for (int k = 0; k < count; ++k) {
        notifier.save({prefix + u' ' + QString::number(k), prefix, {}, {}, {}, {}, {}});
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args.at(1) == u"crash") {
            return crash(args.at(2), args.at(3), args.at(4).toLongLong());
        }
        if (args.size() == 5 && args.at(1) == u"writer") {
            return writer(args.at(2), args.at(3), args.at(4).toInt());
        }
        if (args.size() == 5 && args.at(1) == u"payees") {
            return payees(args.at(2), args.at(3), args.at(4).toInt());
        }
    } catch (const Error& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    std::cerr << "usage: store_child crash DB DOCUMENTS FIRST | writer DB KEY COUNT | payees "
                 "DOCUMENTS PREFIX COUNT\n";
    return 1;
}
