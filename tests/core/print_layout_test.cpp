// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/print_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using kwitomat::GlyphBox;
using kwitomat::layoutPage;
using kwitomat::Odcinek;
using kwitomat::RowFit;
namespace form = kwitomat::form;
using kwitomat::PrintJob;

namespace {

constexpr double kTolerance = 1e-4;

// A job with every text empty and the default calibration, so each case shows only its row.
PrintJob emptyJob(Odcinek odcinek = Odcinek::Gorny) {
    PrintJob job;
    job.odcinek = odcinek;
    return job;
}

bool isPaymentKindMark(const GlyphBox& box, const PrintJob& job) {
    const form::MarkCells& m = form::kPaymentKindCells;
    const double left = (m.x0 + job.shiftX) * 0.59528;
    const double right = left + 2 * m.w * 0.59528;
    for (double d : form::kStubOffsets) {
        const double top = (m.y0 + d + job.shiftY) * 0.59528;
        if (box.left >= left && box.left < right && box.top >= top &&
            box.top < top + m.h * 0.59528) {
            return true;
        }
    }
    return false;
}

// The rows alone: every printed stub also carries the "X" of the kind of payment, which the
// tests at the end look at.
std::vector<GlyphBox> rowBoxes(const PrintJob& job) {
    std::vector<GlyphBox> boxes = layoutPage(job);
    std::erase_if(boxes, [&](const GlyphBox& box) { return isPaymentKindMark(box, job); });
    return boxes;
}

QString characters(const std::vector<GlyphBox>& boxes) {
    QString text;
    for (const GlyphBox& box : boxes) {
        text += QChar(box.character);
    }
    return text;
}

// Published positions of single boxes, all with the default calibration.
struct PositionCase {
    const char* name;
    std::function<void(PrintJob&)> fill;
    Odcinek odcinek;
    std::size_t index; // which box
    char16_t character;
    double left;
    double top;
    double size;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(LayoutPosition, BoxLiesWhereTheFormExpectsIt) {
    const PositionCase& c = GetParam();
    PrintJob job = emptyJob(c.odcinek);
    c.fill(job);
    const std::vector<GlyphBox> boxes = rowBoxes(job);
    ASSERT_LT(c.index, boxes.size());
    const GlyphBox& box = boxes[c.index];
    EXPECT_EQ(box.character, c.character);
    EXPECT_NEAR(box.left, c.left, kTolerance);
    EXPECT_NEAR(box.top, c.top, kTolerance);
    EXPECT_DOUBLE_EQ(box.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    DefaultCalibration, LayoutPosition,
    testing::Values(PositionCase{"AmountFirstCell", [](PrintJob& j) { j.kwota = u"123,45"_s; },
                                 Odcinek::Gorny, 0, u'1', 321.2526, 127.7114, 8.5},
                    PositionCase{"AmountLastFillDash", [](PrintJob& j) { j.kwota = u"123,45"_s; },
                                 Odcinek::Gorny, 11, u'-', 475.1324, 127.7114, 8.5},
                    PositionCase{"AmountOnLowerStub", [](PrintJob& j) { j.kwota = u"123,45"_s; },
                                 Odcinek::Dolny, 0, u'1', 321.2526, 438.3881, 8.5},
                    PositionCase{"PayeeFirstCell", [](PrintJob& j) { j.odbiorca = u"JAN"_s; },
                                 Odcinek::Gorny, 0, u'J', 105.4624, 56.4445, 9},
                    PositionCase{"PayeeSecondCell", [](PrintJob& j) { j.odbiorca = u"JAN"_s; },
                                 Odcinek::Gorny, 1, u'A', 105.4624 + 14.28672, 56.4445, 9},
                    PositionCase{"CompressedPayeeSecondCell",
                                 [](PrintJob& j) { j.odbiorca = QString(30, u'X'); },
                                 Odcinek::Gorny, 1, u'X', 117.8761, 56.4445, 9}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST(Layout, AmountFillsTwelveCellsWithDashesAtTheAmountPitch) {
    PrintJob job = emptyJob();
    job.kwota = u"123,45"_s;
    const std::vector<GlyphBox> boxes = rowBoxes(job);
    ASSERT_EQ(boxes.size(), 12U);
    EXPECT_EQ(characters(boxes), u"123,45------"_s);
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].left - boxes[i - 1].left, 13.98908, kTolerance) << i;
        EXPECT_DOUBLE_EQ(boxes[i].top, boxes[0].top);
    }
}

TEST(Layout, OverlongTextKeepsItsSizeAndIsPulledIntoTheRowWidth) {
    struct Case {
        const char* name;
        std::function<void(PrintJob&)> fill;
        qsizetype length;
        int cells;
        double pitch; // uncompressed cell pitch, points
        double size;
    };
    const Case cases[] = {
        {"payee of 30", [](PrintJob& j) { j.odbiorca = QString(30, u'X'); }, 30, 27, 14.28672, 9},
        // A filled row longer than its cells gets no "-" at all.
        {"amount of 16", [](PrintJob& j) { j.kwota = u"1234567890123,45"_s; }, 16, 12, 13.98908,
         8.5},
        // Lengths count UTF-16 code units: the emoji takes two positions.
        {"title with a surrogate pair",
         [](PrintJob& j) { j.tytul1 = QString(26, u'T') + u"\U0001F600"_s; }, 28, 27, 14.28672, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job = emptyJob();
        c.fill(job);
        const std::vector<GlyphBox> boxes = rowBoxes(job);
        ASSERT_EQ(qsizetype(boxes.size()), c.length);
        EXPECT_FALSE(characters(boxes).contains(u'-'));
        const double k = double(c.cells) / double(c.length);
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].left - boxes[i - 1].left, c.pitch * k, kTolerance) << i;
        }
        for (const GlyphBox& box : boxes) {
            EXPECT_DOUBLE_EQ(box.size, c.size);
        }
        // The last character ends inside the row: n compressed pitches equal N cells.
        EXPECT_NEAR(boxes.back().left - boxes.front().left, c.pitch * k * double(c.length - 1),
                    kTolerance);
    }
}

