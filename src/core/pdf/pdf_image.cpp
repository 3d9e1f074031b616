// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_image.h"

#include "core/pdf/big_endian.h"
#include "core/pdf/pdf_image_data.h"
#include "core/utils/error.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Checks the inflated pixel data of a non-interlaced PNG: every row starts with a known filter
// type and the rows add up to the image's height.
class PngRowCheck {
public:
    // The row length includes the filter byte, so it is at least 1 and the modulo in add() never
    // divides by zero.
    PngRowCheck(std::uint64_t rowBytes, std::uint64_t rows)
        : m_rowBytes(rowBytes), m_expected(rowBytes * rows) {}

    // False when the data goes beyond the image or a row has an unknown filter.
    bool add(const unsigned char* data, std::size_t len) {
        // Each step ends at the end of a row or of the piece, whichever comes first, and m_seen
        // carries the position into the next call, so a piece may split a row anywhere. With
        // 5-byte rows, a 7-byte piece is taken in steps of 1, 4, 1 and 1.
        for (std::size_t i = 0; i < len;) {
            // No step crosses the end of a row, so the first surplus byte is caught exactly at the
            // image's end.
            if (m_seen >= m_expected) {
                return false;
            }
            const std::uint64_t inRow = m_seen % m_rowBytes;
            if (inRow == 0) {
                // PNG defines the filter types 0 to 4.
                if (data[i] > 4) {
                    return false;
                }
                ++i;
                ++m_seen;
                continue;
            }
            // Pixel bytes are only counted, since any value is valid there.
            const std::uint64_t step =
                std::min<std::uint64_t>(m_rowBytes - inRow, std::uint64_t(len - i));
            i += step;
            m_seen += step;
        }
        return true;
    }
    [[nodiscard]] bool complete() const { return m_seen == m_expected; }

private:
    std::uint64_t m_rowBytes;
    std::uint64_t m_expected;
    std::uint64_t m_seen = 0;
};

// Inflates the zlib stream piece by piece into the row check, never holding the whole image.
bool inflatesToRows(const QByteArray& compressed, PngRowCheck& rows) {
    z_stream stream{};
    // zlib counts its input in a uInt, so a longer array would be cut by the cast below. The size
    // is tested first, so this early return leaves no inflate state to release.
    if (compressed.size() > qsizetype(std::numeric_limits<uInt>::max()) ||
        inflateInit(&stream) != Z_OK) {
        return false;
    }
    // zlib's interface takes a non-const input pointer but never writes through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    std::array<unsigned char, 65536> buffer{}; // 64 KiB of rows at a time
    int status = Z_OK;
    bool rowsOk = true;
    // inflate() reports Z_BUF_ERROR when the input runs out before the stream's end, so a cut
    // stream ends the loop instead of repeating it.
    while (status == Z_OK && rowsOk) {
        stream.next_out = buffer.data();
        stream.avail_out = uInt(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // The last piece arrives together with Z_STREAM_END and has to be counted too.
        if (status == Z_OK || status == Z_STREAM_END) {
            rowsOk = rows.add(buffer.data(), buffer.size() - stream.avail_out);
        }
    }
    inflateEnd(&stream);
    // All three are needed: the stream ended with a matching checksum, the filter types were
    // valid, and no row is missing.
    return status == Z_STREAM_END && rowsOk && rows.complete();
}

} // namespace

