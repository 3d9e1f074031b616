// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/module_grid.h"
#include "core/pdf/pdf_font.h"
#include "core/pdf/pdf_image.h"
#include "core/pdf/print_layout.h"

#include <QByteArray>
#include <vector>

namespace kwitomat {

// The content of one page of a filled form: the glyph boxes, and the module grids (the payment
// code) drawn beneath them.
struct PdfPageContent {
    std::vector<GlyphBox> boxes;
    std::vector<ModuleGrid> grids;
};

// Draws the pages of a filled form: the image stretched over the whole page, the module grids
// on it, every glyph box above them.
class PdfWriter {
public:
    // Throws Error when a box or grid has a position or size that cannot be drawn (not finite,
    // or a size not above zero).
    static QByteArray write(const std::vector<GlyphBox>& boxes, const PdfFont& font,
                            const PdfImage& image, const std::vector<ModuleGrid>& grids = {});
    // One such page for each content, in order. The image and the font subset are stored once
    // and shared by every page, so each further page adds only its own text and grids.
    static QByteArray writePages(const std::vector<PdfPageContent>& pages, const PdfFont& font,
                                 const PdfImage& image);
};

} // namespace kwitomat
