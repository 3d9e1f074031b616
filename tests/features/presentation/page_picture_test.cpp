// The page picture's drawing: Qt PDF from the document's own bytes.

#include "core/pdf/pdf_generator.h"
#include "features/transfer/presentation/page_picture.h"
#include "support/full_form_job.h"

#include <QImage>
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

TEST(PagePictureRender, BytesThatAreNoPdfOrNoRoomDrawNothing) {
    EXPECT_TRUE(PagePicture::render("to nie jest PDF", {210, 297}).isNull());
    EXPECT_TRUE(PagePicture::render({}, {210, 297}).isNull());
    PdfGenerator generator;
    EXPECT_TRUE(PagePicture::render(generator.generate(fixtures::fullFormJob()), {0, 0}).isNull());
}

} // namespace
