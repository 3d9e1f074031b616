// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <memory>

namespace kwitomat {

struct PdfFontData;

// A TrueType font ready to be subset into documents. Parsed once, shared by every document and
// safe to use from several threads at once.
class PdfFont {
public:
    // Throws Error when the bytes are not a TrueType font with outlines.
    static PdfFont fromTrueType(const QByteArray& bytes);

    // From the horizontal header, in em: the baseline lies ascender() x size below a box's top.
    [[nodiscard]] double ascender() const;
    [[nodiscard]] double descender() const;
    [[nodiscard]] QByteArray postScriptName() const;
    // Whether the font maps the character to a glyph of its own (not the empty .notdef).
    [[nodiscard]] bool hasGlyph(char32_t character) const;

private:
    friend class FontSubset;
    std::shared_ptr<const PdfFontData> d;
};

} // namespace kwitomat