TEST(Layout, CompressedGlyphWidthIsScaledWithTheText) {
    // 30 characters in 27 cells: k = 0.9, pitch 12.858048, assumed width 4.86.
    PrintJob job = emptyJob();
    job.odbiorca = QString(30, u'X');
    const std::vector<GlyphBox> boxes = rowBoxes(job);
    const double rowLeft = (171.7 - 2.0) * 0.59528;
    EXPECT_NEAR(boxes[0].left, rowLeft + (12.858048 - 4.86) / 2, kTolerance);
}

TEST(Layout, GlyphWidthCalibrationMovesCharactersInsideTheirCells) {
    PrintJob neutral = emptyJob();
    neutral.odbiorca = u"KOWALSKI"_s;
    const std::vector<GlyphBox> reference = rowBoxes(neutral);

    struct Case {
        double cellW;
        double shift; // points, relative to the neutral placement
    };
    const Case cases[] = {
        {10.0, -2.7},             // assumed width 10.8 pt instead of 5.4 pt
        {2.5, 1.35},  {0.0, 0.0}, // zero, negative and NaN count as the neutral 5
        {-3.0, 0.0},  {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellW);
        PrintJob job = neutral;
        job.cellW = c.cellW;
        const std::vector<GlyphBox> boxes = rowBoxes(job);
        ASSERT_EQ(boxes.size(), reference.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].left, reference[i].left + c.shift, kTolerance) << i;
            EXPECT_DOUBLE_EQ(boxes[i].top, reference[i].top);
            EXPECT_DOUBLE_EQ(boxes[i].size, reference[i].size);
        }
    }
}

