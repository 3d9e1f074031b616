// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/module_grid.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace kwitomat {

// The drawing operators of one page. Positions are in PDF user space: points from the page's
// bottom-left corner, y upwards.
class ContentStream {
public:
    void reserve(std::size_t bytes) { m_text.reserve(m_text.size() + bytes); }

    // Paints a named image XObject into the rectangle.
    void drawImage(std::string_view name, double left, double bottom, double width, double height);

    void setFillGray(double gray);
    void fillRect(double left, double bottom, double width, double height);
    void strokeLine(double x1, double y1, double x2, double y2, double lineWidth);
    // Black square modules in a grid whose row 0 has its top edge at `top` and column 0 its left
    // edge at `left`; rows run downwards. Drawn in module units, so each run costs a few small
    // integers: a QR code stays a small part of the page.
    void fillModules(double left, double top, double module, const std::vector<ModuleRun>& runs);

    // Glyphs go between beginText() and endText(); a font is named again only when it or its
    // size changes.
    void beginText();
    void setFont(std::string_view name, double size);
    // Shows one two-byte glyph code with its origin (on the baseline) at (x, y).
    void showGlyph(double x, double y, unsigned code);
    void endText();

    [[nodiscard]] const std::string& text() const { return m_text; }

private:
    // The values separated by single spaces.
    void numbers(std::initializer_list<double> values);

    std::string m_text;
    std::string m_font;
    double m_fontSize = -1;
};

} // namespace kwitomat
