// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_generator.h"
#include "core/pdf/pdf_writer.h"
#include "core/pdf/print_layout.h"
#include "core/utils/error.h"
#include "pdf_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// The bundled print font's hhea ascender (1705) over its units per em (2048).
constexpr double kLiberationAscender = 1705.0 / 2048.0;

// Three different slips: both stubs full, the upper stub only, the lower stub only with
// characters that appear on no other page.
std::vector<PrintJob> threeSlips() {
    // Starts from the full form and changes just the stub and the title, so this page shares most
    // of its text with the first; the lower slip is built from an empty job with a few fields set.
    PrintJob upper = pdftest::fullFormJob();
    upper.odcinek = Odcinek::Gorny;
    upper.tytul1 = u"CZYNSZ STYCZEŃ 2027"_s;
    PrintJob lower;
    lower.odcinek = Odcinek::Dolny;
    lower.odbiorca = u"Wspólnota #42"_s;
    lower.kwota = u"7,50"_s;
    lower.kwotaSlownie = u"siedem złotych 50/100"_s;
    return {pdftest::fullFormJob(), upper, lower};
}

// Searches every object in the file, whether or not a page refers to it, so a stray second copy is
// found too. For a stream the key is looked up in its dictionary, but the stream itself is
// returned, so its object number can be compared. isName() is checked first because getName() is
// meant for names only.
std::vector<QPDFObjectHandle> objectsWhere(QPDF& pdf, const char* key, const char* value) {
    std::vector<QPDFObjectHandle> out;
    for (QPDFObjectHandle& object : pdf.getAllObjects()) {
        QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
        if (dict.isDictionary() && dict.hasKey(key) && dict.getKey(key).isName() &&
            dict.getKey(key).getName() == value) {
            out.push_back(object);
        }
    }
    return out;
}

class ThreeSlipPdf : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the three pages are laid out and written a
    // single time. The layouts are kept as well, as the tests compare the file with them.
    static void SetUpTestSuite() {
        pages = new std::vector<PdfPageContent>();
        for (const PrintJob& job : threeSlips()) {
            pages->push_back({layoutPage(job), {}});
        }
        bytes = new QByteArray(
            PdfWriter::writePages(*pages, pdftest::printFont(), pdftest::formImage()));
    }
    static void TearDownTestSuite() {
        delete pages;
        delete bytes;
    }

    static std::vector<PdfPageContent>* pages;
    static QByteArray* bytes;
    // Made anew for each test from the shared bytes. googletest creates the fixture after
    // SetUpTestSuite(), so the pointer is already set here.
    pdftest::ParsedPdf parsed{*bytes};
};

std::vector<PdfPageContent>* ThreeSlipPdf::pages = nullptr;
QByteArray* ThreeSlipPdf::bytes = nullptr;

TEST_F(ThreeSlipPdf, EveryPageDrawsItsOwnSlipWhereTheLayoutPutsIt) {
    ASSERT_EQ(parsed.pdf().getAllPages().size(), 3U);
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const std::vector<GlyphBox>& boxes = pages->at(p).boxes;
        const std::vector<pdftest::DrawnGlyph> drawn = parsed.glyphs(p);
        const std::map<unsigned, char16_t> unicode = parsed.toUnicode(p);
        // Both lists are indexed with the same i below, so a difference in length has to end the
        // test here.
        ASSERT_EQ(drawn.size(), boxes.size());
        ASSERT_FALSE(drawn.empty());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(drawn[i].x, boxes[i].left, 0.01);
            // A box gives the top of a character, while PDF places its baseline and counts y from
            // the bottom of the page, 841.89 high. For top 100 and size 11 the ascender takes
            // 9.16, the baseline lies 109.16 below the top edge, and y is 732.73.
            EXPECT_NEAR(drawn[i].y,
                        841.8897637795275 - (boxes[i].top + kLiberationAscender * boxes[i].size),
                        0.01);
            EXPECT_NEAR(drawn[i].size, boxes[i].size, 1e-4);
            // Stops before at(), which would throw for a code that the map lacks.
            ASSERT_TRUE(unicode.count(drawn[i].code));
            EXPECT_EQ(unicode.at(drawn[i].code), boxes[i].character);
        }
        const std::string content = parsed.contentStream(p);
        // Later operators paint over earlier ones, so the image has to come first. If it were not
        // drawn at all, find() would return npos, the largest value, and the check would fail as
        // well.
        EXPECT_LT(content.find("/Im0 Do"), content.find("BT")) << "the form lies beneath the text";
    }
    // The upper stub only on page 2, the lower only on page 3: page 3 draws nothing as high up
    // as the lowest line of page 2.
    double lowestUpper = 1e9;
    // y grows upwards, so the smallest value belongs to the lowest line of the page.
    for (const pdftest::DrawnGlyph& g : parsed.glyphs(1)) {
        lowestUpper = std::min(lowestUpper, g.y);
    }
    for (const pdftest::DrawnGlyph& g : parsed.glyphs(2)) {
        EXPECT_LT(g.y, lowestUpper);
    }
}

