// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/history_entries.h"
#include "features/settings/data/history_entry.h"
#include "features/transfer/domain/history_transfer.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using kwitomat::HistoryEntry;
using kwitomat::Odcinek;
using kwitomat::TransferFormState;

using kwitomat::testing::fullHistoryEntry;
using kwitomat::testing::historyEntry;

namespace {

TEST(HistoryTransferFields, MissingKeysTakeTheFallbacksAndPresentOnesAreKeptEvenWhenEmpty) {
    const TransferFormState::Fields delimited = kwitomat::transferFieldsFromHistory(
        HistoryEntry::decode(u"2024-01-01 10:00|Jan Nowak|12345678|10,00"_s));
    EXPECT_EQ(delimited.odbiorca, u"Jan Nowak"_s);
    EXPECT_EQ(delimited.konto, u"12345678"_s);
    EXPECT_EQ(delimited.kwota, u"10,00"_s);
    EXPECT_EQ(delimited.odbiorcaCd, QString());
    EXPECT_EQ(delimited.tytul1, QString());
    EXPECT_EQ(delimited.tytul2, QString());
    EXPECT_EQ(delimited.waluta, u"PLN"_s);
    EXPECT_EQ(delimited.odcinek, Odcinek::Oba);

    const TransferFormState::Fields full = kwitomat::transferFieldsFromHistory(fullHistoryEntry());
    EXPECT_EQ(full.odbiorca, u"Wspólnota Mieszkaniowa"_s);
    EXPECT_EQ(full.odbiorcaCd, u"ul. Lipowa 3"_s);
    EXPECT_EQ(full.konto, u"61109010140000071219812874"_s);
    EXPECT_EQ(full.waluta, u"EUR"_s);
    EXPECT_EQ(full.kwota, u"1234,50"_s);
    EXPECT_EQ(full.tytul1, u"Czynsz"_s);
    EXPECT_EQ(full.tytul2, u"grudzień"_s);
    EXPECT_EQ(full.odcinek, Odcinek::Gorny);

    // A key that is there keeps its value, even empty: the fallbacks are only for missing keys.
    // A stub choice is one of three: an empty or unknown one reads as both stubs, as the
    // preview has always shown it, and never as a page without text.
    const TransferFormState::Fields empty = kwitomat::transferFieldsFromHistory(
        historyEntry({{u"waluta"_s, QString()}, {u"odcinek"_s, QString()}}));
    EXPECT_EQ(empty.waluta, QString());
    EXPECT_EQ(empty.odcinek, Odcinek::Oba);
    for (const QString& stored : {u"GORNY"_s, u"srodek"_s}) {
        EXPECT_EQ(
            kwitomat::transferFieldsFromHistory(historyEntry({{u"odcinek"_s, stored}})).odcinek,
            Odcinek::Oba)
            << stored.toStdString();
    }
}

} // namespace
