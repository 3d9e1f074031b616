// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/bill_fill.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

// Runs one bill record through formFieldsFromBill three times, changing only some fields between
// calls, so later steps inherit the rest. Texts first fit their rows, then wrap between words, and
// finally a title without spaces is split mid-word.
TEST(BillFill, NameAddressAmountAndTitleAsTheUserWouldTypeThem) {
    FoundTransfer found;
    found.odbiorca = u"Wodociągi Miejskie"_s;
    found.adres = {u"ul. Wodna 5"_s, u"00-950 Warszawa"_s};
    found.konto = u"61109010140000071219812874"_s;
    found.grosze = 123456;
    found.tytul = u"Faktura FV/2026/05/0001"_s;
    TransferFormState::Fields f = formFieldsFromBill(found);
    EXPECT_EQ(f.odbiorca, u"Wodociągi Miejskie"_s);
    EXPECT_EQ(f.odbiorcaCd, u"ul. Wodna 5, 00-950 Warszawa"_s);
    EXPECT_EQ(f.konto, found.konto);
    EXPECT_EQ(f.waluta, u"PLN"_s);
    // 123456 grosze become 1234 and 56, joined by a comma with no thousands separator.
    EXPECT_EQ(f.kwota, u"1234,56"_s);
    EXPECT_EQ(f.tytul1, u"Faktura FV/2026/05/0001"_s);
    EXPECT_EQ(f.tytul2, QString());
    EXPECT_EQ(f.odcinek, Odcinek::Oba);

    SCOPED_TRACE("a name longer than its row takes both rows, and the address gives way");
    found.odbiorca = u"Przedsiębiorstwo Wodociągów i Kanalizacji Sp. z o.o."_s;
    found.tytul = u"Faktura FV/2026/05/000123456789 za wodę"_s;
    // With no amount the field must stay empty, not show a zero sum.
    found.grosze.reset();
    f = formFieldsFromBill(found);
    EXPECT_EQ(f.odbiorca, u"Przedsiębiorstwo Wodociągów"_s); // 27 characters
    // The address is still set from the first step, so the name's remainder must displace it.
    EXPECT_EQ(f.odbiorcaCd, u"i Kanalizacji Sp. z o.o."_s);
    // Adding the next word would make 31 characters, over the row's 27.
    EXPECT_EQ(f.tytul1, u"Faktura"_s);
    EXPECT_EQ(f.tytul2, u"FV/2026/05/000123456789 za wodę"_s);
    EXPECT_EQ(f.kwota, QString());

    SCOPED_TRACE("a word longer than the row is cut where the row ends");
    found.tytul = QString(40, u'X');
    f = formFieldsFromBill(found);
    EXPECT_EQ(f.tytul1, QString(27, u'X'));
    EXPECT_EQ(f.tytul2, QString(13, u'X'));
}
