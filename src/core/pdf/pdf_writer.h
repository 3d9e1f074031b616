#pragma once

#include "core/pdf/module_grid.h"
#include "core/pdf/pdf_font.h"
#include "core/pdf/pdf_image.h"
#include "core/pdf/print_layout.h"

#include <QByteArray>
#include <vector>

namespace kwitomat {

// Draws the one page of a filled form: the image stretched over the whole page, the module
// grids (the payment code) on it, every glyph box above them.
class PdfWriter {
public:
    // Throws Error when a box or grid has a position or size that cannot be drawn (not finite,
    // or a size not above zero).
    static QByteArray write(const std::vector<GlyphBox>& boxes, const PdfFont& font,
                            const PdfImage& image, const std::vector<ModuleGrid>& grids = {});
};

} // namespace kwitomat
