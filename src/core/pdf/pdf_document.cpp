// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_document.h"

#include "core/pdf/pdf_writer_library.h"
#include "core/utils/error.h"

#include <QString>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Records what a page should show and leaves turning it into PDF bytes to the writer library. Each
// draw call appends an item to the page's list, so call order is painting order and a later item
// covers an earlier one. Glyph boxes and module grids are checked before they are stored; images,
// rectangles and lines are taken as given.
void PdfPage::drawImage(const PdfImage& image) {
    m_items.emplace_back(Image{image});
}

void PdfPage::drawGlyphs(std::vector<GlyphBox> boxes) {
    for (const GlyphBox& box : boxes) {
        // NaN compares false against every limit, so finiteness needs its own test beside the
        // ranges.
        if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.size) ||
            box.size <= 0 || std::abs(box.left) > 1e6 || std::abs(box.top) > 1e6 ||
            box.size > 1e4) {
            throw Error(u"Nieprawidłowe wartości kalibracji wydruku: tekstu nie da się umieścić "
                        u"na stronie."_s);
        }
    }
    // An empty list adds no item, so the writer opens no text object for it.
    if (!boxes.empty()) {
        m_items.emplace_back(Glyphs{std::move(boxes)});
    }
}

void PdfPage::fillRect(double left, double top, double width, double height) {
    m_items.emplace_back(Rect{left, top, width, height});
}

void PdfPage::drawLine(double x1, double y1, double x2, double y2, double lineWidth) {
    m_items.emplace_back(Line{x1, y1, x2, y2, lineWidth});
}

void PdfPage::drawModules(ModuleGrid grid) {
    if (!std::isfinite(grid.left) || !std::isfinite(grid.top) || !std::isfinite(grid.module) ||
        grid.module <= 0 || std::abs(grid.left) > 1e6 || std::abs(grid.top) > 1e6 ||
        grid.module > 1e4) {
        throw Error(u"Nie da się narysować kodu QR na stronie."_s);
    }
    if (!grid.runs.empty()) {
        m_items.emplace_back(Modules{std::move(grid)});
    }
}

PdfDocument::PdfDocument(PdfFont font) : m_font(std::move(font)) {}

PdfPage& PdfDocument::addPage() {
    // A deque keeps references to its elements valid when it grows at the end; a vector would not.
    return m_pages.emplace_back();
}

QByteArray PdfDocument::write() const {
    return pdf_writer_library::write(*this);
}

} // namespace kwitomat
