// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Long values on paper, measured on the PDF read back: every glyph box (its advance wide, from
// the font's ascender to its descender high) lies inside the box of its row, and no two glyph
// boxes on the page overlap. A clerk must be able to read every character.

#include "core/pdf/form_geometry.h"
#include "core/pdf/page_geometry.h"
#include "core/pdf/pdf_generator.h"
#include "core/pdf/pdf_writer.h"
#include "core/pdf/print_layout.h"
#include "core/utils/amount.h"
#include "pdf_test_support.h"
#include "support/full_form_job.h"

#include <functional>
#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

PdfGenerator& generator() {
    static PdfGenerator instance;
    return instance;
}

// Positions and sizes are written with four decimals.
constexpr double kTolerance = 1e-3;

struct Rect {
    double left;
    double top;
    double right;
    double bottom;
};

struct ReadGlyph {
    char16_t character;
    Rect box;
    double size;
};

// The glyph boxes as a viewer draws them: origins and sizes from the content stream, advances
// from the font's /W array, heights from the embedded font file's horizontal header.
std::vector<ReadGlyph> readBack(const QByteArray& bytes) {
    pdftest::ParsedPdf pdf(bytes);
    const std::vector<pdftest::DrawnGlyph> drawn = pdf.glyphs();
    if (drawn.empty()) {
        return {};
    }
    QPDFObjectHandle cid = pdf.resource("/Font", "/F0").getKey("/DescendantFonts").getArrayItem(0);
    QPDFObjectHandle widths = cid.getKey("/W").getArrayItem(1);
    const std::shared_ptr<Buffer> file =
        cid.getKey("/FontDescriptor").getKey("/FontFile2").getStreamData(qpdf_dl_generalized);
    const PdfFont font = PdfFont::fromTrueType(
        QByteArray(reinterpret_cast<const char*>(file->getBuffer()), qsizetype(file->getSize())));
    const std::map<unsigned, char16_t> unicode = pdf.toUnicode();

    std::vector<ReadGlyph> glyphs;
    for (const pdftest::DrawnGlyph& g : drawn) {
        const double advance = widths.getArrayItem(int(g.code)).getNumericValue() / 1000 * g.size;
        const double baseline = page::kHeight - g.y;
        glyphs.push_back({unicode.at(g.code),
                          {g.x, baseline - font.ascender() * g.size, g.x + advance,
                           baseline - font.descender() * g.size},
                          g.size});
    }
    return glyphs;
}

// Every row of the cell table and the W/P cells, on both stubs, where the calibration puts
// them.
std::vector<Rect> rowBoxes(const PrintJob& job) {
    const double s = form::kTemplateUnit;
    std::vector<Rect> rows;
    for (double d : form::kStubOffsets) {
        for (const form::CellRow& row : form::kCellRows) {
            const double left = (row.x0 + job.shiftX) * s;
            const double top = (row.y0 + d + job.shiftY) * s;
            rows.push_back({left, top, left + row.cells * row.w * s, top + row.h * s});
        }
        const form::MarkCells& m = form::kPaymentKindCells;
        const double left = (m.x0 + job.shiftX) * s;
        const double top = (m.y0 + d + job.shiftY) * s;
        rows.push_back({left, top, left + 2 * m.w * s, top + m.h * s});
    }
    return rows;
}

bool inside(const Rect& box, const Rect& row) {
    return box.left >= row.left - kTolerance && box.right <= row.right + kTolerance &&
           box.top >= row.top - kTolerance && box.bottom <= row.bottom + kTolerance;
}

bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTolerance &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTolerance;
}

struct LongValueCase {
    const char* name;
    std::function<void(PrintJob&)> fill;
    double smallestSize; // no glyph on the page is smaller (neutral calibration)
    int wordsLines;      // lines of row 6 on each stub (neutral calibration)
};

struct Calibration {
    const char* name;
    double fontSize;
    double offsetY;
    double cellW;
};

class LongValuesOnPaper : public testing::TestWithParam<std::tuple<LongValueCase, Calibration>> {};

TEST_P(LongValuesOnPaper, GlyphBoxesStayApartAndInsideTheirRows) {
    const auto& [c, calibration] = GetParam();
    PrintJob job = fixtures::fullFormJob();
    job.kodQr = false; // the stubs alone: the payment code's caption has rules of its own
    job.fontSize = calibration.fontSize;
    job.offsetY = calibration.offsetY;
    job.cellW = calibration.cellW;
    c.fill(job);
    const std::vector<ReadGlyph> glyphs = readBack(generator().generate(job));
    ASSERT_FALSE(glyphs.empty());

    const std::vector<Rect> rows = rowBoxes(job);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const ReadGlyph& g = glyphs[i];
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                [&](const Rect& row) { return inside(g.box, row); }))
            << "glyph " << i << " (" << char(g.character < 128 ? g.character : '?') << ") at left "
            << g.box.left << ", top " << g.box.top << " leaves its row";
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            EXPECT_FALSE(overlap(g.box, glyphs[j].box))
                << "glyphs " << i << " and " << j << " overlap at left " << g.box.left << ", top "
                << g.box.top;
        }
    }

    // How small and on how many lines, with the neutral calibration.
    if (std::string(calibration.name) != "default") {
        return;
    }
    double smallest = 1e9;
    for (const ReadGlyph& g : glyphs) {
        smallest = std::min(smallest, g.size);
    }
    EXPECT_GE(smallest, c.smallestSize - kTolerance);

    // Row 6 of the upper stub: one or two lines of text.
    const Rect words = rows[5];
    std::set<double> tops;
    for (const ReadGlyph& g : glyphs) {
        if (inside(g.box, words)) {
            tops.insert(std::round(g.box.top * 100) / 100);
        }
    }
    EXPECT_EQ(int(tops.size()), c.wordsLines);
}