TEST(Layout, CalibrationShiftsSizesAndOffsets) {
    PrintJob neutral = emptyJob();
    neutral.kwota = u"5,00"_s;
    neutral.odbiorca = u"A"_s;
    const std::vector<GlyphBox> reference = rowBoxes(neutral);

    PrintJob job = neutral;
    job.shiftX = 8.0;    // +10 units
    job.shiftY = 4.0;    // +5 units
    job.offsetY = 1.5;   // -2 pt, not scaled
    job.fontSize = 22.0; // doubles every row's size
    const std::vector<GlyphBox> boxes = rowBoxes(job);
    ASSERT_EQ(boxes.size(), reference.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const double growth = boxes[i].size - reference[i].size;
        EXPECT_DOUBLE_EQ(boxes[i].size, 2 * reference[i].size);
        // The box is centred in its row, so a larger font moves its top up by half the growth;
        // the assumed glyph width grows by 0.6 em, so the left edge moves left by half of that.
        EXPECT_NEAR(boxes[i].top, reference[i].top + 5 * 0.59528 - 2.0 - growth / 2, kTolerance);
        EXPECT_NEAR(boxes[i].left, reference[i].left + 10 * 0.59528 - 0.3 * growth, kTolerance);
    }
}

TEST(Layout, SpacesKeepTheirCellWithoutABox) {
    PrintJob job = emptyJob();
    job.odbiorca = u"AB CD"_s;
    const std::vector<GlyphBox> boxes = rowBoxes(job);
    ASSERT_EQ(characters(boxes), u"ABCD"_s);
    const double pitch = 14.28672;
    const double first = boxes[0].left;
    const double expectedCells[] = {0, 1, 3, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(boxes[i].left, first + expectedCells[i] * pitch, kTolerance) << i;
    }

    // A space inside a filled amount also keeps its cell, and the fill still covers the rest.
    PrintJob amount = emptyJob();
    amount.kwota = u"1 000,00"_s;
    EXPECT_EQ(characters(rowBoxes(amount)), u"1000,00----"_s);
}

TEST(Layout, SixthRowDependsOnThePaymentKind) {
    struct Case {
        const char* name;
        bool cashDeposit;
        QString slownie;
        QString payerAccount;
        QString expected;
    };
    const Case cases[] = {
        {"cash deposit fills the words", true, u"sto złotych"_s, u"61109010140000071219812874"_s,
         u"stozłotych"_s + QString(15, u'-')},
        {"transfer prints the account unfilled", false, u"sto złotych"_s, u"6110901014"_s,
         u"6110901014"_s},
        {"transfer with no account stays blank", false, u"sto złotych"_s, QString(), QString()},
        {"cash deposit with no words stays blank", true, QString(), u"6110901014"_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job = emptyJob();
        job.wplataGotowkowa = c.cashDeposit;
        job.kwotaSlownie = c.slownie;
        job.kontoZleceniodawcy = c.payerAccount;
        const std::vector<GlyphBox> boxes = rowBoxes(job);
        EXPECT_EQ(characters(boxes), c.expected);
        for (const GlyphBox& box : boxes) {
            EXPECT_NEAR(box.top, (236.4 - 1) * 0.59528 + (40 * 0.59528 - 10) / 2 + 3.5, kTolerance);
            EXPECT_DOUBLE_EQ(box.size, 10.0);
        }
    }
}

TEST(Layout, CurrencyIsUpperCased) {
    const std::pair<QString, QString> cases[] = {
        {u"eur"_s, u"EUR"_s}, {u"Pln"_s, u"PLN"_s}, {u"zł"_s, u"ZŁ"_s}};
    for (const auto& [typed, printed] : cases) {
        PrintJob job = emptyJob();
        job.waluta = typed;
        const std::vector<GlyphBox> boxes = rowBoxes(job);
        EXPECT_EQ(characters(boxes), printed);
        ASSERT_FALSE(boxes.empty());
        EXPECT_NEAR(boxes[0].left, (435 - 2) * 0.59528 + (24 * 0.59528 - 0.6 * 8.5) / 2,
                    kTolerance);
    }
}

PrintJob fullJob(Odcinek odcinek) {
    PrintJob job;
    job.odcinek = odcinek;
    job.odbiorca = u"PRZEDSIĘBIORSTWO USŁUGOWE"_s;
    job.odbiorcaCd = u"UL. ŻÓŁTA 5, 90-001 ŁÓDŹ"_s;
    job.konto = u"61109010140000071219812874"_s;
    job.waluta = u"pln"_s;
    job.kwota = u"123,45"_s;
    job.kwotaSlownie = u"sto dwadzieścia trzy zł"_s;
    job.nazwa = u"JAN KOWALSKI"_s;
    job.adres = u"UL. DŁUGA 1, 00-001 WARSZAWA"_s;
    job.tytul1 = u"FAKTURA 12/2024"_s;
    job.tytul2 = u"CZYNSZ"_s;
    return job;
}

TEST(Layout, StubSelection) {
    const std::vector<GlyphBox> upper = rowBoxes(fullJob(Odcinek::Gorny));
    const std::vector<GlyphBox> lower = rowBoxes(fullJob(Odcinek::Dolny));
    const std::vector<GlyphBox> both = rowBoxes(fullJob(Odcinek::Oba));
    ASSERT_FALSE(upper.empty());
    ASSERT_EQ(lower.size(), upper.size());
    ASSERT_EQ(both.size(), 2 * upper.size());

    // Both stubs carry the same text; the lower one 521.9 units further down. The upper stub
    // is painted first.
    const double stubDistance = 310.676632;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(lower[i].character, upper[i].character);
        EXPECT_NEAR(lower[i].left, upper[i].left, kTolerance);
        EXPECT_NEAR(lower[i].top - upper[i].top, stubDistance, kTolerance);
        EXPECT_EQ(both[i].top, upper[i].top);
        EXPECT_EQ(both[upper.size() + i].top, lower[i].top);
    }
    for (const GlyphBox& box : upper) {
        EXPECT_LT(box.top, 300.0); // nothing of the upper stub reaches the lower one
    }
}

