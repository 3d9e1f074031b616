// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_writer.h"
#include "core/utils/error.h"
#include "pdf_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;
using pdftest::PngShape;

namespace {

using Rgb = std::array<int, 3>;

// Renders the page at 20 dpi and returns the colour at the centre of each image pixel, for an
// image of the given size stretched over the page.
std::vector<std::vector<Rgb>> renderedPixels(const QByteArray& pdf, int width, int height) {
    QTemporaryDir dir;
    QFile file(dir.filePath(u"page.pdf"_s));
    if (!file.open(QIODevice::WriteOnly)) {
        // An empty result stands for every failure. The caller compares the number of rows before
        // it indexes into them.
        return {};
    }
    file.write(pdf);
    // Closed so that all bytes are on disk before another process opens the file.
    file.close();
    bool ok = false;
    // No output name is given, so pdftoppm writes the picture to standard output, and `ppm` holds
    // it whole.
    const QByteArray ppm =
        pdftest::runTool(u"pdftoppm"_s, {u"-r"_s, u"20"_s, u"-singlefile"_s, file.fileName()}, &ok);
    if (!ok) {
        return {};
    }

    // Binary PPM: "P6\n<w> <h>\n255\n" then RGB bytes.
    const QList<QByteArray> header = ppm.left(40).split('\n');
    // The first 40 bytes hold the whole header and some pixels. A pixel byte may equal a newline
    // and add further parts to the split, but only the first three are used.
    const QList<QByteArray> size = header.at(1).split(' ');
    const int pageW = size.at(0).toInt();
    const int pageH = size.at(1).toInt();
    // The 3 stands for the newlines that split() took away. With lines "P6", "166 234" and "255"
    // the pixels start at 2 + 7 + 3 + 3 = 15.
    const qsizetype dataStart = header.at(0).size() + header.at(1).size() + header.at(2).size() + 3;
    std::vector<std::vector<Rgb>> pixels{std::size_t(height), std::vector<Rgb>(std::size_t(width))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half moves the sample to the middle of the image pixel, away from edges where
            // neighbours may blend. For 5 pixels across a page 166 wide, x = 0 reads column 16 and
            // x = 4 reads column 149.
            const int px = int((x + 0.5) * pageW / width);
            const int py = int((y + 0.5) * pageH / height);
            const qsizetype at = dataStart + (qsizetype(py) * pageW + px) * 3;
            // char may be signed, in which case 0xFF would become -1; the cast keeps components in
            // 0 to 255.
            pixels[std::size_t(y)][std::size_t(x)] = {
                std::uint8_t(ppm[at]), std::uint8_t(ppm[at + 1]), std::uint8_t(ppm[at + 2])};
        }
    }
    return pixels;
}

// One PNG to encode and the colours its pixels must show on the page, indexed as expected[y][x].
// The shape lists width, height, PNG colour type, bit depth, rows of samples and palette.
struct ImageCase {
    const char* name;
    PngShape shape;
    std::vector<std::vector<Rgb>> expected;
    const char* colorSpace; // name of the colour space, or "/Indexed"
};

// googletest finds this overload by its name and uses it in messages, where it would otherwise
// dump the raw bytes of the struct.
void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << c.name;
}

Rgb grey(int v) {
    return {v, v, v};
}

// The length is given because the data contains zero bytes: without it the string would end at the
// first one, after a single byte. Six entries of three bytes make 18.
const std::string kPalette = std::string("\xFF\x00\x00"
                                         "\x00\xFF\x00"
                                         "\x00\x00\xFF"
                                         "\xFF\xFF\xFF"
                                         "\x00\x00\x00"
                                         "\xE0\x40\x80",
                                         18);
// In the order of the palette entries, so sample 0 is red, 1 green, and so on up to 5 for pink.
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0}, kPink{0xE0, 0x40, 0x80};

