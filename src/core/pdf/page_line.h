// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kwitomat {

// A straight black stroke on the page, in points from the page's top-left corner, y downwards.
struct PageLine {
    double x1;
    double y1;
    double x2;
    double y2;
    double width; // line width, points
};

} // namespace kwitomat