TEST(Layout, FullFormRowsAppearInFormOrder) {
    const std::vector<GlyphBox> boxes = rowBoxes(fullJob(Odcinek::Gorny));
    // Rows 4 and 5 share a line; otherwise every row lies below the one before.
    double lastTop = -1;
    for (const GlyphBox& box : boxes) {
        EXPECT_GE(box.top, lastTop - kTolerance);
        lastTop = box.top;
    }
    EXPECT_EQ(characters(boxes), u"PRZEDSIĘBIORSTWOUSŁUGOWE"
                                 u"UL.ŻÓŁTA5,90-001ŁÓDŹ"
                                 u"61109010140000071219812874"
                                 u"PLN"
                                 u"123,45------"
                                 u"stodwadzieściatrzyzł---"
                                 u"JANKOWALSKI"
                                 u"UL.DŁUGA1,00-001WARSZAWA"
                                 u"FAKTURA12/2024"
                                 u"CZYNSZ"_s);
}

// --- rows longer than their cells -------------------------------------------------------

constexpr double kS = 0.59528;

TEST(LayoutOverlong, RowThatWouldRunPastItsCellsIsCentredByRealWidthAndShrunkIfNeeded) {
    // Pulled together into the 27 title cells, 60 characters are 6.43 pt apart: room for a
    // 9 pt glyph (5.4 pt wide), but not once it is centred by the width scaled with the text.
    // 80 characters at 4.82 pt apart need a smaller font: just small enough to touch.
    const double rowLeft = (171.7 - 2) * kS;
    const double rowRight = rowLeft + 27 * 24 * kS;
    for (const int length : {60, 80}) {
        SCOPED_TRACE(length);
        PrintJob job = emptyJob();
        job.tytul1 = QString(length, u'T');
        const std::vector<GlyphBox> boxes = rowBoxes(job);
        ASSERT_EQ(int(boxes.size()), length);
        const double pitch = 27 * 24 * kS / length;
        const double size = std::min(9.0, pitch / 0.6);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].size, size, 1e-9);
            EXPECT_NEAR(boxes[i].left, rowLeft + double(i) * pitch + (pitch - 0.6 * size) / 2,
                        kTolerance)
                << i;
            // Centred in the row like a full-size line.
            EXPECT_NEAR(boxes[i].top, (368.3 - 1) * kS + (34 * kS - size) / 2 + 3.5, kTolerance);
        }
        EXPECT_LE(boxes.back().left + 0.6 * size, rowRight + 1e-9);
    }
    // At 80 the glyphs just touch and the last one ends at the row's right edge.
    PrintJob job = emptyJob();
    job.tytul1 = QString(80, u'T');
    EXPECT_LT(rowBoxes(job).front().size, 9.0);
    EXPECT_NEAR(rowBoxes(job).back().left + 0.6 * rowBoxes(job).back().size, rowRight, kTolerance);
}

