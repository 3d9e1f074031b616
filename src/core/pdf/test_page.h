// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/form_geometry.h"
#include "core/pdf/page_geometry.h"
#include "core/pdf/page_line.h"
#include "core/pdf/print_job.h"
#include "core/pdf/print_layout.h"

#include <QPointF>
#include <QStringList>
#include <vector>

namespace kwitomat {

// The calibration test page, drawn over the blank form (or alone, for a pre-printed blank in the
// printer): a cross at the centre of every cell of the upper stub (the W/P cells included), where
// the print layout with the job's calibration centres a character, and millimetre rulers along the
// sheet's top and left edges, numbered every centimetre. Printed, it shows how far the printer is
// off, in mm.
struct TestPage {
    std::vector<GlyphBox> glyphs; // the ruler numbers
    std::vector<PageLine> lines;
    // Two lines of Polish near the foot of the sheet on how to read it and which slider to move;
    // they stay where they are whatever the calibration.
    std::vector<GlyphBox> instructions;
};

// The two lines of instructions, as printed.
QStringList testPageInstructions();

// Only the calibration of the job is used (shiftX, shiftY, offsetY), and textOnly by the writer.
TestPage layoutTestPage(const PrintJob& calibration);

// Where the print layout centres the character box of one cell of the upper stub, in points:
// the cell table's centre moved by the calibration.
QPointF cellCentre(const form::CellRow& row, int cell, const PrintJob& calibration);
// The same for the two cells of the kind of payment ("W", "P"), whose crosses follow the rows'.
QPointF paymentKindCellCentre(int cell, const PrintJob& calibration);

namespace testpage {
inline constexpr double kCrossArm = 1.0 * page::kPointsPerMm; // each arm of a cross: 1 mm
inline constexpr double kCrossWidth = 0.3;
inline constexpr double kTickWidth = 0.25;
inline constexpr double kNumberSize = 6.0;
inline constexpr double kInstructionSize = 7.5;
inline constexpr double kInstructionLeft = 15.0 * page::kPointsPerMm;
// The top of the first line's box, 20 mm above the sheet's bottom edge: below the lower stub.
inline constexpr double kInstructionTop = page::kHeight - 20.0 * page::kPointsPerMm;
} // namespace testpage

} // namespace kwitomat
