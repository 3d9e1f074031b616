// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/form_geometry.h"
#include "core/pdf/pdf_writer.h"
#include "core/pdf/print_layout.h"
#include "core/utils/error.h"
#include "pdf_test_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <hb.h>
#include <limits>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// The bundled print font's hhea ascender (1705) over its units per em (2048).
constexpr double kLiberationAscender = 1705.0 / 2048.0;

// Checks the PDF writer's output at several levels: page and resource objects, content stream
// operators, the embedded font program, and text extracted by pdftotext. FullFormPdf tests share
// one document, written once per suite from the layout of the full form, and each parses it afresh
// with pdftest::ParsedPdf. The remaining tests write small pages or load fonts of their own, to
// cover empty, unknown and refused input. bytesOf() copies a qpdf buffer so that it compares with
// Qt byte arrays.
QByteArray bytesOf(const std::shared_ptr<Buffer>& buffer) {
    return {reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize())};
}

// SetUpTestSuite runs before the first fixture object exists, which parsed relies on: it
// dereferences bytes during construction. boxes stays available as the expected result for the
// document.
class FullFormPdf : public testing::Test {
protected:
    static void SetUpTestSuite() {
        boxes = new std::vector<GlyphBox>(layoutPage(pdftest::fullFormJob()));
        bytes =
            new QByteArray(PdfWriter::write(*boxes, pdftest::printFont(), pdftest::formImage()));
    }
    static void TearDownTestSuite() {
        delete boxes;
        delete bytes;
    }

    QPDFObjectHandle page() { return parsed.page(); }
    QPDFObjectHandle font() { return page().getKey("/Resources").getKey("/Font").getKey("/F0"); }
    QPDFObjectHandle cidFont() { return font().getKey("/DescendantFonts").getArrayItem(0); }

    static std::vector<GlyphBox>* boxes;
    static QByteArray* bytes;
    pdftest::ParsedPdf parsed{*bytes};
};

std::vector<GlyphBox>* FullFormPdf::boxes = nullptr;
QByteArray* FullFormPdf::bytes = nullptr;

// A4 is 210 by 297 mm, in points 210 * 72 / 25.4 = 595.2756 and 297 * 72 / 25.4 = 841.8898.
// Comparing exactly requires the box to be written with full precision. PrintScaling None asks
// viewers not to resize the page by default when printing.
TEST_F(FullFormPdf, PageIsExactlyA4WithoutScalingOnPrint) {
    ASSERT_EQ(parsed.pdf().getAllPages().size(), 1U);
    QPDFObjectHandle box = page().getKey("/MediaBox");
    ASSERT_EQ(box.getArrayNItems(), 4);
    EXPECT_EQ(box.getArrayItem(0).getNumericValue(), 0.0);
    EXPECT_EQ(box.getArrayItem(1).getNumericValue(), 0.0);
    EXPECT_EQ(box.getArrayItem(2).getNumericValue(), 595.275590551181);
    EXPECT_EQ(box.getArrayItem(3).getNumericValue(), 841.8897637795275);
    EXPECT_EQ(parsed.pdf().getRoot().getKey("/ViewerPreferences").getKey("/PrintScaling").getName(),
              "/None");
}

// Pairs drawn glyphs and boxes by index, so the writer must keep the layout's order. For a box
// with top 100 and size 9 the baseline is expected at 841.89 - (100 + 0.8325 * 9) = 734.40.
TEST_F(FullFormPdf, EveryBoxIsDrawnAtItsPlaceWithItsCharacter) {
    const std::vector<pdftest::DrawnGlyph> drawn = parsed.glyphs();
    const std::map<unsigned, char16_t> unicode = parsed.toUnicode();
    ASSERT_EQ(drawn.size(), boxes->size());
    ASSERT_GT(drawn.size(), 400U);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const GlyphBox& box = (*boxes)[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(drawn[i].x, box.left, 0.01);
        // PDF y runs upwards from the page bottom; the baseline lies one ascender below the top.
        EXPECT_NEAR(drawn[i].y, 841.8897637795275 - (box.top + kLiberationAscender * box.size),
                    0.01);
        EXPECT_NEAR(drawn[i].size, box.size, 1e-4);
        ASSERT_TRUE(unicode.count(drawn[i].code));
        EXPECT_EQ(unicode.at(drawn[i].code), box.character);
    }
}

TEST_F(FullFormPdf, TheImageLiesBeneathTheTextAndCoversThePage) {
    const std::string content = parsed.contentStream();
    const std::size_t image = content.find("/Im0 Do");
    ASSERT_NE(image, std::string::npos);
    EXPECT_LT(image, content.find("BT"));
    // An image fills a unit square; this matrix stretches it to the page's width and height from
    // the bottom left corner.
    EXPECT_NE(content.find("595.2756 0 0 841.8898 0 0 cm"), std::string::npos);
}