const LongValueCase kLongValues[] = {
    // Every row exactly full: nothing is made smaller (the amount at 8.5/11 is the smallest).
    {"values_that_fit", [](PrintJob&) {}, 8.5, 1},
    {"payee_of_31_in_27_cells",
     [](PrintJob& j) { j.odbiorca = u"PRZEDSIĘBIORSTWO USŁUG ŁÓDŹ S.A"_s; }, 8.5, 1},
    {"words_of_1234_56",
     [](PrintJob& j) { j.kwotaSlownie = ParsedAmount::parse(u"1234,56"_s).words(); }, 8.5, 1},
    {"words_of_999_999_999_99",
     [](PrintJob& j) { j.kwotaSlownie = ParsedAmount::parse(u"999999999,99"_s).words(); }, 6, 2},
    {"long_title_and_address",
     [](PrintJob& j) {
         j.tytul1 = u"FAKTURA VAT NR 2024/12/0457 ZA USŁUGI KSIĘGOWE, LISTOPAD"_s;
         j.adres = u"UL. KONSTYTUCJI 3 MAJA 128/130 M. 45, 90-001 ŁÓDŹ"_s;
     },
     6, 1},
    {"transfer_with_long_payer_account_and_title",
     [](PrintJob& j) {
         j.wplataGotowkowa = false;
         j.kontoZleceniodawcy = u"PL27114020040000300201355387 / SUBKONTO 12"_s;
         j.tytul2 =
             u"CZYNSZ ZA GRUDZIEŃ 2024, LOKAL 7, UL. ŻÓŁTA 15/17, 90-001 ŁÓDŹ, NR KLIENTA 00123"_s;
     },
     6, 1},
};

// The neutral calibration and two that move glyphs inside their cells.
const Calibration kCalibrations[] = {
    {"default", 11, 3.5, 5},
    {"wide_glyphs", 12, 2, 10},
    {"narrow_glyphs", 11, 3.5, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, LongValuesOnPaper,
                         testing::Combine(testing::ValuesIn(kLongValues),
                                          testing::ValuesIn(kCalibrations)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(LongValuesOnPaper, WordsOf1234_56GoOnOneSmallerLine) {
    PrintJob job = fixtures::fullFormJob();
    job.kodQr = false; // its caption would add two more sizes
    job.odcinek = Odcinek::Gorny;
    job.kwotaSlownie = ParsedAmount::parse(u"1234,56"_s).words();
    ASSERT_EQ(job.kwotaSlownie.size(), 66);
    const std::vector<ReadGlyph> glyphs = readBack(generator().generate(job));
    std::set<double> sizes;
    for (const ReadGlyph& g : glyphs) {
        sizes.insert(g.size);
    }
    // 9, 10 and 8.5 pt for the rows that fit, 11 pt for the W/P cross, and the words as large
    // as 66 glyphs in the row's 373 pt allow.
    const double words = 26 * 24.1 * form::kTemplateUnit / 66 / 0.6;
    ASSERT_EQ(sizes.size(), 5U);
    EXPECT_EQ(sizes.count(8.5) + sizes.count(9) + sizes.count(10) + sizes.count(11), 4U);
    EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [&](double s) {
        return std::abs(s - words) < kTolerance;
    })) << words;
}

TEST(PaymentKindOnPaper, CrossLiesInTheWOrPCellOfEveryPrintedStub) {
    for (const bool cashDeposit : {true, false}) {
        SCOPED_TRACE(cashDeposit);
        PrintJob job = fixtures::fullFormJob();
        job.wplataGotowkowa = cashDeposit;
        const std::vector<ReadGlyph> glyphs = readBack(generator().generate(job));
        const form::MarkCells& m = form::kPaymentKindCells;
        const int cell = cashDeposit ? form::kCashDepositCell : form::kTransferCell;
        int crosses = 0;
        for (double d : form::kStubOffsets) {
            const double s = form::kTemplateUnit;
            const Rect inCell{(m.x0 + cell * m.w + job.shiftX) * s, (m.y0 + d + job.shiftY) * s,
                              (m.x0 + (cell + 1) * m.w + job.shiftX) * s,
                              (m.y0 + d + m.h + job.shiftY) * s};
            for (const ReadGlyph& g : glyphs) {
                if (inside(g.box, inCell)) {
                    EXPECT_EQ(g.character, u'X');
                    ++crosses;
                }
            }
        }
        EXPECT_EQ(crosses, 2);
    }
}

} // namespace