// Expected greys are the samples scaled to 0..255: two-bit values go in steps of 85, so 2 becomes
// 170, and sixteen-bit 0x8080 becomes 128. Five pixels of 4 bits are 20 bits, which fill 3 bytes
// per row, and five of 2 bits fill 2. The one-bit case keeps just the first 6 palette bytes, red
// and green.
std::vector<ImageCase> imageCases() {
    // Widths that are not a multiple of eight pixels catch wrong row lengths for packed samples.
    return {
        {"Palette8",
         {5, 2, 3, 8, {{0, 1, 2, 3, 4}, {5, 4, 3, 2, 1}}, kPalette},
         {{kRed, kGreen, kBlue, kWhite, kBlack}, {kPink, kBlack, kWhite, kBlue, kGreen}},
         "/Indexed"},
        {"Palette4",
         {5, 2, 3, 4, {{5, 0, 5, 1, 2}, {3, 3, 4, 0, 5}}, kPalette},
         {{kPink, kRed, kPink, kGreen, kBlue}, {kWhite, kWhite, kBlack, kRed, kPink}},
         "/Indexed"},
        {"Palette1",
         {5, 2, 3, 1, {{1, 0, 1, 1, 0}, {0, 1, 0, 0, 1}}, kPalette.substr(0, 6)},
         {{kGreen, kRed, kGreen, kGreen, kRed}, {kRed, kGreen, kRed, kRed, kGreen}},
         "/Indexed"},
        {"Grey8",
         {5, 2, 0, 8, {{0, 64, 128, 192, 255}, {255, 0, 30, 200, 100}}, {}},
         {{grey(0), grey(64), grey(128), grey(192), grey(255)},
          {grey(255), grey(0), grey(30), grey(200), grey(100)}},
         "/DeviceGray"},
        {"Grey2",
         {5, 2, 0, 2, {{0, 1, 2, 3, 0}, {3, 3, 0, 1, 2}}, {}},
         {{grey(0), grey(85), grey(170), grey(255), grey(0)},
          {grey(255), grey(255), grey(0), grey(85), grey(170)}},
         "/DeviceGray"},
        {"Grey16",
         {3, 2, 0, 16, {{0, 0x8080, 0xFFFF}, {0xFFFF, 0x4040, 0}}, {}},
         {{grey(0), grey(128), grey(255)}, {grey(255), grey(64), grey(0)}},
         "/DeviceGray"},
        {"Rgb8",
         {3,
          2,
          2,
          8,
          {{255, 0, 0, 0, 255, 0, 10, 20, 250}, {200, 100, 50, 0, 0, 0, 255, 255, 255}},
          {}},
         {{kRed, kGreen, {10, 20, 250}}, {{200, 100, 50}, kBlack, kWhite}},
         "/DeviceRGB"},
        {"Rgb16",
         {2, 2, 2, 16, {{0xFFFF, 0, 0, 0, 0, 0xFFFF}, {0x8080, 0x8080, 0, 0, 0xFFFF, 0}}, {}},
         {{kRed, kBlue}, {{128, 128, 0}, kGreen}},
         "/DeviceRGB"},
    };
}

class AcceptedImage : public testing::TestWithParam<ImageCase> {};