// Walks the chunks once to gather header, palette and compressed pixels, then checks that they fit
// together. The pixels stay compressed, as the PDF writer embeds them in that form.
PdfImage PdfImage::fromPng(const QByteArray& bytes, PixelCheck check) {
    using namespace bigendian;
    static constexpr std::array<unsigned char, 8> signature{137, 80, 78, 71, 13, 10, 26, 10};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    const auto fail = [](const QString& why) { return Error(u"Obraz formularza: "_s + why); };
    // The size is tested first so that memcmp() does not read past a short input.
    if (size < 8 || std::memcmp(p, signature.data(), signature.size()) != 0) {
        throw fail(u"to nie jest plik PNG."_s);
    }

    auto data = std::make_shared<PdfImageData>();
    int colorType = -1;
    bool ended = false;
    for (std::size_t pos = 8; pos < size && !ended;) {
        // The smallest chunk takes 12 bytes: 4 for the length, 4 for the type and 4 for the
        // checksum.
        if (size - pos < 12) {
            throw fail(u"plik jest ucięty."_s);
        }
        const std::uint32_t length = u32(p + pos);
        const std::string type(reinterpret_cast<const char*>(p + pos + 4), 4);
        const unsigned char* body = p + pos + 8;
        // Subtracting from the size, which leaves at least 12 here, avoids the overflow that
        // adding a huge length to pos could cause.
        if (length > size - pos - 12) {
            throw fail(u"plik jest ucięty."_s);
        }

        if (type == "IHDR") {
            if (length != 13) {
                throw fail(u"uszkodzony nagłówek."_s);
            }
            const std::uint32_t width = u32(body);
            const std::uint32_t height = u32(body + 4);
            // The limit keeps the conversions to int and the row arithmetic below in range: at 48
            // bits a pixel, the widest row takes 6291457 bytes.
            if (width == 0 || height == 0 || width > 1U << 20 || height > 1U << 20) {
                throw fail(u"nieprawidłowe wymiary."_s);
            }
            data->width = int(width);
            data->height = int(height);
            data->bitsPerComponent = body[8];
            colorType = body[9];
            if (body[10] != 0 || body[11] != 0) {
                throw fail(u"nieznana metoda kompresji."_s);
            }
            if (body[12] != 0) {
                throw fail(u"obraz z przeplotem nie jest obsługiwany."_s);
            }
        } else if (type == "PLTE") {
            // Three bytes a colour and at most 256 colours.
            if (length == 0 || length % 3 != 0 || length > 768) {
                throw fail(u"uszkodzona paleta."_s);
            }
            data->palette.assign(reinterpret_cast<const char*>(body), length);
        } else if (type == "IDAT") {
            // A PNG may split its zlib stream between chunks at any byte, so only the joined parts
            // can be inflated.
            data->idat.append(reinterpret_cast<const char*>(body), qsizetype(length));
        } else if (type == "IEND") {
            ended = true;
        }
        // Chunks of other types are skipped here by their length.
        pos += 12 + std::size_t(length);
    }

    const int bits = data->bitsPerComponent;
    // Done after the loop, when both the depth and the palette are known. Without a header chunk
    // the type is still -1 and ends in the default case.
    switch (colorType) {
    case 0: // grey
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) {
            throw fail(u"nieprawidłowa głębia koloru."_s);
        }
        data->colors = 1;
        break;
    case 2: // RGB
        if (bits != 8 && bits != 16) {
            throw fail(u"nieprawidłowa głębia koloru."_s);
        }
        data->colors = 3;
        break;
    case 3: // palette; a transparency chunk is ignored, the form is printed opaque
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
            throw fail(u"nieprawidłowa głębia koloru."_s);
        }
        if (data->palette.empty()) {
            throw fail(u"brak palety."_s);
        }
        // Each pixel is a single index, although the palette entries have three components.
        data->colors = 1;
        data->indexed = true;
        break;
    case 4:
    case 6:
        throw fail(u"obraz z kanałem przezroczystości nie jest obsługiwany."_s);
    default:
        throw fail(u"brak lub uszkodzony nagłówek."_s);
    }
    // A file that stops exactly between two chunks passes the length tests above, and only the
    // absent end chunk gives it away.
    if (!ended || data->idat.isEmpty()) {
        throw fail(u"plik jest ucięty."_s);
    }

    // The compressed data goes into every document unread, so it is checked once here.
    if (check == PixelCheck::inflated) {
        // One filter byte plus the pixel bits rounded up to whole bytes: 10 pixels of 1 bit give 1
        // + 17 / 8 = 3.
        const std::uint64_t rowBytes =
            1 + (std::uint64_t(data->width) * std::uint64_t(data->colors * bits) + 7) / 8;
        PngRowCheck rows(rowBytes, std::uint64_t(data->height));
        if (!inflatesToRows(data->idat, rows)) {
            throw fail(u"uszkodzone dane obrazu."_s);
        }
    }

    PdfImage image;
    image.d = std::move(data);
    return image;
}

int PdfImage::width() const {
    return d->width;
}
int PdfImage::height() const {
    return d->height;
}
QByteArray PdfImage::compressedData() const {
    return d->idat;
}
std::size_t PdfImage::embeddedSize() const {
    // The writer stores these bytes unchanged, so their length is also the space the image data
    // takes in the PDF.
    return std::size_t(d->idat.size());
}

} // namespace kwitomat
