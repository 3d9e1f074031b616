// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The committed blank-form image: a small palette PNG in A4 proportions whose character cells lie
// exactly where the print layout writes the characters, on both stubs.

#include "core/pdf/form_geometry.h"
#include "core/pdf/pdf_writer.h"
#include "core/pdf/print_layout.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

namespace form = kwitomat::form;
namespace page = kwitomat::page;
using kwitomat::Odcinek;
using namespace Qt::Literals::StringLiterals;

const QString kImagePath = QStringLiteral(KWITOMAT_SOURCE_DIR "/assets/images/blankiet.png");

QByteArray readImageFile() {
    QFile file(kImagePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

TEST(BlankietImageFile, IsASmallNonInterlacedPalettePng) {
    const QByteArray png = readImageFile();
    ASSERT_GE(png.size(), 33) << "cannot read " << kImagePath.toStdString();
    ASSERT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    ASSERT_EQ(png.mid(12, 4), QByteArray("IHDR"));

    // The PDF writer copies the compressed rows as they are, so they must be palette indices of
    // at most 8 bits in one pass.
    const int bitDepth = quint8(png[24]);
    const int colourType = quint8(png[25]);
    const int interlace = quint8(png[28]);
    EXPECT_EQ(colourType, 3) << "not a palette image";
    EXPECT_TRUE(bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8) << bitDepth;
    EXPECT_EQ(interlace, 0);

    // Every PDF carries the whole file.
    EXPECT_LE(png.size(), 150 * 1000);
}

TEST(BlankietImageFile, HasA4ProportionsAtPrintResolution) {
    const QImage image(kImagePath);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 1654) << "below 200 dpi";
    EXPECT_NEAR(image.height(), image.width() * page::kHeight / page::kWidth, 1.0);
}

struct RowOnStub {
    int row;
    double stubOffset;
};

void PrintTo(const RowOnStub& c, std::ostream* os) {
    *os << "row " << c.row + 1 << " at " << c.stubOffset;
}

class BlankietCells : public testing::TestWithParam<RowOnStub> {
protected:
    static void SetUpTestSuite() {
        image_ = QImage(kImagePath).convertToFormat(QImage::Format_RGB32);
        // The image is stretched over the page, where a template unit is kTemplateUnit points.
        sx_ = image_.width() * form::kTemplateUnit / page::kWidth;
        sy_ = image_.height() * form::kTemplateUnit / page::kHeight;
    }
    static void TearDownTestSuite() { image_ = {}; }

    void SetUp() override { ASSERT_FALSE(image_.isNull()) << kImagePath.toStdString(); }

    static QRgb at(double x, double y) {
        return image_.pixel(int(std::lround(x * sx_)), int(std::lround(y * sy_)));
    }
    static bool isWhite(QRgb c) { return (c & 0xffffff) == 0xffffff; }
    // The rules are printed ink, far darker than both the white cells and the pale pink ground.
    static bool isInk(QRgb c) { return qGreen(c) < 160; }

    // The first pixel of the rectangle (template units) that is not white, as text, or "".
    static std::string firstNonWhite(double x0, double y0, double x1, double y1) {
        for (int y = int(std::ceil(y0 * sy_)); y <= int(std::floor(y1 * sy_)); ++y) {
            for (int x = int(std::ceil(x0 * sx_)); x <= int(std::floor(x1 * sx_)); ++x) {
                if (!isWhite(image_.pixel(x, y))) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is #" +
                           QString::number(image_.pixel(x, y) & 0xffffff, 16).toStdString();
                }
            }
        }
        return {};
    }

    static inline QImage image_;
    static inline double sx_ = 0;
    static inline double sy_ = 0;
};

// The characters sit in the lower part of a row (its top carries the caption); that part of every
// cell must be clear white up to the rules on either side.
TEST_P(BlankietCells, CellInteriorsAreWhite) {
    const auto& row = form::kCellRows[GetParam().row];
    const double top = row.y0 + GetParam().stubOffset;
    for (int i = 0; i < row.cells; ++i) {
        const double left = row.x0 + i * row.w;
        EXPECT_EQ(firstNonWhite(left + 2, top + row.h / 3, left + row.w - 2, top + row.h - 2), "")
            << "cell " << i + 1;
    }
}

TEST_P(BlankietCells, RulesSeparateTheCellsAtTheirPitch) {
    const auto& row = form::kCellRows[GetParam().row];
    const double top = row.y0 + GetParam().stubOffset;
    for (int i = 0; i <= row.cells; ++i) {
        const double x = row.x0 + i * row.w;
        for (double y : {top + row.h / 2, top + row.h - 4}) {
            EXPECT_TRUE(isInk(at(x, y)))
                << "no rule at the left of cell " << i + 1 << " at x " << x << ", y " << y;
        }
    }
}

// A row drawn with a cell too many or starting too early shows white where the table has none.
TEST_P(BlankietCells, NoCellBeforeTheFirstOrAfterTheLast) {
    const auto& row = form::kCellRows[GetParam().row];
    const double middle = row.y0 + GetParam().stubOffset + row.h * 2 / 3;
    EXPECT_FALSE(isWhite(at(row.x0 - row.w / 2, middle)));
    EXPECT_FALSE(isWhite(at(row.x0 + (row.cells + 0.5) * row.w, middle)));
}

