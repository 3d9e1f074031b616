// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Documents of several pages: what the pages share, and what each draws.

#include "core/pdf/page_geometry.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_syntax.h"
#include "pdf_test_support.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// Places the characters side by side on one line, each box 0.6 of the size to the right of the one
// before. Size 11 from left 100 gives lefts of 100, 106.6 and 113.2. The loop takes one QChar at a
// time, so each UTF-16 unit gets a box of its own.
std::vector<GlyphBox> line(const QString& text, double left, double top, double size) {
    std::vector<GlyphBox> boxes;
    for (QChar c : text) {
        boxes.push_back({c.unicode(), left, top, size});
        left += size * 0.6;
    }
    return boxes;
}

// Turns the glyph codes drawn on a page back into characters through that page's ToUnicode map. A
// code without an entry becomes '?', so a gap in the map shows up as a text mismatch instead of an
// exception from at().
QString drawnText(pdftest::ParsedPdf& parsed, std::size_t page) {
    const std::map<unsigned, char16_t> unicode = parsed.toUnicode(page);
    QString text;
    for (const pdftest::DrawnGlyph& g : parsed.glyphs(page)) {
        text += unicode.count(g.code) != 0 ? QChar(unicode.at(g.code)) : u'?';
    }
    return text;
}

// Two form pages and a page of text and squares without the form.
class ThreePageDocument : public testing::Test {
protected:
    // Static because it runs in the initializer of `parsed`. Each page is finished before the next
    // addPage(), so no page reference is used after the document has grown.
    static QByteArray build() {
        PdfDocument document(pdftest::printFont());
        PdfPage& first = document.addPage();
        first.drawImage(pdftest::formImage());
        first.drawGlyphs(line(u"ŁÓDŹ"_s, 100, 100, 11));
        PdfPage& second = document.addPage();
        second.drawImage(pdftest::formImage());
        second.drawGlyphs(line(u"ZUS"_s, 100, 100, 11));
        PdfPage& third = document.addPage();
        third.drawGlyphs(line(u"ŻÓŁW"_s, 50, 20, 8));
        third.fillRect(10, 20, 30, 40);
        return document.write();
    }
    // googletest makes a new fixture object for each test, so the document is built and parsed
    // afresh every time.
    pdftest::ParsedPdf parsed{build()};
};

TEST_F(ThreePageDocument, PagesShareOneImageAndOneFont) {
    ASSERT_EQ(parsed.pdf().getAllPages().size(), 3U);
    QPDFObjectHandle image0 = parsed.resource("/XObject", "/Im0", 0);
    QPDFObjectHandle image1 = parsed.resource("/XObject", "/Im0", 1);
    ASSERT_TRUE(image0.isStream());
    // Equal object and generation numbers mean that both pages point at one stored object; two
    // copies with the same bytes would fail here. Direct objects have no number of their own, so
    // it matters that the image was first found to be a stream, which is always indirect.
    EXPECT_EQ(image0.getObjGen(), image1.getObjGen());
    EXPECT_FALSE(parsed.page(2).getKey("/Resources").hasKey("/XObject"));

    QPDFObjectHandle font = parsed.resource("/Font", "/F0", 0);
    for (std::size_t page = 1; page < 3; ++page) {
        EXPECT_EQ(parsed.resource("/Font", "/F0", page).getObjGen(), font.getObjGen()) << page;
    }
}

TEST_F(ThreePageDocument, EveryPageGivesItsOwnTextBack) {
    EXPECT_EQ(drawnText(parsed, 0), u"ŁÓDŹ"_s);
    EXPECT_EQ(drawnText(parsed, 1), u"ZUS"_s);
    EXPECT_EQ(drawnText(parsed, 2), u"ŻÓŁW"_s);
}

TEST_F(ThreePageDocument, EveryPageIsA4AndPrintsUnscaled) {
    for (std::size_t page = 0; page < 3; ++page) {
        // A MediaBox lists left, bottom, right and top, so items 2 and 3 are the page's width and
        // height as long as the box starts at 0, 0.
        QPDFObjectHandle box = parsed.page(page).getKey("/MediaBox");
        EXPECT_EQ(box.getArrayItem(2).getNumericValue(), page::kWidth) << page;
        EXPECT_EQ(box.getArrayItem(3).getNumericValue(), page::kHeight) << page;
    }
    EXPECT_EQ(parsed.pdf().getRoot().getKey("/ViewerPreferences").getKey("/PrintScaling").getName(),
              "/None");
}

TEST_F(ThreePageDocument, RectanglesArePlacedFromThePageTop) {
    // 10 pt from the left, its top 20 pt below the page's top edge, 30 wide, 40 high.
    std::string expected;
    // PDF measures y upwards from the bottom, and `re` takes the lower corner: the rectangle ends
    // 20 + 40 = 60 below the top edge, hence height - 60. The number goes through appendNumber()
    // so that it is spelled the way the content stream spells it.
    pdf::appendNumber(expected, page::kHeight - 60);
    EXPECT_NE(parsed.contentStream(2).find("10 " + expected + " 30 40 re f"), std::string::npos)
        << parsed.contentStream(2);
}

TEST(PdfSyntax, NumbersAreShortAndLocaleFree) {
    struct Case {
        double value;
        const char* text;
    };
    // Values are rounded to four decimals and trailing zeros dropped: 0.00005 goes up to 0.0001,
    // while 0.00004 falls to 0. The negative twin must give "0", not "-0", and a million is
    // written out because PDF numbers have no exponent form.
    const Case cases[] = {
        {0, "0"},
        {2, "2"},
        {-3.25, "-3.25"},
        {1.5, "1.5"},
        {595.2755905, "595.2756"},
        {0.00004, "0"},
        {-0.00004, "0"},
        {0.00005, "0.0001"},
        {1e6, "1000000"},
    };
    for (const Case& c : cases) {
        std::string out;
        pdf::appendNumber(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

} // namespace
