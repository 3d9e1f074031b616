// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/payees/data/payee_model.h"
#include "features/settings/data/history_entry.h"

#include <QString>

namespace kwitomat::testing {

// What the store child writes in step i. Each step's book and settings are a pure function of
// i, so a reader can tell a whole saved state from a torn one.
inline PayeeModel stepPayee(qint64 i) {
    const QString n = QString::number(i);
    return {QStringLiteral("STAN"),      QStringLiteral("Odbiorca ") + n,
            QStringLiteral("krok ") + n, QStringLiteral("6110901014") + n,
            n + QStringLiteral(",00"),   QStringLiteral("Tytuł żółć ") + n,
            (n + u';').repeated(400)};
}

inline QString stepName(qint64 i) {
    return QStringLiteral("Płatnik ") + QString::number(i);
}

inline HistoryEntry stepHistory(qint64 i) {
    return HistoryEntry{{{QStringLiteral("data"), QString::number(i)},
                         {QStringLiteral("odbiorca"), stepPayee(i).odbiorca},
                         {QStringLiteral("kwota"), stepPayee(i).kwota}}};
}

} // namespace kwitomat::testing
