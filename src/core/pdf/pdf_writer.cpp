#include "core/pdf/pdf_writer.h"

#include "core/pdf/pdf_document.h"

namespace kwitomat {

QByteArray PdfWriter::write(const std::vector<GlyphBox>& boxes, const PdfFont& font,
                            const PdfImage& image) {
    PdfDocument document(font);
    PdfPage& page = document.addPage();
    page.drawImage(image);
    page.drawGlyphs(boxes);
    return document.write();
}

} // namespace kwitomat
