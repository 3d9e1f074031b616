// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Geometry of the blank transfer form: the one table of character cells that both the print
// layout and the generator of the blank-form image read. Positions are in template units: one
// unit is a thousandth of the image width, and on the page one unit is kTemplateUnit points.

#include "core/pdf/page_geometry.h"

#include <array>

namespace kwitomat::form {

// Points per template unit. Deliberately 595.28 / 1000 rather than the exact A4 width, so the
// page is a few thousandths of a point narrower than 1000 units.
inline constexpr double kTemplateUnit = 595.28 / 1000.0;

// Height of the page (and of the stretched image) in template units.
inline constexpr double kPageHeightUnits = page::kHeight / kTemplateUnit;

// Vertical offset of each stub, added to the top of every row.
inline constexpr double kUpperStubOffset = 0.0;
inline constexpr double kLowerStubOffset = 521.9;
inline constexpr std::array<double, 2> kStubOffsets{kUpperStubOffset, kLowerStubOffset};

// Bottom edge of a stub's panel, from the top of its stub; the page below the lower stub's
// panel is blank.
inline constexpr double kStubPanelBottom = 514;
// Left edge of the bank's stamp frame, the leftmost line drawn on a stub.
inline constexpr double kStampLeft = 24;

// What a row prints. Row 6 depends on the kind of payment: the amount in words (filled with
// "-") for a cash deposit, the payer's account (not filled) for a transfer.
enum class RowValue {
    Odbiorca,
    OdbiorcaCd,
    Konto,
    Waluta,
    Kwota,
    SlownieLubKontoZleceniodawcy,
    Nazwa,
    Adres,
    Tytul1,
    Tytul2,
};

struct CellRow {
    RowValue value;
    const char* caption; // caption printed on the blank form above or beside the row
    int cells;
    bool fill;         // cells after the end of the text get "-"; row 6 decides by the payment kind
    double x0;         // left edge of the first cell
    double y0;         // top edge of the row on the upper stub
    double h;          // row height
    double w;          // cell pitch
    double fontFactor; // fraction of the base font size
};

inline constexpr std::array<CellRow, 10> kCellRows{{
    {RowValue::Odbiorca, "nazwa odbiorcy", 27, false, 171.7, 80.5, 34, 24, 9.0 / 11.0},
    {RowValue::OdbiorcaCd, "nazwa odbiorcy cd.", 27, false, 171.7, 114.5, 34, 24, 9.0 / 11.0},
    {RowValue::Konto, "nr rachunku odbiorcy", 26, false, 167.8, 158.4, 40, 24.1, 10.0 / 11.0},
    {RowValue::Waluta, "waluta", 3, false, 435, 196.8, 40, 24, 8.5 / 11.0},
    {RowValue::Kwota, "kwota", 12, true, 534.2, 196.8, 40, 23.5, 8.5 / 11.0},
    {RowValue::SlownieLubKontoZleceniodawcy,
     "nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)", 26, true, 169, 236.4, 40, 24.1,
     10.0 / 11.0},
    {RowValue::Nazwa, "nazwa zleceniodawcy", 27, false, 171.3, 283.7, 34, 24, 9.0 / 11.0},
    {RowValue::Adres, "nazwa zleceniodawcy cd.", 27, false, 171.3, 317.7, 34, 24, 9.0 / 11.0},
    {RowValue::Tytul1, "tytułem", 27, false, 171.7, 368.3, 34, 24, 9.0 / 11.0},
    {RowValue::Tytul2, "tytułem cd.", 27, false, 171.7, 402.3, 34, 24, 9.0 / 11.0},
}};

// The two cells of the kind of payment, on the currency's line just before it: "W" (cash
// deposit) first, then "P" (transfer). The one that applies is crossed with an "X", placed and
// calibrated like any other character.
struct MarkCells {
    const char* caption;
    double x0; // left edge of the "W" cell
    double y0; // top edge on the upper stub
    double h;
    double w; // width of each cell
    double fontFactor;
};
inline constexpr MarkCells kPaymentKindCells{"W/P", 368, 196.8, 40, 24, 1.0};
inline constexpr int kCashDepositCell = 0;
inline constexpr int kTransferCell = 1;

} // namespace kwitomat::form
