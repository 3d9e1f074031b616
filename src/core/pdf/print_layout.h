#pragma once

#include "core/pdf/print_job.h"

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

// Places every printed character of the job on the page, in painting order: the upper stub's
// rows 1 to 10, then the lower stub's. Spaces take their cell but produce no box.
std::vector<GlyphBox> layoutPage(const PrintJob& job);

} // namespace kwitomat
