// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/form_geometry.h"
#include "core/pdf/page_geometry.h"
#include "core/pdf/print_layout.h"
#include "core/pdf/test_page.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace kwitomat;

namespace {

constexpr double kMm = 72.0 / 25.4;

struct Cross {
    double x;
    double y;
};

// The crosses of the page: pairs of a horizontal and a vertical stroke through one point.
std::vector<Cross> crosses(const TestPage& page) {
    std::vector<Cross> out;
    for (std::size_t i = 0; i + 1 < page.lines.size(); ++i) {
        const PageLine& h = page.lines[i];
        const PageLine& v = page.lines[i + 1];
        if (h.y1 == h.y2 && v.x1 == v.x2 && std::abs((h.x1 + h.x2) / 2 - v.x1) < 1e-9 &&
            std::abs((v.y1 + v.y2) / 2 - h.y1) < 1e-9) {
            out.push_back({v.x1, h.y1});
            ++i;
        }
    }
    return out;
}

int cellsOfAStub() {
    int cells = 0;
    for (const form::CellRow& row : form::kCellRows) {
        cells += row.cells;
    }
    return cells + 2; // and the two cells of the kind of payment
}

PrintJob calibration(double shiftX, double shiftY, double offsetY) {
    PrintJob job;
    job.shiftX = shiftX;
    job.shiftY = shiftY;
    job.offsetY = offsetY;
    return job;
}

} // namespace

TEST(TestPage, CrossesSitOnTheCellCentresOfTheTableMovedByTheCalibration) {
    const double s = form::kTemplateUnit;
    for (const PrintJob& job :
         {calibration(0, 0, 0), calibration(-2, -1, 3.5), calibration(7.5, -10, -4)}) {
        SCOPED_TRACE(testing::Message() << job.shiftX << " " << job.shiftY << " " << job.offsetY);
        const std::vector<Cross> marks = crosses(layoutTestPage(job));
        ASSERT_EQ(int(marks.size()), cellsOfAStub());
        std::size_t i = 0;
        for (const form::CellRow& row : form::kCellRows) {
            for (int cell = 0; cell < row.cells; ++cell, ++i) {
                // The table's own centre of the cell, then the calibration on top.
                const double x = (row.x0 + (cell + 0.5) * row.w + job.shiftX) * s;
                const double y = (row.y0 + row.h / 2 + job.shiftY) * s + job.offsetY;
                EXPECT_NEAR(marks[i].x, x, 1e-9) << row.caption << " cell " << cell;
                EXPECT_NEAR(marks[i].y, y, 1e-9) << row.caption << " cell " << cell;
            }
        }
        const form::MarkCells& kind = form::kPaymentKindCells;
        for (int cell = 0; cell < 2; ++cell, ++i) {
            EXPECT_NEAR(marks[i].x, (kind.x0 + (cell + 0.5) * kind.w + job.shiftX) * s, 1e-9);
            EXPECT_NEAR(marks[i].y, (kind.y0 + kind.h / 2 + job.shiftY) * s + job.offsetY, 1e-9);
        }
    }
}

// The marks show where characters go: a row filled to its last cell puts the centre of every
// character box on a cross.
TEST(TestPage, EveryCharacterOfAFullRowIsCentredOnACross) {
    const PrintJob job = calibration(3, -2, 1.5);
    PrintJob full = job;
    full.odcinek = Odcinek::Gorny;
    full.odbiorca = QString(27, u'X');
    full.konto = QString(26, u'8');
    full.kwota = QString(12, u'5');
    full.tytul2 = QString(27, u'W');
    const std::vector<Cross> marks = crosses(layoutTestPage(job));
    std::vector<GlyphBox> boxes = layoutPage(full);
    full.wplataGotowkowa = !full.wplataGotowkowa; // the X in the other payment-kind cell
    for (const GlyphBox& box : layoutPage(full)) {
        if (box.character == u'X') {
            boxes.push_back(box);
        }
    }
    ASSERT_FALSE(boxes.empty());
    for (const GlyphBox& box : boxes) {
        const double cx = box.left + 0.6 * box.size / 2; // the assumed glyph width, 0.6 em
        const double cy = box.top + box.size / 2;
        double nearest = 1e9;
        for (const Cross& m : marks) {
            nearest = std::min(nearest, std::hypot(m.x - cx, m.y - cy));
        }
        EXPECT_LT(nearest, 1e-9) << char(box.character) << " at " << box.left;
    }
}

