// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment code on the printed page: read back from a picture of the page as a phone would,
// drawn as vector squares below the stubs, its caption real text in the embedded font.

#include "core/pdf/form_geometry.h"
#include "core/pdf/page_geometry.h"
#include "core/pdf/payment_qr_layout.h"
#include "core/pdf/pdf_generator.h"
#include "core/qr/qr_matrix.h"
#include "pdf_test_support.h"
#include "support/qt_printers.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <qpdf/QPDFObjectHandle.hh>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

// The shared full form: PLN 2000,00 to a valid account, Polish capitals in every row.
const QString kFullFormPayload =
    u"|PL|61109010140000071219812874|200000|PRZEDSIĘBIORSTWO USŁ|FAKTURA VAT NR 2024/12/0457 CZYN|||"_s;

// Checks the payment code through three views of the same full form: the rendered picture, the
// operators in the PDF's content stream, and the layout the code is drawn from. Tests that need a
// document go through generator(), which builds one PdfGenerator on first use and hands out that
// same object afterwards. Expected values come from kFullFormPayload or from a matrix encoded
// again from the payload, and clearing kodQr gives the page without a code for contrast.
PdfGenerator& generator() {
    static PdfGenerator instance;
    return instance;
}

TEST(PaymentQrPage, APictureOfThePageDecodesToThePayloadWhereThereIsACode) {
    struct Case {
        const char* name;
        std::function<void(PrintJob&)> change;
        bool hasCode;
    };
    const Case cases[] = {
        {"both stubs", [](PrintJob&) {}, true},
        {"lower stub only", [](PrintJob& j) { j.odcinek = Odcinek::Dolny; }, true},
        {"switched off", [](PrintJob& j) { j.kodQr = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job = pdftest::fullFormJob();
        c.change(job);
        const QStringList expected = c.hasCode ? QStringList{kFullFormPayload} : QStringList{};
        // At 150 dots per inch a module of 0.5 mm, the smallest the layout test below accepts,
        // covers 0.5 / 25.4 * 150, or about 2.95 pixels.
        EXPECT_EQ(pdftest::qrCodesOnPage(generator().generate(job), 150), expected);
    }
}

TEST(PaymentQrPage, TheCodeIsVectorSquaresBesideTheFormImageNotAPicture) {
    PrintJob job = pdftest::fullFormJob();
    pdftest::ParsedPdf withCode(generator().generate(job));
    job.kodQr = false;
    pdftest::ParsedPdf without(generator().generate(job));

    for (pdftest::ParsedPdf* pdf : {&withCode, &without}) {
        QPDFObjectHandle xObjects = pdf->page().getKey("/Resources").getKey("/XObject");
        EXPECT_EQ(xObjects.getKeys().size(), 1U) << "the form image and nothing else";
    }
    const std::string content = withCode.contentStream();
    // Squares are counted from the first cm operator on. Without one, grid is npos, the search
    // finds nothing and the count of 0 fails the comparison with the matrix size.
    const std::size_t grid = content.find(" cm\n");
    ASSERT_NE(content.find("q\n0 g\n"), std::string::npos);
    const QrMatrix matrix = QrMatrix::encode(kFullFormPayload.toUtf8());
    std::size_t squares = 0;
    // The operands of re are x, y, width and height, so the pattern picks rectangles one unit
    // high: a horizontal run of modules in a grid scaled to module size. Continuing at at + 1
    // keeps a match from being counted twice.
    for (std::size_t at = content.find(" 1 re\n", grid); at != std::string::npos;
         at = content.find(" 1 re\n", at + 1)) {
        ++squares;
    }
    EXPECT_GT(squares, std::size_t(matrix.size())); // at least one run a row
    // No rectangle at all without the code shows that those counted above belong to it.
    EXPECT_EQ(without.contentStream().find(" re\n"), std::string::npos);
}

TEST(PaymentQrPage, SymbolAndCaptionSitInTheBlankPartBelowTheStubs) {
    const std::optional<PaymentQrBlock> block = layoutPaymentQr(pdftest::fullFormJob());
    ASSERT_TRUE(block.has_value());
    const QrMatrix matrix = QrMatrix::encode(block->code.payload.toUtf8());
    const double module = block->symbol.module;
    const double quiet = QrMatrix::kQuietZone * module;
    const double side = matrix.sizeWithQuietZone() * module;
    // The symbol's origin is its first module, inside the quiet zone, so stepping back by the
    // zone's width gives the outer corner that side is measured from.
    const double left = block->symbol.left - quiet;
    const double top = block->symbol.top - quiet;
    const double mm = page::kPointsPerMm;

    EXPECT_GE(side, 25 * mm) << "the symbol with its quiet zone";
    EXPECT_GE(module, 0.5 * mm) << "a module a phone resolves on paper";
    const double panelBottom =
        (form::kLowerStubOffset + form::kStubPanelBottom) * form::kTemplateUnit;
    EXPECT_GT(top, panelBottom);
    EXPECT_GE(left, 5 * mm);
    EXPECT_LT(top + side, page::kHeight - 15 * mm) << "clear of a printer's bottom margin";

    // Runs stay inside the symbol and reproduce every dark module once.
    int dark = 0;
    for (const ModuleRun& run : block->symbol.runs) {
        ASSERT_GE(run.x, 0);
        ASSERT_LE(run.x + run.length, matrix.size());
        for (int x = run.x; x < run.x + run.length; ++x) {
            EXPECT_TRUE(matrix.isDark(x, run.y)) << x << "," << run.y;
            ++dark;
        }
    }
    int expectedDark = 0;
    for (int y = 0; y < matrix.size(); ++y) {
        for (int x = 0; x < matrix.size(); ++x) {
            expectedDark += matrix.isDark(x, y) ? 1 : 0;
        }
    }
    // A missed module lowers the count and one covered twice raises it; the darkness check inside
    // the loop cannot notice either.
    EXPECT_EQ(dark, expectedDark);

    // The caption keeps out of the quiet zone and inside the page, each glyph box (its advance
    // wide, ascender to descender high) clear of every other.
    ASSERT_FALSE(block->caption.empty());
    const auto right = [](const GlyphBox& b) { return b.left + kPrintFontAdvance * b.size; };
    const auto bottom = [](const GlyphBox& b) { return b.top + kPrintFontBoxHeight * b.size; };
    for (std::size_t i = 0; i < block->caption.size(); ++i) {
        const GlyphBox& box = block->caption[i];
        EXPECT_GE(box.left, left + side);
        EXPECT_LE(right(box), page::kWidth - 5 * mm);
        EXPECT_GT(box.top, panelBottom);
        EXPECT_LT(bottom(box), page::kHeight - 15 * mm);
        for (std::size_t j = i + 1; j < block->caption.size(); ++j) {
            const GlyphBox& other = block->caption[j];
            // Two boxes are apart when one ends before the other begins on either axis. The 1e-9
            // lets neighbours share an edge, since left plus advance can land a rounding error
            // beyond the next box's left.
            const bool apart = right(box) <= other.left + 1e-9 || right(other) <= box.left + 1e-9 ||
                               bottom(box) <= other.top + 1e-9 || bottom(other) <= box.top + 1e-9;
            EXPECT_TRUE(apart) << "caption glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST(PaymentQrPage, CaptionAndCarriedValuesAreTextInTheEmbeddedFont) {
    const PrintJob job = pdftest::fullFormJob();
    pdftest::ParsedPdf pdf(generator().generate(job));
    const std::vector<pdftest::DrawnGlyph> drawn = pdf.glyphs();
    const std::map<unsigned, char16_t> unicode = pdf.toUnicode();
    // Stub text is expected first in the content stream, one drawn glyph per layout box, so the
    // caption starts at this index.
    const std::size_t stubGlyphs = layoutPage(job).size();
    ASSERT_GT(drawn.size(), stubGlyphs);

    QString printed;
    for (std::size_t i = stubGlyphs; i < drawn.size(); ++i) {
        const auto it = unicode.find(drawn[i].code);
        ASSERT_NE(it, unicode.end()) << "glyph " << i << " is missing from the font subset";
        printed.append(QChar(it->second));
    }
    // The caption lines join without separators because only glyphs are collected. Values appear
    // in readable form: the payload's 200000 is printed as 2000,00, and the account number is
    // grouped in fours after its first two digits.
    QString expected = u"Zapłać telefonem: zeskanuj kod w aplikacji banku"
                       u"Odbiorca: PRZEDSIĘBIORSTWO USŁ"
                       u"Konto: 61 1090 1014 0000 0712 1981 2874"
                       u"Kwota: 2000,00 PLN"
                       u"Tytuł: FAKTURA VAT NR 2024/12/0457 CZYN"_s;
    expected.remove(u' '); // spaces take their place but draw nothing
    EXPECT_EQ(printed, expected);
}

} // namespace
