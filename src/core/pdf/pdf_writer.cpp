// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_writer.h"

#include "core/pdf/pdf_document.h"

namespace kwitomat {

// Builds a PdfDocument page by page and returns its serialised bytes. The single-page call wraps
// its arguments in a one-element list, so both entry points share one drawing path.
QByteArray PdfWriter::write(const std::vector<GlyphBox>& boxes, const PdfFont& font,
                            const PdfImage& image, const std::vector<ModuleGrid>& grids) {
    return writePages({PdfPageContent{boxes, grids}}, font, image);
}

QByteArray PdfWriter::writePages(const std::vector<PdfPageContent>& pages, const PdfFont& font,
                                 const PdfImage& image) {
    PdfDocument document(font);
    for (const PdfPageContent& content : pages) {
        PdfPage& page = document.addPage();
        // Later drawing covers earlier, so the full-page image must come first or it could hide
        // the grids and text.
        page.drawImage(image);
        for (const ModuleGrid& grid : content.grids) {
            page.drawModules(grid);
        }
        page.drawGlyphs(content.boxes);
    }
    return document.write();
}

} // namespace kwitomat