TEST(LayoutOverlong, WidthCalibrationNeverPushesAShrunkRowOutOfItsCells) {
    struct Case {
        double cellW;
        double spread; // how much wider than its glyph a narrowed cell must be
    };
    for (const Case c : {Case{10.0, 2.0}, Case{1.0, 1.8}, Case{7.5, 1.5}, Case{5.0, 1.0}}) {
        SCOPED_TRACE(c.cellW);
        PrintJob job = emptyJob();
        job.cellW = c.cellW;
        job.tytul1 = QString(80, u'T');
        const std::vector<GlyphBox> boxes = rowBoxes(job);
        ASSERT_EQ(boxes.size(), 80U);
        const double rowLeft = (171.7 - 2) * kS;
        const double pitch = 27 * 24 * kS / 80;
        EXPECT_NEAR(boxes[0].size, pitch / (0.6 * c.spread), 1e-9);
        EXPECT_GE(boxes.front().left, rowLeft - 1e-9);
        EXPECT_LE(boxes.back().left + 0.6 * boxes.back().size, rowLeft + 27 * 24 * kS + 1e-9);
    }
}

TEST(LayoutOverlong, WordsOfLargeAmountsTakeTwoLinesAtAReadableSize) {
    const QString words =
        u"dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć "
        u"tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych dziewięćdziesiąt dziewięć groszy"_s;
    PrintJob job = emptyJob();
    job.kwotaSlownie = words;
    const std::vector<GlyphBox> boxes = rowBoxes(job);

    // One line would need 373 pt / 171 characters: a 3.6 pt font.
    std::vector<double> tops;
    for (const GlyphBox& box : boxes) {
        if (std::find(tops.begin(), tops.end(), box.top) == tops.end()) {
            tops.push_back(box.top);
        }
    }
    ASSERT_EQ(tops.size(), 2U);
    const double size = boxes.front().size;
    EXPECT_GE(size, 6.0);
    EXPECT_NEAR(tops[1] - tops[0], size * (1705.0 + 615.0) / 2048.0, kTolerance);

    // Split at the space that leaves the longer line shortest (84 and 86 characters); the
    // shorter line is filled with "-" to the end of the row, the longer one sets the pitch.
    const qsizetype split = words.indexOf(u" tysięcy"_s);
    const QString first = words.left(split);
    const QString second = words.mid(split + 1);
    const qsizetype columns = std::max(first.size(), second.size());
    QString line1;
    QString line2;
    for (const GlyphBox& box : boxes) {
        (box.top == tops[0] ? line1 : line2) += QChar(box.character);
    }
    QString expected1 = first.leftJustified(columns, u'-');
    QString expected2 = second.leftJustified(columns, u'-');
    EXPECT_EQ(line1, expected1.remove(u' '));
    EXPECT_EQ(line2, expected2.remove(u' '));
    const double pitch = 26 * 24.1 * kS / double(columns);
    // As large as the narrowed cells allow, unless two lines would not fit the row's height.
    const double twoLinesHigh = (40 * kS / 2 - 3.5) / ((1705.0 + 615.0) / 2048.0);
    EXPECT_NEAR(size, std::min(pitch / 0.6, twoLinesHigh), kTolerance);
}

