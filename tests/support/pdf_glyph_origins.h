// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where every glyph of a PDF page is drawn, found by running the page's text operators: the
// glyph's origin on the baseline and its size, in points from the page's top-left corner.
// Unlike a text extractor it needs no character codes that mean anything, so it reads a page
// that went through a print server and Ghostscript (which renumber the glyphs of a font, some of
// them onto the codes of spaces and line breaks) as exactly as one we wrote.

#include <QByteArray>
#include <QPointF>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <string>
#include <vector>

namespace kwitomat::test {

struct GlyphOrigin {
    double x;    // points from the left edge
    double y;    // points from the top edge, of the baseline
    double size; // the font size as drawn, after every transformation
};

struct PageGlyphOrigins {
    bool ok = false;
    std::size_t pageCount = 0;
    double width = 0;
    double height = 0;
    std::vector<GlyphOrigin> glyphs;
};

namespace detail {

// [a b c d e f]: (x, y) -> (a x + c y + e, b x + d y + f), as PDF writes matrices.
using Matrix = std::array<double, 6>;

inline Matrix multiply(const Matrix& m, const Matrix& n) { // m first, then n
    return {m[0] * n[0] + m[1] * n[2],        m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2],        m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

struct Font {
    int bytesPerCode = 1;
    std::map<unsigned, double> widths; // per code, thousandths of the font size
    double defaultWidth = 0;
};

inline Font readFont(QPDFObjectHandle font) {
    Font f;
    if (font.getKey("/Subtype").isNameAndEquals("/Type0")) {
        f.bytesPerCode = 2;
        QPDFObjectHandle cid = font.getKey("/DescendantFonts").getArrayItem(0);
        f.defaultWidth = cid.getKey("/DW").isNumber() ? cid.getKey("/DW").getNumericValue() : 1000;
        QPDFObjectHandle w = cid.getKey("/W");
        for (int i = 0; w.isArray() && i < w.getArrayNItems();) {
            const auto first = unsigned(w.getArrayItem(i).getIntValue());
            QPDFObjectHandle next = w.getArrayItem(i + 1);
            if (next.isArray()) {
                for (int k = 0; k < next.getArrayNItems(); ++k) {
                    f.widths[first + unsigned(k)] = next.getArrayItem(k).getNumericValue();
                }
                i += 2;
            } else {
                const auto last = unsigned(next.getIntValue());
                for (unsigned c = first; c <= last; ++c) {
                    f.widths[c] = w.getArrayItem(i + 2).getNumericValue();
                }
                i += 3;
            }
        }
        return f;
    }
    QPDFObjectHandle widths = font.getKey("/Widths");
    const long long first =
        font.getKey("/FirstChar").isInteger() ? font.getKey("/FirstChar").getIntValue() : 0;
    for (int k = 0; widths.isArray() && k < widths.getArrayNItems(); ++k) {
        f.widths[unsigned(first + k)] = widths.getArrayItem(k).getNumericValue();
    }
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    if (descriptor.isDictionary() && descriptor.getKey("/MissingWidth").isNumber()) {
        f.defaultWidth = descriptor.getKey("/MissingWidth").getNumericValue();
    }
    return f;
}

class TextRunner : public QPDFObjectHandle::ParserCallbacks {
public:
    TextRunner(QPDFObjectHandle resources, double pageHeight, std::vector<GlyphOrigin>& out)
        : m_resources(std::move(resources)), m_pageHeight(pageHeight), m_out(out) {}

    void handleObject(QPDFObjectHandle object) override {
        if (!object.isOperator()) {
            m_operands.push_back(object);
            return;
        }
        run(object.getOperatorValue());
        m_operands.clear();
    }
    void handleEOF() override {}

private:
    struct State {
        Matrix ctm{1, 0, 0, 1, 0, 0};
        const Font* font = nullptr;
        double size = 0, charSpace = 0, wordSpace = 0, scale = 1, leading = 0, rise = 0;
    };

    double num(std::size_t i) { return m_operands.at(i).getNumericValue(); }
    Matrix operandMatrix() { return {num(0), num(1), num(2), num(3), num(4), num(5)}; }
    void moveLine(double tx, double ty) {
        m_lineMatrix = multiply({1, 0, 0, 1, tx, ty}, m_lineMatrix);
        m_textMatrix = m_lineMatrix;
    }

    void run(const std::string& op) {
        State& s = m_state;
        if (op == "q") {
            m_stack.push_back(s);
        } else if (op == "Q" && !m_stack.empty()) {
            s = m_stack.back();
            m_stack.pop_back();
        } else if (op == "cm" && m_operands.size() == 6) {
            s.ctm = multiply(operandMatrix(), s.ctm);
        } else if (op == "BT") {
            m_textMatrix = m_lineMatrix = {1, 0, 0, 1, 0, 0};
        } else if (op == "Tf" && m_operands.size() == 2) {
            s.font = &font(m_operands[0].getName());
            s.size = num(1);
        } else if (op == "Tc" && m_operands.size() == 1) {
            s.charSpace = num(0);
        } else if (op == "Tw" && m_operands.size() == 1) {
            s.wordSpace = num(0);
        } else if (op == "Tz" && m_operands.size() == 1) {
            s.scale = num(0) / 100;
        } else if (op == "TL" && m_operands.size() == 1) {
            s.leading = num(0);
        } else if (op == "Ts" && m_operands.size() == 1) {
            s.rise = num(0);
        } else if (op == "Tm" && m_operands.size() == 6) {
            m_textMatrix = m_lineMatrix = operandMatrix();
        } else if (op == "Td" && m_operands.size() == 2) {
            moveLine(num(0), num(1));
        } else if (op == "TD" && m_operands.size() == 2) {
            s.leading = -num(1);
            moveLine(num(0), num(1));
        } else if (op == "T*") {
            moveLine(0, -s.leading);
        } else if (op == "Tj" && m_operands.size() == 1) {
            show(m_operands[0].getStringValue());
        } else if (op == "'" && m_operands.size() == 1) {
            moveLine(0, -s.leading);
            show(m_operands[0].getStringValue());
        } else if (op == "\"" && m_operands.size() == 3) {
            s.wordSpace = num(0);
            s.charSpace = num(1);
            moveLine(0, -s.leading);
            show(m_operands[2].getStringValue());
        } else if (op == "TJ" && m_operands.size() == 1) {
            QPDFObjectHandle items = m_operands[0];
            for (int i = 0; i < items.getArrayNItems(); ++i) {
                QPDFObjectHandle item = items.getArrayItem(i);
                if (item.isString()) {
                    show(item.getStringValue());
                } else if (item.isNumber()) {
                    advance(-item.getNumericValue() / 1000 * s.size * s.scale);
                }
            }
        }
    }

    void advance(double tx) { m_textMatrix = multiply({1, 0, 0, 1, tx, 0}, m_textMatrix); }

    void show(const std::string& bytes) {
        const State& s = m_state;
        if (s.font == nullptr) {
            return;
        }
        const int n = s.font->bytesPerCode;
        for (std::size_t i = 0; i + std::size_t(n) <= bytes.size(); i += std::size_t(n)) {
            unsigned code = 0;
            for (int k = 0; k < n; ++k) {
                code = (code << 8) | static_cast<unsigned char>(bytes[i + std::size_t(k)]);
            }
            const Matrix m = multiply(m_textMatrix, s.ctm);
            const double x = m[2] * s.rise + m[4];
            const double y = m[3] * s.rise + m[5];
            m_out.push_back({x, m_pageHeight - y, s.size * std::hypot(m[2], m[3])});
            const auto w = s.font->widths.find(code);
            const double width = w != s.font->widths.end() ? w->second : s.font->defaultWidth;
            const double space = n == 1 && code == 32 ? s.wordSpace : 0;
            advance((width / 1000 * s.size + s.charSpace + space) * s.scale);
        }
    }

    const Font& font(const std::string& name) {
        auto it = m_fonts.find(name);
        if (it == m_fonts.end()) {
            it = m_fonts.emplace(name, readFont(m_resources.getKey("/Font").getKey(name))).first;
        }
        return it->second;
    }

    QPDFObjectHandle m_resources;
    double m_pageHeight;
    std::vector<GlyphOrigin>& m_out;
    std::vector<QPDFObjectHandle> m_operands;
    State m_state;
    std::vector<State> m_stack;
    Matrix m_textMatrix{1, 0, 0, 1, 0, 0};
    Matrix m_lineMatrix{1, 0, 0, 1, 0, 0};
    std::map<std::string, Font> m_fonts;
};

} // namespace detail

// The glyphs of the first page, in drawing order.
inline PageGlyphOrigins readGlyphOrigins(const QByteArray& bytes) {
    PageGlyphOrigins result;
    try {
        QPDF pdf;
        pdf.processMemoryFile("page.pdf", bytes.constData(), std::size_t(bytes.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        result.pageCount = pages.size();
        if (pages.empty()) {
            return result;
        }
        QPDFObjectHandle page = pages.front().getObjectHandle();
        QPDFObjectHandle box = page.getKey("/MediaBox");
        result.width =
            box.getArrayItem(2).getNumericValue() - box.getArrayItem(0).getNumericValue();
        result.height =
            box.getArrayItem(3).getNumericValue() - box.getArrayItem(1).getNumericValue();
        detail::TextRunner runner(page.getKey("/Resources"), box.getArrayItem(3).getNumericValue(),
                                  result.glyphs);
        pages.front().parseContents(&runner);
        result.ok = true;
    } catch (const std::exception&) {
        result.ok = false;
    }
    return result;
}

// How far the glyphs of `actual` lie from those of `expected`: for each expected glyph the
// distance from its origin to the nearest actual origin, and the difference of their sizes.
// Glyphs stand at least 12 pt apart, so within a few points the nearest is the same glyph.
struct OriginShift {
    std::size_t expected = 0;
    std::size_t actual = 0;
    double worstMove = 0;   // points
    double worstResize = 0; // points of font size
};

inline OriginShift compareOrigins(const std::vector<GlyphOrigin>& expected,
                                  const std::vector<GlyphOrigin>& actual) {
    OriginShift shift{expected.size(), actual.size(), 0, 0};
    for (const GlyphOrigin& e : expected) {
        double best = INFINITY;
        const GlyphOrigin* nearest = nullptr;
        for (const GlyphOrigin& a : actual) {
            const double distance = std::hypot(a.x - e.x, a.y - e.y);
            if (distance < best) {
                best = distance;
                nearest = &a;
            }
        }
        shift.worstMove = std::max(shift.worstMove, best);
        if (nearest != nullptr) {
            shift.worstResize = std::max(shift.worstResize, std::abs(nearest->size - e.size));
        }
    }
    return shift;
}

} // namespace kwitomat::test
