#include "core/pdf/pdf_writer.h"

#include "core/pdf/pdf_document.h"

namespace kwitomat {

QByteArray PdfWriter::write(const std::vector<GlyphBox>& boxes, const PdfFont& font,
                            const PdfImage& image, const std::vector<ModuleGrid>& grids) {
    PdfDocument document(font);
    PdfPage& page = document.addPage();
    page.drawImage(image);
    for (const ModuleGrid& grid : grids) {
        page.drawModules(grid);
    }
    page.drawGlyphs(boxes);
    return document.write();
}

} // namespace kwitomat
