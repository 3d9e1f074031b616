// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/payees/data/payee_model.h"

#include <QList>
#include <QString>

// How the payee list orders and narrows the book.
namespace kwitomat::payee_search {

// Ascending order of the aliases' UTF-16 code units, not Polish alphabetical order: digits
// before letters, Ą…Ż after A…Z.
bool aliasLess(const QString& a, const QString& b);
QList<PayeeModel> sortedByAlias(QList<PayeeModel> book);

// The text with letter case and diacritics gone ("Łódź" and "LODZ" fold alike), for
// comparisons only.
QString fold(const QString& text);

// True when every word of the query is found in the alias, a name line or the account number
// (case and diacritics ignored, the account without its spaces). An empty query matches all.
bool matches(const PayeeModel& payee, const QString& query);

// What the tile's square shows: the alias's first character as the reader sees it (a letter
// with its accents, or a whole emoji), empty for an empty alias.
QString initialOf(const QString& alias);

} // namespace kwitomat::payee_search