TEST(LayoutOverlong, OnlyTheAmountInWordsGoesOntoTwoLines) {
    const QString longText = QString(120, u'A');
    struct Case {
        const char* name;
        std::function<void(PrintJob&)> fill;
    };
    const Case cases[] = {
        {"payer's account of a transfer",
         [&](PrintJob& j) {
             j.wplataGotowkowa = false;
             j.kontoZleceniodawcy = longText;
         }},
        {"title", [&](PrintJob& j) { j.tytul1 = longText; }},
        // Words without a space cannot be split; they shrink on one line.
        {"words without a space", [&](PrintJob& j) { j.kwotaSlownie = longText; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job = emptyJob();
        c.fill(job);
        const std::vector<GlyphBox> boxes = rowBoxes(job);
        ASSERT_EQ(boxes.size(), 120U);
        for (const GlyphBox& box : boxes) {
            EXPECT_EQ(box.top, boxes.front().top);
            EXPECT_LT(box.size, 6.0);
        }
    }
}

TEST(LayoutOverlong, WordsJustShortEnoughStayOnOneSmallerLine) {
    // The words of 1234,56: 66 characters in 26 cells print at 9.42 pt instead of 10 pt.
    PrintJob job = emptyJob();
    job.kwotaSlownie = u"tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy"_s;
    const std::vector<GlyphBox> boxes = rowBoxes(job);
    ASSERT_EQ(boxes.size(), 66U - 7U); // seven spaces
    const double pitch = 26 * 24.1 * kS / 66;
    for (const GlyphBox& box : boxes) {
        EXPECT_NEAR(box.size, pitch / 0.6, 1e-9);
        EXPECT_EQ(box.top, boxes.front().top);
    }
    EXPECT_GT(boxes.front().size, 9.0);
}

TEST(LayoutFit, ReportsWhichRowsPrintSmaller) {
    PrintJob job = emptyJob();
    job.odbiorca = QString(27, u'A');   // fits exactly
    job.odbiorcaCd = QString(30, u'B'); // a little long: pulled together, same size
    job.tytul2 = QString(80, u'C');     // shrinks
    job.kwotaSlownie = u"sto złotych"_s;
    const auto fits = kwitomat::fitRows(job);
    ASSERT_EQ(fits.size(), 10U);
    for (std::size_t i = 0; i < fits.size(); ++i) {
        EXPECT_EQ(fits[i].value, form::kCellRows[i].value);
        EXPECT_EQ(fits[i].cells, form::kCellRows[i].cells);
    }
    EXPECT_EQ(fits[0].length, 27);
    EXPECT_FALSE(fits[0].printedSmaller());
    EXPECT_EQ(fits[1].length, 30);
    EXPECT_FALSE(fits[1].printedSmaller());
    EXPECT_EQ(fits[9].length, 80);
    EXPECT_TRUE(fits[9].printedSmaller());
    EXPECT_DOUBLE_EQ(fits[9].fullSize, 9.0);
    EXPECT_EQ(fits[9].lines, 1);
    EXPECT_EQ(fits[2].lines, 0); // empty account
    EXPECT_FALSE(fits[2].printedSmaller());

    // The report agrees with the boxes actually placed.
    const std::vector<GlyphBox> boxes = rowBoxes(job);
    EXPECT_NEAR(boxes.back().size, fits[9].size, 1e-12);
}

// --- the kind of payment ----------------------------------------------------------------

TEST(LayoutPaymentKind, CrossGoesIntoTheWCellForACashDepositAndThePCellForATransfer) {
    struct Case {
        bool cashDeposit;
        int cell;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.cashDeposit);
        PrintJob job = emptyJob(Odcinek::Oba);
        job.wplataGotowkowa = c.cashDeposit;
        const std::vector<GlyphBox> boxes = layoutPage(job);
        ASSERT_EQ(boxes.size(), 2U); // one on each stub, even with no text at all
        for (std::size_t stub = 0; stub < 2; ++stub) {
            const GlyphBox& x = boxes[stub];
            EXPECT_EQ(x.character, u'X');
            EXPECT_DOUBLE_EQ(x.size, 11.0);
            const double cellLeft = (368 + 24.0 * c.cell - 2) * kS;
            EXPECT_NEAR(x.left, cellLeft + (24 * kS - 0.6 * 11) / 2, kTolerance);
            EXPECT_NEAR(x.top,
                        (196.8 + form::kStubOffsets[stub] - 1) * kS + (40 * kS - 11) / 2 + 3.5,
                        kTolerance);
        }
    }
}

TEST(LayoutPaymentKind, CrossIsPaintedAfterTheRowsOfItsStub) {
    PrintJob job = fullJob(Odcinek::Oba);
    const std::vector<GlyphBox> boxes = layoutPage(job);
    const std::size_t perStub = rowBoxes(fullJob(Odcinek::Gorny)).size() + 1;
    ASSERT_EQ(boxes.size(), 2 * perStub);
    EXPECT_TRUE(isPaymentKindMark(boxes[perStub - 1], job));
    EXPECT_TRUE(isPaymentKindMark(boxes.back(), job));
}

} // namespace