TEST_F(FullFormPdf, TemplateDataIsEmbeddedUntouched) {
    const QByteArray png = pdftest::readSourceFile(u"assets/images/blankiet.png"_s);
    QPDFObjectHandle image = page().getKey("/Resources").getKey("/XObject").getKey("/Im0");
    ASSERT_TRUE(image.isStream());
    // Raw data is the stream before decoding, so equality means the PNG's compressed bytes were
    // passed through without recompression.
    EXPECT_EQ(bytesOf(image.getRawStreamData()), pdftest::pngIdat(png));
    QPDFObjectHandle dict = image.getDict();
    EXPECT_EQ(dict.getKey("/Filter").getName(), "/FlateDecode");
    // The PNG data still carries a filter byte per row, which predictor 15 tells the reader to
    // undo.
    EXPECT_EQ(dict.getKey("/DecodeParms").getKey("/Predictor").getIntValue(), 15);
    EXPECT_EQ(dict.getKey("/Width").getIntValue(), pdftest::formImage().width());
    EXPECT_EQ(dict.getKey("/Height").getIntValue(), pdftest::formImage().height());
}

// Identity-H reads two-byte codes as CIDs and the Identity map takes CIDs as glyph ids, so a code
// in the content stream is a glyph id of the subset. The six capitals and plus sign before the
// name mark a subset font.
TEST_F(FullFormPdf, FontIsAnIdentityEncodedSubsetWithMonospacedWidths) {
    QPDFObjectHandle type0 = font();
    EXPECT_EQ(type0.getKey("/Subtype").getName(), "/Type0");
    EXPECT_EQ(type0.getKey("/Encoding").getName(), "/Identity-H");
    EXPECT_TRUE(type0.getKey("/ToUnicode").isStream());
    EXPECT_TRUE(QRegularExpression(u"^/[A-Z]{6}\\+LiberationMono-Bold$"_s)
                    .match(QString::fromStdString(type0.getKey("/BaseFont").getName()))
                    .hasMatch())
        << type0.getKey("/BaseFont").getName();

    QPDFObjectHandle cid = cidFont();
    EXPECT_EQ(cid.getKey("/Subtype").getName(), "/CIDFontType2");
    EXPECT_EQ(cid.getKey("/CIDToGIDMap").getName(), "/Identity");

    // Every drawn glyph advances 0.6 em, the width the layout assumes.
    QPDFObjectHandle w = cid.getKey("/W");
    ASSERT_EQ(w.getArrayItem(0).getIntValue(), 0);
    // /W holds a first CID followed by a list of widths; starting at 0 makes the code itself the
    // index. Widths are in thousandths of an em, so 600 is 0.6 em.
    QPDFObjectHandle widths = w.getArrayItem(1);
    for (const pdftest::DrawnGlyph& g : parsed.glyphs()) {
        ASSERT_LT(int(g.code), widths.getArrayNItems());
        EXPECT_EQ(widths.getArrayItem(int(g.code)).getIntValue(), 600) << g.code;
    }
}

