// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/data/settings_keys.h"
#include "features/transfer/domain/print_values.h"
#include "support/qt_printers.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kwitomat;
using namespace Qt::Literals::StringLiterals;

// Checks how a typed form and the stored settings become the PrintJob. The helpers for account and
// currency are tested alone, then buildPrintJob with empty, stored and out-of-range settings, and
// buildPrinterJob is held against it to show what differs for the printer. Settings are passed as
// a plain map, so no store is needed, and a key that is absent stands for its default.
TEST(PrintValues, AccountLosesWhitespaceAndOnePrefixInAnyCase) {
    const QString digits = u"04"_s + QString(24, u'0');
    for (const QString& typed : {u"PL04 0000 0000 0000 0000 0000 0000"_s, u"pl"_s + digits,
                                 u"Pl "_s + digits, u"pL\t"_s + digits, digits}) {
        EXPECT_EQ(normalizeKonto(typed), digits) << typed.toStdString();
    }
    // One prefix is removed, not every one: the second "PL" stays, so a mistyped account remains
    // visible as such.
    EXPECT_EQ(normalizeKonto(u"PLPL12"_s), u"PL12"_s);
    EXPECT_EQ(kontoSuffix(digits), u"0000"_s);
    // Fewer than four characters come back whole.
    EXPECT_EQ(kontoSuffix(u"12"_s), u"12"_s);
}

// Trimming comes before the test for emptiness, so a field of two spaces gives PLN just like an
// empty one.
TEST(PrintValues, CurrencyTrimmedAndUpperCasedPlnWhenNothingIsLeft) {
    EXPECT_EQ(normalizeWaluta(u"eur"_s), u"EUR"_s);
    EXPECT_EQ(normalizeWaluta(u" pln\t"_s), u"PLN"_s);
    EXPECT_EQ(normalizeWaluta(u""_s), u"PLN"_s);
    EXPECT_EQ(normalizeWaluta(u"  "_s), u"PLN"_s);
}

TEST(PrintValues, EmptySettingsGiveTheDefaults) {
    const TransferFormState form({.odbiorca = u" Jan "_s,
                                  .konto = u"PL12 34"_s,
                                  .waluta = u""_s,
                                  .kwota = u"21,5"_s,
                                  .tytul1 = u"t1"_s,
                                  .odcinek = Odcinek::Gorny});
    const PrintJob job = buildPrintJob(form, {});
    // The recipient is passed on as typed, spaces included, while the account and the currency
    // beside it are normalised.
    EXPECT_EQ(job.odbiorca, u" Jan "_s);
    EXPECT_EQ(job.konto, u"1234"_s);
    EXPECT_EQ(job.waluta, u"PLN"_s);
    // The amount is rewritten with two decimals, "21,5" becoming "21,50", and the words below
    // express the same value.
    EXPECT_EQ(job.kwota, u"21,50"_s);
    EXPECT_EQ(job.kwotaSlownie, u"dwadzieścia jeden złotych pięćdziesiąt groszy"_s);
    EXPECT_EQ(job.amount, form.amount());
    EXPECT_EQ(job.odcinek, Odcinek::Gorny);
    EXPECT_TRUE(job.wplataGotowkowa);
    EXPECT_EQ(job.nazwa, u""_s);
    // These defaults take effect whenever a key is absent; changing one moves the print for
    // everyone who has never stored that value.
    EXPECT_DOUBLE_EQ(job.shiftX, -2);
    EXPECT_DOUBLE_EQ(job.shiftY, -1);
    EXPECT_DOUBLE_EQ(job.fontSize, 11);
    EXPECT_DOUBLE_EQ(job.offsetY, 3.5);
    EXPECT_DOUBLE_EQ(job.cellW, 5);
    EXPECT_TRUE(job.kodQr);
    EXPECT_FALSE(job.textOnly);
}