TEST(TestPage, RulersMarkEveryMillimetreAlongTheTopAndLeftEdges) {
    const TestPage page = layoutTestPage(calibration(-2, -1, 3.5));
    std::set<long> top;
    std::set<long> left;
    for (const PageLine& line : page.lines) {
        if (line.x1 == line.x2 && line.y1 == 0) {
            top.insert(std::lround(line.x1 / kMm * 1000));
            const double expected = std::lround(line.x1 / kMm) % 10 == 0  ? 5
                                    : std::lround(line.x1 / kMm) % 5 == 0 ? 3.5
                                                                          : 2;
            EXPECT_NEAR(line.y2, expected * kMm, 1e-9) << line.x1;
        }
        if (line.y1 == line.y2 && line.x1 == 0) {
            left.insert(std::lround(line.y1 / kMm * 1000));
        }
    }
    EXPECT_EQ(top.size(), 211U); // 0 to 210 mm
    EXPECT_EQ(*top.rbegin(), 210000);
    EXPECT_EQ(left.size(), 297U); // 1 to 297 mm; the corner tick is the top ruler's
    EXPECT_EQ(*left.rbegin(), 297000);

    // Centimetre numbers: 1 to 20 along the top (21 would leave the sheet), 1 to 29 down the left.
    QString digits;
    for (const GlyphBox& box : page.glyphs) {
        digits += QChar(box.character);
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.left + 0.6 * box.size, page::kWidth);
    }
    QString expected;
    for (int cm = 1; cm <= 20; ++cm) {
        expected += QString::number(cm);
    }
    for (int cm = 1; cm <= 29; ++cm) {
        expected += QString::number(cm);
    }
    EXPECT_EQ(digits, expected);
}

// Two lines of Polish tell how to read the page and which slider to move. They sit below the
// lower stub on the sheet, apart from every mark, and do not move with the calibration.
TEST(TestPage, TwoLinesSayHowToReadItAndWhichSliderToMove) {
    const QStringList lines = testPageInstructions();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("1 mm")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("„Przesunięcie X”")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("„Przesunięcie Y”")));

    for (const PrintJob& job : {calibration(-2, -1, 3.5), calibration(10, 10, 20)}) {
        const TestPage page = layoutTestPage(job);
        QString printed;
        double lowestMark = 0;
        for (const PageLine& line : page.lines) {
            if (line.x1 > 6 * kMm && line.y1 > 6 * kMm) { // a cross, not a ruler tick
                lowestMark = std::max({lowestMark, line.y1, line.y2});
            }
        }
        std::set<long> rows;
        for (const GlyphBox& box : page.instructions) {
            printed += QChar(box.character);
            rows.insert(std::lround(box.top * 100));
            EXPECT_GE(box.left, 10 * kMm);
            EXPECT_LE(box.left + 0.6 * box.size, page::kWidth - 10 * kMm);
            EXPECT_GT(box.top, lowestMark + 5 * kMm);
            EXPECT_LT(box.top + box.size, page::kHeight - 10 * kMm);
        }
        EXPECT_EQ(rows.size(), 2U);
        QString both = lines[0] + lines[1];
        EXPECT_EQ(printed, both.remove(QChar(u' ')));
        const TestPage reference = layoutTestPage(calibration(0, 0, 0));
        ASSERT_EQ(page.instructions.size(), reference.instructions.size());
        EXPECT_EQ(page.instructions.front().left, reference.instructions.front().left);
        EXPECT_EQ(page.instructions.back().top, reference.instructions.back().top);
    }
}