TEST_P(AcceptedImage, PageShowsThePixelsOfThePng) {
    const ImageCase& c = GetParam();
    const QByteArray png = pdftest::encodePng(c.shape);
    const PdfImage image = PdfImage::fromPng(png);
    EXPECT_EQ(image.width(), c.shape.width);
    EXPECT_EQ(image.height(), c.shape.height);
    // The image keeps the PNG's own compressed bytes instead of packing the pixels again.
    EXPECT_EQ(image.compressedData(), pdftest::pngIdat(png));

    const QByteArray pdf = PdfWriter::write({}, pdftest::printFont(), image);
    pdftest::ParsedPdf parsed(pdf);
    QPDFObjectHandle xobject = parsed.resource("/XObject", "/Im0");
    QPDFObjectHandle colorSpace = xobject.getDict().getKey("/ColorSpace");
    // An indexed colour space is an array of /Indexed, the base space, the highest index and the
    // palette bytes; the others are plain names.
    if (colorSpace.isArray()) {
        EXPECT_EQ(colorSpace.getArrayItem(0).getName(), c.colorSpace);
        // PDF stores the highest index, not the number of entries: 18 bytes of palette give 18 / 3
        // - 1 = 5, and the two-colour one gives 1.
        EXPECT_EQ(colorSpace.getArrayItem(2).getIntValue(),
                  (long long)(c.shape.palette.size() / 3) - 1);
        EXPECT_EQ(colorSpace.getArrayItem(3).getStringValue(), c.shape.palette);
    } else {
        EXPECT_EQ(colorSpace.getName(), c.colorSpace);
    }

    const auto pixels = renderedPixels(pdf, c.shape.width, c.shape.height);
    // Has to stop the test, because an empty result from a failed rendering must not reach the
    // loops, which index both tables alike.
    ASSERT_EQ(pixels.size(), c.expected.size());
    for (std::size_t y = 0; y < pixels.size(); ++y) {
        for (std::size_t x = 0; x < pixels[y].size(); ++x) {
            for (std::size_t k = 0; k < 3; ++k) {
                // A difference of 3 out of 255 leaves room for rounding in the renderer, yet is
                // far too small to confuse two neighbouring greys of the two-bit case.
                EXPECT_NEAR(pixels[y][x][k], c.expected[y][x][k], 3)
                    << "pixel " << x << "," << y << " component " << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PngKinds, AcceptedImage, testing::ValuesIn(imageCases()),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                             // googletest accepts only letters, digits and underscores here and
                             // needs each name once, which limits what ImageCase::name may hold.
                             return std::string(info.param.name);
                         });

// Builds the 13 data bytes of an IHDR chunk by hand, so that a header can contradict the pixel
// data or hold values the format forbids.
QByteArray ihdr(int width, int height, int depth, int colorType, int interlace = 0) {
    QByteArray h;
    for (int v : {width, height}) {
        // PNG numbers are big-endian, so the high byte goes first: a width of 2 becomes 00 00 00
        // 02. Each cast keeps the low eight bits.
        h += char(v >> 24);
        h += char(v >> 16);
        h += char(v >> 8);
        h += char(v);
    }
    h += char(depth);
    h += char(colorType);
    // Compression method and filter method, for which PNG defines no value but 0.
    h += '\0';
    h += '\0';
    h += char(interlace);
    return h;
}

TEST(RejectedImage, FailsWithAClearMessage) {
    // Each row is a filter byte followed by two grey samples, so the 2x2 image takes 6 bytes
    // before compression. The explicit length is needed as the data begins with a zero byte.
    const QByteArray greyRows = pdftest::deflate(QByteArray("\0\x10\x20\0\x30\x40", 6)); // 2x2
    const QByteArray valid = pdftest::encodePng({2, 2, 0, 8, {{1, 2}, {3, 4}}, {}});
    struct Case {
        const char* name;
        QByteArray png;
        QString message; // a part of the reason shown to the user
    };
    // Where the row count is wrong, the same 6 bytes meet a header that asks for 3 rows (9 bytes)
    // or for 1 row (3 bytes). The filter case starts its second row with 7, while PNG defines
    // filters 0 to 4. The cases built from chunks keep the rest of the file well formed, so that
    // the intended check is the one that fails.
    const Case cases[] = {
        {"not a png", QByteArray("GIF89a....."), u"nie jest plik PNG"_s},
        {"empty", QByteArray(), u"nie jest plik PNG"_s},
        {"interlaced", pdftest::encodePng({2, 2, 0, 8, {{1, 2}, {3, 4}}, {}, true}),
         u"przeplotem"_s},
        {"grey with alpha", pdftest::encodePng({2, 1, 4, 8, {{1, 255, 2, 255}}, {}}),
         u"przezroczystości"_s},
        {"rgba", pdftest::encodePng({1, 1, 6, 8, {{1, 2, 3, 255}}, {}}), u"przezroczystości"_s},
        {"palette without PLTE",
         pdftest::pngFromChunks({{"IHDR", ihdr(2, 2, 8, 3)}, {"IDAT", greyRows}, {"IEND", {}}}),
         u"palety"_s},
        {"rgb of 4 bits",
         pdftest::pngFromChunks({{"IHDR", ihdr(2, 2, 4, 2)}, {"IDAT", greyRows}, {"IEND", {}}}),
         u"głębia"_s},
        {"cut short", valid.left(valid.size() - 20), u"ucięty"_s},
        {"fewer rows than the height",
         pdftest::pngFromChunks({{"IHDR", ihdr(2, 3, 8, 0)}, {"IDAT", greyRows}, {"IEND", {}}}),
         u"uszkodzone dane"_s},
        {"more rows than the height",
         pdftest::pngFromChunks({{"IHDR", ihdr(2, 1, 8, 0)}, {"IDAT", greyRows}, {"IEND", {}}}),
         u"uszkodzone dane"_s},
        {"unknown row filter",
         pdftest::pngFromChunks(
             {{"IHDR", ihdr(2, 2, 8, 0)},
              {"IDAT", pdftest::deflate(QByteArray("\0\x10\x20\x07\x30\x40", 6))},
              {"IEND", {}}}),
         u"uszkodzone dane"_s},
        {"compressed data cut short",
         pdftest::pngFromChunks({{"IHDR", ihdr(2, 2, 8, 0)},
                                 {"IDAT", greyRows.left(greyRows.size() - 3)},
                                 {"IEND", {}}}),
         u"uszkodzone dane"_s},
        {"damaged compressed data",
         pdftest::pngFromChunks(
             {{"IHDR", ihdr(2, 2, 8, 0)}, {"IDAT", QByteArray("\x78\x9c garbage")}, {"IEND", {}}}),
         u"uszkodzone dane"_s},
        {"no pixel data", pdftest::pngFromChunks({{"IHDR", ihdr(2, 2, 8, 0)}, {"IEND", {}}}),
         u"ucięty"_s},
        {"zero width",
         pdftest::pngFromChunks({{"IHDR", ihdr(0, 2, 8, 0)}, {"IDAT", greyRows}, {"IEND", {}}}),
         u"wymiary"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            PdfImage::fromPng(c.png);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            // The prefix alone would accept any image error. The second check makes sure that each
            // file is refused for its own reason and not by an earlier test that happens to fail
            // too.
            EXPECT_TRUE(e.text().startsWith(u"Obraz formularza: "_s)) << e.what();
            EXPECT_TRUE(e.text().contains(c.message)) << e.what();
        }
    }
}

} // namespace
