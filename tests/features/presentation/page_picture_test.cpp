// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The page picture's drawing: Qt PDF from the document's own bytes.

#include "core/pdf/pdf_generator.h"
#include "features/transfer/presentation/page_picture/page_picture.h"
#include "support/full_form_job.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace kwitomat;

namespace {

TEST(PagePictureRender, FitsTheWholePageIntoTheBoxKeepingItsProportions) {
    PdfGenerator generator;
    const QByteArray pdf = generator.generate(fixtures::fullFormJob());
    const struct {
        QSize box;
        QSize picture;
    } cases[] = {
        {{210, 297}, {210, 297}},
        {{600, 297}, {210, 297}},  // a wide box: the height decides
        {{420, 1000}, {420, 594}}, // a tall box: the width decides
    };
    for (const auto& c : cases) {
        const QImage image = PagePicture::render(pdf, c.box);
        EXPECT_EQ(image.size(), c.picture) << c.box.width() << "x" << c.box.height();
    }
}

// The quick picture (the text layer over the form's image) must show the page the document
// draws: the same size, the text's ink on the same pixels, and nearly every other pixel alike
// (the form's image is scaled by another hand, so its one-pixel lines differ a little).
TEST(PagePictureRender, TextLayerOverTheFormLooksLikeTheWholePage) {
    PdfGenerator generator;
    PrintJob job = fixtures::fullFormJob();
    job.kodQr = false; // the text layer has no payment code
    const QImage full = PagePicture::render(generator.generate(job), {450, 637});
    job.textOnly = true;
    const QImage quick = PagePicture::renderOverForm(generator.generate(job), {450, 637});
    ASSERT_EQ(quick.size(), full.size());
    qsizetype differ = 0;
    qsizetype inked = 0;
    qsizetype inkMoved = 0;
    // The print is black; the form has no black, only pink and red.
    const auto ink = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 80; };
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const QRgb a = full.pixel(x, y);
            const QRgb b = quick.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            differ += d > 96 ? 1 : 0;
            inked += ink(a) ? 1 : 0;
            inkMoved += ink(a) != ink(b) ? 1 : 0;
        }
    }
    const qsizetype pixels = qsizetype(full.width()) * full.height();
    EXPECT_LT(double(differ) / double(pixels), 0.02) << differ << " of " << pixels;
    EXPECT_GT(inked, 500) << "the page has text to compare";
    EXPECT_LT(double(inkMoved) / double(inked), 0.02) << inkMoved << " of " << inked;
}

TEST(PagePictureRender, BytesThatAreNoPdfOrNoRoomDrawNothing) {
    EXPECT_TRUE(PagePicture::render("to nie jest PDF", {210, 297}).isNull());
    EXPECT_TRUE(PagePicture::render({}, {210, 297}).isNull());
    PdfGenerator generator;
    EXPECT_TRUE(PagePicture::render(generator.generate(fixtures::fullFormJob()), {0, 0}).isNull());
    EXPECT_TRUE(PagePicture::renderOverForm("to nie jest PDF", {210, 297}).isNull());
}

} // namespace
