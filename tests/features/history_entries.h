// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// History entries for the tests of everything that reads them back.

#include "features/settings/data/history_entry.h"

#include <initializer_list>
#include <utility>

namespace kwitomat::testing {

inline HistoryEntry historyEntry(std::initializer_list<std::pair<QString, QString>> fields) {
    return HistoryEntry{QList<std::pair<QString, QString>>(fields)};
}

// An entry with every key a generated document records.
inline HistoryEntry fullHistoryEntry() {
    using namespace Qt::Literals::StringLiterals;
    return historyEntry({{u"data"_s, u"2026-12-14 09:30"_s},
                         {u"odbiorca"_s, u"Wspólnota Mieszkaniowa"_s},
                         {u"odbiorcaCd"_s, u"ul. Lipowa 3"_s},
                         {u"konto"_s, u"61109010140000071219812874"_s},
                         {u"konto_suffix"_s, u"2874"_s},
                         {u"waluta"_s, u"EUR"_s},
                         {u"kwota"_s, u"1234,50"_s},
                         {u"tytul1"_s, u"Czynsz"_s},
                         {u"tytul2"_s, u"grudzień"_s},
                         {u"odcinek"_s, u"gorny"_s}});
}

} // namespace kwitomat::testing
