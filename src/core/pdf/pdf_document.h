// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/module_grid.h"
#include "core/pdf/pdf_font.h"
#include "core/pdf/pdf_image.h"
#include "core/pdf/print_layout.h"

#include <QByteArray>
#include <deque>
#include <variant>
#include <vector>

namespace kwitomat {

// What goes on one A4 page, in painting order. Positions are in points from the page's
// top-left corner, y downwards, as the print layout places its boxes.
class PdfPage {
public:
    // The image stretched over the whole page.
    void drawImage(const PdfImage& image);
    // Characters in the document's font. Throws Error when a box has a position or size that
    // cannot be drawn (not finite, or a size not above zero).
    void drawGlyphs(std::vector<GlyphBox> boxes);
    // A black rectangle.
    void fillRect(double left, double top, double width, double height);
    // A black line.
    void drawLine(double x1, double y1, double x2, double y2, double lineWidth);
    // Black square modules as vector rectangles (a QR code). Throws Error when the grid has a
    // position or module size that cannot be drawn.
    void drawModules(ModuleGrid grid);

private:
    friend class PdfDocument;
    friend class PdfDocumentWriter;
    struct Image {
        PdfImage image;
    };
    struct Glyphs {
        std::vector<GlyphBox> boxes;
    };
    struct Rect {
        double left, top, width, height;
    };
    struct Line {
        double x1, y1, x2, y2, width;
    };
    struct Modules {
        ModuleGrid grid;
    };
    std::vector<std::variant<Image, Glyphs, Rect, Line, Modules>> m_items;
};

// A PDF of A4 pages that asks viewers to print it unscaled. The text of all pages shares one
// subset of one font, and an image drawn on several pages is stored once.
class PdfDocument {
public:
    explicit PdfDocument(PdfFont font);

    // The page stays valid as long as the document.
    PdfPage& addPage();

    // Throws Error when the document cannot be written. The writing itself happens in the PDF
    // writer library (core/pdf/pdf_writer_library.h), opened on the first call.
    [[nodiscard]] QByteArray write() const;

private:
    friend class PdfDocumentWriter;
    PdfFont m_font;
    std::deque<PdfPage> m_pages;
};

} // namespace kwitomat