TEST_F(FullFormPdf, EmbeddedFontIsASmallerWorkingSubset) {
    QPDFObjectHandle file = cidFont().getKey("/FontDescriptor").getKey("/FontFile2");
    const QByteArray subset = bytesOf(file.getStreamData(qpdf_dl_generalized));
    const QByteArray original = pdftest::readSourceFile(u"assets/fonts/courbd.ttf"_s);
    EXPECT_EQ(file.getDict().getKey("/Length1").getIntValue(), subset.size());
    EXPECT_LT(subset.size(), original.size() / 4);

    // The subset's own character map must lead to the glyph ids the content stream uses, or
    // the page would show the wrong outlines.
    hb_blob_t* blob = hb_blob_create(subset.constData(), unsigned(subset.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    // The blob refers to subset's memory without copying, so subset has to outlive these objects.
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* hbFont = hb_font_create(face);
    const std::map<unsigned, char16_t> unicode = parsed.toUnicode();
    ASSERT_FALSE(unicode.empty());
    for (const auto& [code, ch] : unicode) {
        // Reset for each character, so a failed lookup does not leave the previous character's
        // glyph id to be compared.
        hb_codepoint_t gid = 0;
        EXPECT_TRUE(hb_font_get_nominal_glyph(hbFont, ch, &gid)) << int(ch);
        EXPECT_EQ(gid, code) << int(ch);
    }
    hb_font_destroy(hbFont);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

// The allowance over the form image is 25 * 1024 = 25600 bytes for font, text and structure.
// Writing the same input again must give the same bytes, so nothing that varies between calls,
// such as a time stamp, may enter the file.
TEST_F(FullFormPdf, FileStaysSmallAndIsReproducible) {
    const QByteArray png = pdftest::readSourceFile(u"assets/images/blankiet.png"_s);
    EXPECT_LE(bytes->size(), png.size() + 25 * 1024);
    EXPECT_EQ(PdfWriter::write(*boxes, pdftest::printFont(), pdftest::formImage()), *bytes);
}

TEST(PdfWriter, CopiedTextGivesThePolishCharactersBack) {
    PrintJob job;
    job.odcinek = Odcinek::Gorny;
    job.tytul1 = u"ŁÓDŹ"_s;
    job.odbiorca = u"zażółć gęślą jaźń"_s;
    const QByteArray pdf =
        PdfWriter::write(layoutPage(job), pdftest::printFont(), pdftest::formImage());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"form.pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();

    bool ok = false;
    const QString text = QString::fromUtf8(
        pdftest::runTool(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, file.fileName(), u"-"_s}, &ok));
    ASSERT_TRUE(ok);
    QString compact = text;
    // Extraction may put spaces or line breaks between glyphs that were placed one by one, so
    // whitespace is dropped before looking for whole words.
    compact.remove(QRegularExpression(u"\\s"_s));
    EXPECT_TRUE(compact.contains(u"ŁÓDŹ"_s)) << text.toStdString();
    // Words may come out in any order; each must come out whole.
    for (const QString& word : {u"zażółć"_s, u"gęślą"_s, u"jaźń"_s}) {
        EXPECT_TRUE(compact.contains(word)) << text.toStdString();
    }
}

// An empty box list is valid input: the page still gets the form image, only the font resource is
// left out.
TEST(PdfWriter, PageWithoutTextCarriesNoFont) {
    const QByteArray pdf = PdfWriter::write({}, pdftest::printFont(), pdftest::formImage());
    pdftest::ParsedPdf parsed(pdf);
    QPDFObjectHandle resources = parsed.page().getKey("/Resources");
    EXPECT_FALSE(resources.hasKey("/Font"));
    EXPECT_TRUE(parsed.glyphs().empty());
    EXPECT_NE(parsed.contentStream().find("/Im0 Do"), std::string::npos);
}

TEST(PdfWriter, CharacterMissingFromTheFontDrawsTheMissingGlyph) {
    // U+4E00 is not in Liberation Mono; there is no fallback font.
    const std::vector<GlyphBox> boxes{{u'A', 100, 100, 9}, {u'\u4E00', 120, 100, 9}};
    pdftest::ParsedPdf parsed(PdfWriter::write(boxes, pdftest::printFont(), pdftest::formImage()));
    const std::vector<pdftest::DrawnGlyph> drawn = parsed.glyphs();
    ASSERT_EQ(drawn.size(), 2U);
    // Glyph 0 is a TrueType font's missing glyph. The character keeps its place in the output, so
    // the number of glyphs still equals the number of boxes.
    EXPECT_EQ(drawn[1].code, 0U);
    EXPECT_EQ(parsed.toUnicode().at(drawn[0].code), u'A');
}

// Covers positions and sizes that are not finite, and a size of zero or below. PDF numbers have no
// notation for NaN or infinity, so writing has to end in Error.
TEST(PdfWriter, BoxesThatCannotBeDrawnAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GlyphBox bad[] = {
        {u'A', nan, 10, 9}, {u'A', 10, inf, 9},  {u'A', 10, 10, 0},
        {u'A', 10, 10, -9}, {u'A', -inf, 10, 9}, {u'A', 10, 10, nan},
    };
    for (const GlyphBox& box : bad) {
        EXPECT_THROW(PdfWriter::write({box}, pdftest::printFont(), pdftest::formImage()), Error);
    }
}

// Metrics are fractions of the em: 1705 / 2048 is about 0.8325. The descender is negative because
// it lies below the baseline.
TEST(PdfFont, ReadsTheMetricsOfTheBundledFonts) {
    struct Case {
        const char* file;
        QByteArray name;
        double ascender;
        double descender;
    };
    const Case cases[] = {
        {"assets/fonts/courbd.ttf", "LiberationMono-Bold", 1705.0 / 2048, -615.0 / 2048},
        {"assets/fonts/cour.ttf", "LiberationMono", 1705.0 / 2048, -615.0 / 2048},
        {"assets/fonts/Roboto-Regular.ttf", "Roboto-Regular", 1900.0 / 2048, -500.0 / 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const PdfFont font =
            PdfFont::fromTrueType(pdftest::readSourceFile(QString::fromUtf8(c.file)));
        EXPECT_EQ(font.postScriptName(), c.name);
        EXPECT_DOUBLE_EQ(font.ascender(), c.ascender);
        EXPECT_DOUBLE_EQ(font.descender(), c.descender);
    }
}

TEST(PdfFont, RejectsWhatIsNotATrueTypeFont) {
    const QByteArray font = pdftest::readSourceFile(u"assets/fonts/courbd.ttf"_s);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a font at all"),
        font.left(200), // the table directory survives, the tables do not
        pdftest::readSourceFile(u"assets/images/blankiet.png"_s),
    };
    for (const QByteArray& bytes : cases) {
        // Another exception type fails the test too, so parsing has to turn its troubles into
        // Error. The size in the message tells which case went wrong.
        EXPECT_THROW(PdfFont::fromTrueType(bytes), Error) << bytes.size();
    }
}

} // namespace