TEST(PrintValues, StoredSettingsReachTheJob) {
    const QVariantMap s{{settings::kNazwa, u"Anna"_s},
                        {settings::kAdres, u"ul. Polna 1\n00-001 Warszawa"_s},
                        {settings::kKontoZleceniodawcy, u"pl 11 2222"_s},
                        {settings::kWplataGotowkowa, false},
                        {settings::kShiftX, 1},
                        {settings::kFontSize, 12.34},
                        {settings::kKodQr, false},
                        {settings::kTylkoTekst, true}};
    const PrintJob job = buildPrintJob(TransferFormState{}, s);
    EXPECT_EQ(job.nazwa, u"Anna"_s);
    // The payer's account goes through the same clean-up as the recipient's: "pl 11 2222" loses
    // the prefix and the spaces.
    EXPECT_EQ(job.kontoZleceniodawcy, u"112222"_s);
    EXPECT_FALSE(job.wplataGotowkowa);
    EXPECT_DOUBLE_EQ(job.shiftX, 1.0);
    EXPECT_DOUBLE_EQ(job.fontSize, 12.34);
    // No cell width is among the stored values, so a partly filled map still gets defaults for the
    // rest.
    EXPECT_DOUBLE_EQ(job.cellW, 5);
    EXPECT_FALSE(job.kodQr);
    // "Tylko tekst" is for the printer alone: a saved document is the whole form.
    EXPECT_FALSE(job.textOnly);
    EXPECT_TRUE(printsTextOnly(s));
    PrintJob printed = buildPrinterJob(TransferFormState{}, s);
    EXPECT_TRUE(printed.textOnly);
    // Levelling the one expected difference lets the comparison of whole jobs reveal any other.
    printed.textOnly = false;
    EXPECT_EQ(printed, job) << "the printer's job differs in the switch alone";
    EXPECT_FALSE(buildPrinterJob(TransferFormState{}, {}).textOnly);
}

// Stored by another program or an older version: a calibration value beyond its slider would
// put every glyph off the page (shift_x 2000) or make it invisible (font_size 1e-300). The print
// takes the slider's end instead; a value that is not finite takes the default.
TEST(PrintValues, CalibrationBeyondTheSlidersPrintsAtTheSliderEnd) {
    struct Case {
        const QString& key;
        QVariant stored;
        double printed;
    };
    // The rows show the ranges: both shifts from -10 to 10, the font from 6 to 20, the offset up
    // to 20 and the cell width from 1 to 10. A width of 11 prints as 10, while a shift of 3 is
    // left alone. NaN needs its own rule, because it compares false with both ends and a plain
    // clamp would let it through; it gives the default 5.
    const Case cases[] = {
        {settings::kShiftX, 2000.0, 10},     {settings::kShiftX, -1e308, -10},
        {settings::kShiftY, 10.0, 10},       {settings::kShiftY, -10.5, -10},
        {settings::kFontSize, 9999.0, 20},   {settings::kFontSize, 1e-300, 6},
        {settings::kFontSize, 0.0, 6},       {settings::kOffsetY, 21.0, 20},
        {settings::kCellW, 0.0, 1},          {settings::kCellW, 11, 10},
        {settings::kCellW, std::nan(""), 5}, {settings::kShiftX, 3, 3},
    };
    // Any key not named here is read as the cell width, so a new calibration key in the table
    // needs a branch of its own.
    const auto printed = [](const PrintJob& job, const QString& key) {
        return key == settings::kShiftX     ? job.shiftX
               : key == settings::kShiftY   ? job.shiftY
               : key == settings::kFontSize ? job.fontSize
               : key == settings::kOffsetY  ? job.offsetY
                                            : job.cellW;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " " + c.stored.toString().toStdString());
        // Only the key under test is stored; the other calibration values stay at their defaults
        // and cannot affect the result.
        const PrintJob job = buildPrintJob(TransferFormState{}, {{c.key, c.stored}});
        EXPECT_DOUBLE_EQ(printed(job, c.key), c.printed);
    }
}
