#pragma once

#include "core/pdf/print_layout.h"

#include <QByteArray>
#include <memory>

namespace kwitomat {

struct PdfFontData;
struct PdfImageData;

// A TrueType font ready to be subset into documents. Parsed once, shared by every document.
class PdfFont {
public:
    // Throws Error when the bytes are not a TrueType font with outlines.
    static PdfFont fromTrueType(const QByteArray& bytes);

    // From the horizontal header, in em: the baseline lies ascender() x size below a box's top.
    [[nodiscard]] double ascender() const;
    [[nodiscard]] double descender() const;
    [[nodiscard]] QByteArray postScriptName() const;

private:
    friend class PdfWriter;
    std::shared_ptr<const PdfFontData> d;
};

// A PNG whose compressed pixel data goes into documents unchanged. Palette, grey and RGB images
// without alpha and without interlacing are accepted.
class PdfImage {
public:
    // Throws Error when the bytes are not such a PNG or its pixel data is damaged.
    static PdfImage fromPng(const QByteArray& bytes);

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    // The concatenated IDAT payload, exactly as it appears in the PNG.
    [[nodiscard]] QByteArray compressedData() const;

private:
    friend class PdfWriter;
    std::shared_ptr<const PdfImageData> d;
};

// Draws one A4 page: the image stretched over the whole page, every glyph box above it.
class PdfWriter {
public:
    // Throws Error when a box has a position or size that cannot be drawn (not finite, or a
    // size not above zero).
    static QByteArray write(const std::vector<GlyphBox>& boxes, const PdfFont& font,
                            const PdfImage& image);
};

} // namespace kwitomat
