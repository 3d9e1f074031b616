// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/transfer_notifier.h"
#include "support/qt_printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using kwitomat::Odcinek;
using kwitomat::TransferFormState;
using kwitomat::TransferNotifier;
using namespace Qt::Literals::StringLiterals;

namespace {
// Uses EXPECT throughout, so one run shows every field that differs. An empty {} for f means the
// defaults of Fields.
void expectFields(const TransferFormState& s, const TransferFormState::Fields& f) {
    EXPECT_EQ(s.odbiorca(), f.odbiorca);
    EXPECT_EQ(s.odbiorcaCd(), f.odbiorcaCd);
    EXPECT_EQ(s.konto(), f.konto);
    EXPECT_EQ(s.waluta(), f.waluta);
    EXPECT_EQ(s.kwota(), f.kwota);
    EXPECT_EQ(s.tytul1(), f.tytul1);
    EXPECT_EQ(s.tytul2(), f.tytul2);
    EXPECT_EQ(s.odcinek(), f.odcinek);
}
} // namespace

TEST(TransferNotifier, StartsAndResetsToTheSharedDefault) {
    TransferNotifier n;
    EXPECT_TRUE(n.state().isDefaultInstance());
    // The line above asks whether this is the default instance; this one compares its contents, so
    // both are pinned.
    expectFields(n.state(), {});
    EXPECT_EQ(n.state().waluta(), u"PLN"_s);
    EXPECT_EQ(n.state().odcinek(), Odcinek::Oba);

    QSignalSpy spy(&n, &TransferNotifier::stateChanged);
    n.reset(); // already the default instance: nothing to publish
    EXPECT_EQ(spy.count(), 0);
    n.updateKwota(u"5"_s);
    n.reset();
    // One signal from updateKwota and one from the reset that had something to undo; the first
    // reset added none.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(n.state().isDefaultInstance());
}

TEST(TransferNotifier, UpdatesKeepTextExactlyAndAlwaysPublish) {
    TransferNotifier n;
    QSignalSpy spy(&n, &TransferNotifier::stateChanged);
    n.updateKonto(u" 0400 0000 "_s);
    n.updateWaluta(u"eur"_s);
    n.updateOdbiorca(u"  Jan  "_s);
    n.updateOdbiorca(u"  Jan  "_s); // same text, new record: still published
    n.updateOdcinek(Odcinek::Dolny);
    // Five calls give five signals, the repeated name included. The checks below show that spaces
    // are not trimmed and "eur" is not put in upper case.
    EXPECT_EQ(spy.count(), 5);
    EXPECT_EQ(n.state().konto(), u" 0400 0000 "_s);
    EXPECT_EQ(n.state().waluta(), u"eur"_s);
    EXPECT_EQ(n.state().odbiorca(), u"  Jan  "_s);
    EXPECT_EQ(n.state().odcinek(), Odcinek::Dolny);
}

TEST(TransferNotifier, EachUpdateTouchesOnlyItsField) {
    TransferNotifier n;
    // Each text field gets its own letter, so a value that lands in the wrong field shows up as a
    // mismatch in the final comparison.
    n.updateOdbiorca(u"a"_s);
    n.updateOdbiorcaCd(u"b"_s);
    n.updateKonto(u"c"_s);
    n.updateWaluta(u"d"_s);
    n.updateKwota(u"e"_s);
    n.updateTytul1(u"f"_s);
    n.updateTytul2(u"g"_s);
    n.updateOdcinek(Odcinek::Dolny);
    expectFields(n.state(),
                 {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, Odcinek::Dolny});
}

TEST(TransferNotifier, PayeeKeepsCurrencyAndStubChoice) {
    TransferNotifier n;
    // EUR and Dolny both differ from the defaults PLN and Oba, so a load that reset them would be
    // noticed.
    n.updateWaluta(u"EUR"_s);
    n.updateOdcinek(Odcinek::Dolny);
    // The payee below has an empty second title line, which must wipe this text and not leave it
    // standing.
    n.updateTytul2(u"old title 2"_s);
    n.loadFromPayee({.konto = u"123"_s,
                     .kwota = u"10,00"_s,
                     .odbiorca = u"ZUS"_s,
                     .odbiorcaCd = u"Warszawa"_s,
                     .tytul1 = u"Składka"_s,
                     .tytul2 = u""_s});
    expectFields(n.state(), {u"ZUS"_s, u"Warszawa"_s, u"123"_s, u"EUR"_s, u"10,00"_s, u"Składka"_s,
                             u""_s, Odcinek::Dolny});
}

TEST(TransferNotifier, HistoryReplacesEveryFieldEvenWithEmptyTexts) {
    TransferNotifier n;
    n.updateOdbiorca(u"x"_s);
    n.updateWaluta(u"EUR"_s);
    n.updateOdcinek(Odcinek::Gorny);
    // The currency is empty here although the default is PLN: an empty text from history is a
    // value to store, not a sign to keep the old one or fall back. Oba likewise has to replace the
    // Gorny set above.
    const TransferFormState::Fields loaded{u""_s, u""_s, u""_s, u""_s,
                                           u""_s, u""_s, u""_s, Odcinek::Oba};
    n.loadFromHistory(loaded);
    expectFields(n.state(), loaded);
    EXPECT_FALSE(n.state().isDefaultInstance());
}

TEST(TransferFormState, CopyWithReplacesOnlyGivenFields) {
    const TransferFormState base = TransferFormState::defaults().copyWith({.kwota = u"1"_s});
    // The empty tytul1 counts as given, while kwota is not named and so must come over from base
    // as "1".
    const TransferFormState copy = base.copyWith({.waluta = u"USD"_s, .tytul1 = u""_s});
    EXPECT_FALSE(copy.isSameInstance(base));
    EXPECT_EQ(copy.kwota(), u"1"_s);
    EXPECT_EQ(copy.waluta(), u"USD"_s);
    EXPECT_EQ(base.waluta(), u"PLN"_s); // the original never changes
}
