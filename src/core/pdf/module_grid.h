// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

namespace kwitomat {

// A run of dark modules in one row of a grid, in module units.
struct ModuleRun {
    int x;      // first column
    int y;      // row
    int length; // columns
};

// Square modules on a page, drawn as filled vector rectangles: a QR code symbol. Positions are in
// points from the page's top-left corner, y downwards.
struct ModuleGrid {
    double left = 0;   // left edge of column 0
    double top = 0;    // top edge of row 0
    double module = 0; // side of one module
    std::vector<ModuleRun> runs;
};

} // namespace kwitomat
