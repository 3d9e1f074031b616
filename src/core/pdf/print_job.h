// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/odcinek.h"
#include "core/utils/amount.h"

#include <QString>

namespace kwitomat {

// The neutral print calibration: what a page is printed with before the user moves a slider,
// and so the settings' default for each of the five keys (settings_keys.h).
namespace neutral_calibration {
inline constexpr double kShiftX = -2.0;
inline constexpr double kShiftY = -1.0;
inline constexpr double kOffsetY = 3.5;
inline constexpr double kCellW = 5.0;
inline constexpr double kFontSize = 11.0;
} // namespace neutral_calibration

// Everything the print layout needs for one page, already normalised by the caller
// (account numbers without whitespace and prefix, amount "123,45", currency upper-cased,
// amount in words).
struct PrintJob {
    QString odbiorca;
    QString odbiorcaCd;
    QString konto;
    QString waluta;
    QString kwota;
    QString kwotaSlownie;
    // The amount that `kwota` and `kwotaSlownie` were made from; the payment code carries it.
    ParsedAmount amount;
    QString nazwa;
    QString adres;
    QString kontoZleceniodawcy;
    QString tytul1;
    QString tytul2;
    // The payee's tax number as typed; only the payment code carries it, the stubs have no cell.
    QString nip;
    Odcinek odcinek = Odcinek::Oba;
    bool wplataGotowkowa = true;
    // The text alone, without the blank-form picture (and without the payment code, which
    // belongs to the full page): for pre-printed blanks in the printer.
    bool textOnly = false;
    double shiftX = neutral_calibration::kShiftX;
    double shiftY = neutral_calibration::kShiftY;
    double offsetY = neutral_calibration::kOffsetY;
    double cellW = neutral_calibration::kCellW;
    double fontSize = neutral_calibration::kFontSize;
    // The payment QR code below the stubs, where the transfer allows one.
    bool kodQr = true;

    bool operator==(const PrintJob&) const = default;
};

} // namespace kwitomat
