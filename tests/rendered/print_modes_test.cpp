// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The two pages besides the full form: text only, for pre-printed blanks, and the calibration
// test page.

#include "core/pdf/form_geometry.h"
#include "core/pdf/page_geometry.h"
#include "core/pdf/pdf_generator.h"
#include "core/pdf/test_page.h"
#include "core/pdf_test_support.h"
#include "core/utils/error.h"
#include "support/core_application.h"
#include "support/full_form_job.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <gtest/gtest.h>
#include <qpdf/QPDFObjectHandle.hh>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

class PrintModes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureCoreApplication(); }

    // A generator that can be refused the form image.
    PdfGenerator generator{PdfGenerator::defaultSources(), [this](const QString& file) {
                               if (file.endsWith(u".png"_s) && noFormImage) {
                                   return std::optional<QByteArray>();
                               }
                               return PdfGenerator::readFile(file);
                           }};
    bool noFormImage = false;
};

// Draws the whole page at `perPoint` pixels per point on white paper (where the page draws
// nothing, Qt PDF leaves the picture transparent).
QImage renderPage(const QByteArray& pdf, double perPoint) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    const QSize size(int(page::kWidth * perPoint), int(page::kHeight * perPoint));
    QImage paper(size, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, document.render(0, size));
    return paper;
}

// Our marks are black; the form's darkest ink is a deep red.
bool isDark(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 110;
}

} // namespace

TEST_F(PrintModes, TextOnlyHasNoFormImageAndEveryGlyphInTheSamePlace) {
    // The payment code and its caption belong to the full page only; a blank has no room
    // reserved for them.
    PrintJob job = fixtures::fullFormJob();
    job.kodQr = false;
    const QByteArray full = generator.generate(job);
    job.kodQr = true;
    job.textOnly = true;
    const QByteArray textOnly = generator.generate(job);

    pdftest::ParsedPdf fullPdf(full);
    pdftest::ParsedPdf textPdf(textOnly);
    EXPECT_TRUE(fullPdf.page().getKey("/Resources").hasKey("/XObject"));
    EXPECT_FALSE(textPdf.page().getKey("/Resources").hasKey("/XObject"));
    EXPECT_EQ(textPdf.contentStream().find(" Do"), std::string::npos);
    EXPECT_EQ(textPdf.contentStream().find(" re"), std::string::npos) << "a QR module";

    const auto fullGlyphs = fullPdf.glyphs();
    const auto textGlyphs = textPdf.glyphs();
    ASSERT_GT(fullGlyphs.size(), 400U);
    ASSERT_EQ(textGlyphs.size(), fullGlyphs.size());
    for (std::size_t i = 0; i < fullGlyphs.size(); ++i) {
        EXPECT_EQ(textGlyphs[i].code, fullGlyphs[i].code) << i;
        EXPECT_EQ(textGlyphs[i].x, fullGlyphs[i].x) << i;
        EXPECT_EQ(textGlyphs[i].y, fullGlyphs[i].y) << i;
        EXPECT_EQ(textGlyphs[i].size, fullGlyphs[i].size) << i;
    }

    // Rendered: the pink form is gone, the page is white but for the black text.
    const QImage picture = renderPage(textOnly, 1.0);
    const QImage withForm = renderPage(full, 1.0);
    EXPECT_NE(withForm.pixel(300, 400), picture.pixel(300, 400)) << "the form is pink there";
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            coloured += std::abs(qRed(p) - qGreen(p)) > 24 ? 1 : 0;
        }
    }
    EXPECT_EQ(coloured, 0);
}

TEST_F(PrintModes, TextOnlyNeedsNoFormImage) {
    noFormImage = true;
    PrintJob job = fixtures::fullFormJob();
    job.textOnly = true;
    EXPECT_TRUE(generator.generate(job).startsWith("%PDF-"));
    job.textOnly = false;
    EXPECT_THROW(generator.generate(job), Error);
}

// On paper: the middle of every cross is ink, where the cell table with the calibration puts
// the cell's centre, and the rulers' ticks stand at whole millimetres from the edges.
TEST_F(PrintModes, TheTestPageDrawsItsMarksWhereTheCellTableCentresTheCells) {
    for (const bool textOnly : {false, true}) {
        SCOPED_TRACE(textOnly ? "text only" : "on the form");
        PrintJob calibration;
        calibration.shiftX = 4;
        calibration.shiftY = -3;
        calibration.offsetY = 2;
        calibration.textOnly = textOnly;
        const QByteArray pdf = generator.generateTestPage(calibration);
        pdftest::ParsedPdf parsed(pdf);
        EXPECT_EQ(parsed.page().getKey("/Resources").hasKey("/XObject"), !textOnly);

        const double perPoint = 8.0;
        const QImage picture = renderPage(pdf, perPoint);
        for (const form::CellRow& row : form::kCellRows) {
            for (const int cell : {0, row.cells / 2, row.cells - 1}) {
                const QPointF c = cellCentre(row, cell, calibration) * perPoint;
                EXPECT_TRUE(isDark(picture.pixel(int(c.x()), int(c.y()))))
                    << row.caption << " cell " << cell;
                // Beside the cross, between its arms: no ink of ours.
                const double off = 0.6 * testpage::kCrossArm * perPoint;
                EXPECT_FALSE(isDark(picture.pixel(int(c.x() + off), int(c.y() + off))))
                    << row.caption << " cell " << cell;
            }
        }
        // A tick every millimetre along the top edge, a centimetre tick 5 mm long.
        for (const int mm : {1, 7, 10, 105, 200}) {
            const int x = int(mm * page::kPointsPerMm * perPoint);
            EXPECT_TRUE(isDark(picture.pixel(x, int(1.0 * page::kPointsPerMm * perPoint))))
                << mm << " mm";
        }
        const int longTick = int(4.5 * page::kPointsPerMm * perPoint);
        EXPECT_TRUE(isDark(picture.pixel(int(100 * page::kPointsPerMm * perPoint), longTick)));
        EXPECT_FALSE(isDark(picture.pixel(int(101 * page::kPointsPerMm * perPoint), longTick)));
    }
}