TEST_F(ThreeSlipPdf, TheFormImageAndTheFontAreStoredOnceForAllPages) {
    const std::vector<QPDFObjectHandle> images = objectsWhere(parsed.pdf(), "/Subtype", "/Image");
    ASSERT_EQ(images.size(), 1U);
    // The font's own object and its descriptor are counted separately, since a single font entry
    // alone would not rule out a second descriptor elsewhere in the file.
    ASSERT_EQ(objectsWhere(parsed.pdf(), "/Subtype", "/Type0").size(), 1U);
    ASSERT_EQ(objectsWhere(parsed.pdf(), "/Type", "/FontDescriptor").size(), 1U);
    const QPDFObjGen font = parsed.resource("/Font", "/F0", 0).getObjGen();
    for (std::size_t p = 0; p < 3; ++p) {
        // Together with the count of one above, this shows that each page uses the single stored
        // image and does not merely lack one of its own.
        EXPECT_EQ(parsed.resource("/XObject", "/Im0", p).getObjGen(), images.front().getObjGen());
        EXPECT_EQ(parsed.resource("/Font", "/F0", p).getObjGen(), font);
    }
}

TEST_F(ThreeSlipPdf, EachFurtherPageAddsOnlyItsText) {
    const QByteArray one =
        PdfWriter::writePages({pages->at(0)}, pdftest::printFont(), pdftest::formImage());
    // The same page ten times over, so the files differ by nine pages of equal content and any
    // growth beyond that comes from data that should be shared.
    std::vector<PdfPageContent> ten(10, pages->at(0));
    const QByteArray tenPages =
        PdfWriter::writePages(ten, pdftest::printFont(), pdftest::formImage());
    // A full page of text, compressed, is a few kilobytes; a second copy of the form would be
    // far more.
    EXPECT_LT((tenPages.size() - one.size()) / 9, 12 * 1024);
    EXPECT_EQ(pdftest::ParsedPdf(tenPages).pdf().getAllPages().size(), 10U);
}

// Counts every place where the part begins; the search resumes one character after each match, so
// overlapping ones count too.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(PdfGeneratorPages, EveryPageIsTheSingleDocumentOfItsJobPaymentCodeIncluded) {
    PdfGenerator generator;
    // With the two jobs added below, the document has five pages: the three slips, a full form
    // with its code switched off, and one that prints text only.
    std::vector<PrintJob> jobs = threeSlips();
    PrintJob noCode = pdftest::fullFormJob();
    noCode.kodQr = false;
    jobs.push_back(noCode);
    // A page for a pre-printed blank among full ones: neither the form's picture nor the code.
    PrintJob textOnly = pdftest::fullFormJob();
    textOnly.textOnly = true;
    jobs.push_back(textOnly);
    pdftest::ParsedPdf parsed(generator.generate(jobs));
    ASSERT_EQ(parsed.pdf().getAllPages().size(), jobs.size());
    std::size_t pagesWithCode = 0;
    for (std::size_t p = 0; p < jobs.size(); ++p) {
        SCOPED_TRACE(p);
        // The same job printed alone serves as the reference for its page, so nothing about the
        // layout has to be spelled out here.
        pdftest::ParsedPdf single(generator.generate(jobs[p]));
        EXPECT_EQ(parsed.glyphs(p).size(), single.glyphs(0).size());
        // The payment code's modules are the only rectangles on a page.
        const std::size_t squares = countOf(parsed.contentStream(p), " re\n");
        EXPECT_EQ(squares, countOf(single.contentStream(0), " re\n"));
        pagesWithCode += squares > 0 ? 1 : 0;
        // The image is the only kind of XObject looked for, and a text-only page must not even
        // list it among its resources.
        EXPECT_EQ(parsed.page(p).getKey("/Resources").hasKey("/XObject"), !jobs[p].textOnly);
    }
    // The comparison with single documents would also hold if no page had a code at all; the fixed
    // number rules that out.
    EXPECT_EQ(pagesWithCode, 2U)
        << "both full forms carry a code, the switched-off one and the text-only one do not";
    // Calls the overload for one job and the one for a list, and compares the files byte for byte.
    EXPECT_EQ(generator.generate(jobs.front()), generator.generate(std::vector{jobs.front()}))
        << "one job is the same document either way";
    // An empty list is refused with an Error instead of giving a document without pages. The type
    // is spelled out because bare braces could also mean a default PrintJob.
    EXPECT_THROW(generator.generate(std::vector<PrintJob>{}), Error);
}

} // namespace
