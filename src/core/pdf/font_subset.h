// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/pdf_font.h"

#include <cstdint>
#include <map>
#include <vector>

class QPDF;
class QPDFObjectHandle;

namespace kwitomat {

// The characters a document draws in one font, cut out of it into a font file of their own and
// embedded as a composite font whose ToUnicode map gives copied text its characters back.
class FontSubset {
public:
    explicit FontSubset(PdfFont font);

    // Records a character, in order of first use. One the font lacks draws as its
    // missing-glyph box.
    void add(char16_t character);
    [[nodiscard]] bool isEmpty() const { return m_glyphOf.empty(); }

    // Subsets the font to the recorded characters and adds it to the document. Throws Error when
    // the font cannot be subset.
    QPDFObjectHandle embed(QPDF& pdf);

    // The two-byte code that shows a recorded character in the embedded font.
    [[nodiscard]] unsigned code(char16_t character) const;

private:
    PdfFont m_font;
    std::map<char16_t, std::uint32_t> m_glyphOf; // character -> glyph id in the whole font
    std::vector<std::uint32_t> m_glyphs{0};      // the missing glyph always goes in
    std::vector<std::uint32_t> m_unicodes;
    std::map<std::uint32_t, unsigned> m_newGid; // glyph id in the font -> glyph id in the subset
};

} // namespace kwitomat