std::vector<RowOnStub> everyRowOnBothStubs() {
    std::vector<RowOnStub> cases;
    for (double d : form::kStubOffsets) {
        for (int row = 0; row < int(form::kCellRows.size()); ++row) {
            cases.push_back({row, d});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, BlankietCells, testing::ValuesIn(everyRowOnBothStubs()),
                         [](const testing::TestParamInfo<RowOnStub>& info) {
                             return (info.param.stubOffset == form::kUpperStubOffset ? "gorny_"
                                                                                     : "dolny_") +
                                    std::to_string(info.param.row + 1);
                         });

// With the neutral calibration the whole text box of every character (the font's ascender to its
// descender, one 0.6 em advance wide) must fall on the white of its cell, never on a rule, a
// caption or the pink ground: that is what the user sees before any calibration.
TEST(BlankietUnderPrintedText, EveryCharacterBoxOfAFullFormLiesOnWhite) {
    const QImage image = QImage(kImagePath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    QFile fontFile(QStringLiteral(KWITOMAT_SOURCE_DIR "/assets/fonts/courbd.ttf"));
    ASSERT_TRUE(fontFile.open(QIODevice::ReadOnly));
    const auto font = kwitomat::PdfFont::fromTrueType(fontFile.readAll());
    const double textHeight = font.ascender() - font.descender();

    // Every row as full as it gets without being compressed; the amount is filled with "-".
    const auto full = [](int cells) { return QString(cells, u'W'); };
    kwitomat::PrintJob job;
    job.odbiorca = full(27);
    job.odbiorcaCd = full(27);
    job.konto = QString(26, u'8');
    job.waluta = u"PLN"_s;
    job.kwota = u"1,00"_s;
    job.kwotaSlownie = u"ŻÓŁĆ ŚĄ GĘŚ JAŹŃ ZŁ 00/100"_s;
    job.nazwa = full(27);
    job.adres = full(27);
    job.tytul1 = full(27);
    job.tytul2 = full(27);
    job.odcinek = Odcinek::Oba;
    job.wplataGotowkowa = true;

    const double px = image.width() / page::kWidth;
    const double py = image.height() / page::kHeight;
    const auto boxes = kwitomat::layoutPage(job);
    // Row 6 has five spaces, which take a cell but no box; each stub ends with the W/P cross.
    ASSERT_EQ(boxes.size(), std::size_t(2 * (27 * 6 + 26 + 3 + 12 + 21 + 1)));
    for (const auto& box : boxes) {
        // The currency's line holds nothing left of the currency but the W/P cross, which lies
        // over the printed W on purpose; it is tested below.
        const auto& waluta = form::kCellRows[3];
        const bool onCurrencyLine =
            std::any_of(form::kStubOffsets.begin(), form::kStubOffsets.end(), [&](double d) {
                const double top = (waluta.y0 + d - 1) * form::kTemplateUnit;
                return box.top > top && box.top < top + waluta.h * form::kTemplateUnit;
            });
        if (onCurrencyLine && box.left < waluta.x0 * form::kTemplateUnit) {
            continue;
        }
        const int x0 = int(std::floor(box.left * px));
        const int x1 = int(std::ceil((box.left + 0.6 * box.size) * px));
        const int y0 = int(std::floor(box.top * py));
        const int y1 = int(std::ceil((box.top + textHeight * box.size) * py));
        int offending = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                offending += (image.pixel(x, y) & 0xffffff) == 0xffffff ? 0 : 1;
            }
        }
        EXPECT_EQ(offending, 0) << "character " << char(box.character < 128 ? box.character : '?')
                                << " at left " << box.left << " pt, top " << box.top << " pt";
    }
}

// The W and P cells are in the cell table, not only in the picture: the picture has their
// rules where the table says, and the cross drawn from the table lands inside its cell, clear
// of the rules, with the printed letter under it.
TEST(BlankietPaymentKind, CellsOfTheTableAreThoseOfThePicture) {
    const QImage image = QImage(kImagePath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const double sx = image.width() * form::kTemplateUnit / kwitomat::page::kWidth;
    const double sy = image.height() * form::kTemplateUnit / kwitomat::page::kHeight;
    const auto at = [&](double x, double y) {
        return image.pixel(int(std::lround(x * sx)), int(std::lround(y * sy)));
    };
    const form::MarkCells& m = form::kPaymentKindCells;
    for (double d : form::kStubOffsets) {
        const double lower = m.y0 + d + m.h - 4;
        for (int rule = 0; rule <= 2; ++rule) {
            EXPECT_LT(qGreen(at(m.x0 + rule * m.w, lower)), 160) << "no rule " << rule;
        }
        // Left of the first rule and right of the last the ground is pink, not a cell.
        EXPECT_NE(at(m.x0 - m.w / 2, lower) & 0xffffff, 0xffffffU);
        EXPECT_NE(at(m.x0 + 2.5 * m.w, lower) & 0xffffff, 0xffffffU);

        for (const bool cash : {true, false}) {
            kwitomat::PrintJob job;
            job.odcinek = d == form::kUpperStubOffset ? Odcinek::Gorny : Odcinek::Dolny;
            job.wplataGotowkowa = cash;
            job.shiftX = 0;
            job.shiftY = 0;
            const auto boxes = kwitomat::layoutPage(job);
            ASSERT_EQ(boxes.size(), 1U);
            const auto& x = boxes.front();
            const int cell = cash ? form::kCashDepositCell : form::kTransferCell;
            const double cellLeft = (m.x0 + cell * m.w) * form::kTemplateUnit;
            EXPECT_GT(x.left, cellLeft);
            EXPECT_LT(x.left + 0.6 * x.size, cellLeft + m.w * form::kTemplateUnit);
            // The printed letter lies under the cross: ink between its top and its baseline.
            int ink = 0;
            for (double y = x.top + 0.2 * x.size; y < x.top + 0.83 * x.size; y += 0.1) {
                for (double px = x.left; px < x.left + 0.6 * x.size; px += 0.1) {
                    ink += qGreen(at(px / form::kTemplateUnit, y / form::kTemplateUnit)) < 160;
                }
            }
            EXPECT_GT(ink, 100) << "no letter under the cross";
        }
    }
}

} // namespace
