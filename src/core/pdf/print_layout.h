// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/form_geometry.h"
#include "core/pdf/print_job.h"

#include <array>
#include <vector>

namespace kwitomat {

// One character placed on the page. Positions are in points from the page's top-left corner,
// y downwards; (left, top) is the top-left corner of the character's one-line text box.
struct GlyphBox {
    char16_t character;
    double left;
    double top;
    double size; // font size in points
};

// What the layout assumes of the print font (Liberation Mono, metric-compatible with Courier
// New): every glyph advances 0.6 em, and its text box runs from the ascender to the descender.
inline constexpr double kPrintFontAdvance = 0.6;
inline constexpr double kPrintFontBoxHeight = (1705.0 + 615.0) / 2048.0;

// Below this size the amount in words goes onto two lines rather than one.
inline constexpr double kSmallestWordsSize = 6.0;

// Places every printed character of the job on the page, in painting order: per stub the rows
// 1 to 10, then the "X" in the W or P cell; the upper stub before the lower one. Spaces take
// their cell but produce no box.
//
// A row that fits its cells prints in the calibrated size at its cells' pitch. A longer text
// is pulled closer to fit the row's width; where its glyphs would then touch or run past the
// row, it gets the largest smaller font at which they do neither, and the amount in words,
// rather than go below kSmallestWordsSize, takes two lines.
std::vector<GlyphBox> layoutPage(const PrintJob& job);

// How one row of the cell table prints (the same on both stubs).
struct RowFit {
    form::RowValue value;
    qsizetype length = 0; // characters of its text, counted as UTF-16 code units
    int cells = 0;
    double size = 0;     // font size it prints at
    double fullSize = 0; // font size the calibration asks for
    int lines = 0;       // 0 for an empty row, 2 only for long amounts in words

    [[nodiscard]] bool printedSmaller() const { return lines > 0 && size < fullSize; }
};
std::array<RowFit, form::kCellRows.size()> fitRows(const PrintJob& job);

} // namespace kwitomat
