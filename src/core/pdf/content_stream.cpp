// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/content_stream.h"

#include "core/pdf/pdf_syntax.h"

namespace kwitomat {

// Builds a page's content by appending PDF operators to one string, operands first. Numbers pass
// through this helper, which adds no space at either end, so each caller writes its own
// separators. Text calls must run in order: beginText(), setFont(), showGlyph(), then endText().
void ContentStream::numbers(std::initializer_list<double> values) {
    bool first = true;
    for (double value : values) {
        if (!first) {
            m_text += ' ';
        }
        first = false;
        pdf::appendNumber(m_text, value);
    }
}

void ContentStream::drawImage(std::string_view name, double left, double bottom, double width,
                              double height) {
    // An image fills the unit square, so the matrix scales it to the rectangle; q and Q keep that
    // matrix from later drawing.
    m_text += "q\n";
    numbers({width, 0, 0, height, left, bottom});
    m_text += " cm\n/";
    m_text += name;
    m_text += " Do\nQ\n";
}

void ContentStream::setFillGray(double gray) {
    numbers({gray});
    m_text += " g\n";
}

void ContentStream::fillRect(double left, double bottom, double width, double height) {
    numbers({left, bottom, width, height});
    m_text += " re f\n";
}

void ContentStream::strokeLine(double x1, double y1, double x2, double y2, double lineWidth) {
    numbers({lineWidth});
    m_text += " w ";
    numbers({x1, y1});
    m_text += " m ";
    numbers({x2, y2});
    m_text += " l S\n";
}

void ContentStream::fillModules(double left, double top, double module,
                                const std::vector<ModuleRun>& runs) {
    m_text += "q\n0 g\n";
    // The negative scale turns y downwards. With left 10, top 100 and module 2, the run {3, 4, 5}
    // covers x 16 to 26 and y 90 to 92.
    numbers({module, 0, 0, -module, left, top});
    m_text += " cm\n";
    for (const ModuleRun& run : runs) {
        m_text += std::to_string(run.x);
        m_text += ' ';
        m_text += std::to_string(run.y);
        m_text += ' ';
        m_text += std::to_string(run.length);
        m_text += " 1 re\n";
    }
    m_text += "f\nQ\n";
}

void ContentStream::beginText() {
    m_text += "BT\n";
    // Forgetting the font makes the first setFont() of each text object write its Tf, even if the
    // same font was used before.
    m_font.clear();
    m_fontSize = -1;
}

void ContentStream::setFont(std::string_view name, double size) {
    if (name == m_font && size == m_fontSize) {
        return;
    }
    m_font = name;
    m_fontSize = size;
    m_text += '/';
    m_text += name;
    m_text += ' ';
    numbers({size});
    m_text += " Tf\n";
}

void ContentStream::showGlyph(double x, double y, unsigned code) {
    // Tm sets an absolute position, so the advance of the previous glyph does not shift this one.
    m_text += "1 0 0 1 ";
    numbers({x, y});
    m_text += " Tm <";
    pdf::appendHex4(m_text, code);
    m_text += "> Tj\n";
}

void ContentStream::endText() {
    m_text += "ET\n";
}

} // namespace kwitomat
