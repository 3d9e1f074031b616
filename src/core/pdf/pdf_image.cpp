// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_image.h"

#include "core/pdf/big_endian.h"
#include "core/utils/error.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

struct PdfImageData {
    int width = 0;
    int height = 0;
    int bitsPerComponent = 8;
    int colors = 1; // components per pixel in the PNG data: 1 for palette and grey, 3 for RGB
    bool indexed = false;
    std::string palette; // RGB triplets of an indexed image
    QByteArray idat;
    std::shared_ptr<Buffer> stream; // the same bytes, in the form a PDF stream takes them
};

namespace {

// Checks the inflated pixel data of a non-interlaced PNG: every row starts with a known filter
// type and the rows add up to the image's height.
class PngRowCheck : public Pipeline {
public:
    PngRowCheck(std::uint64_t rowBytes, std::uint64_t rows)
        : Pipeline("png rows", nullptr), m_rowBytes(rowBytes), m_expected(rowBytes * rows) {}

    void write(const unsigned char* data, size_t len) override {
        for (size_t i = 0; i < len;) {
            if (m_seen >= m_expected) {
                throw std::runtime_error("more pixel data than the image size");
            }
            const std::uint64_t inRow = m_seen % m_rowBytes;
            if (inRow == 0) {
                if (data[i] > 4) {
                    throw std::runtime_error("unknown row filter");
                }
                ++i;
                ++m_seen;
                continue;
            }
            const std::uint64_t step =
                std::min<std::uint64_t>(m_rowBytes - inRow, std::uint64_t(len - i));
            i += step;
            m_seen += step;
        }
    }
    void finish() override {}
    [[nodiscard]] bool complete() const { return m_seen == m_expected; }

private:
    std::uint64_t m_rowBytes;
    std::uint64_t m_expected;
    std::uint64_t m_seen = 0;
};

QPDFObjectHandle name(const char* value) {
    return QPDFObjectHandle::newName(value);
}
QPDFObjectHandle integer(long long value) {
    return QPDFObjectHandle::newInteger(value);
}

} // namespace

PdfImage PdfImage::fromPng(const QByteArray& bytes, PixelCheck check) {
    using namespace bigendian;
    static constexpr std::array<unsigned char, 8> signature{137, 80, 78, 71, 13, 10, 26, 10};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    const auto fail = [](const QString& why) { return Error(u"Obraz formularza: "_s + why); };
    if (size < 8 || std::memcmp(p, signature.data(), signature.size()) != 0) {
        throw fail(u"to nie jest plik PNG."_s);
    }

    auto data = std::make_shared<PdfImageData>();
    int colorType = -1;
    bool ended = false;
    for (std::size_t pos = 8; pos < size && !ended;) {
        if (size - pos < 12) {
            throw fail(u"plik jest ucięty."_s);
        }
        const std::uint32_t length = u32(p + pos);
        const std::string type(reinterpret_cast<const char*>(p + pos + 4), 4);
        const unsigned char* body = p + pos + 8;
        if (length > size - pos - 12) {
            throw fail(u"plik jest ucięty."_s);
        }

        if (type == "IHDR") {
            if (length != 13) {
                throw fail(u"uszkodzony nagłówek."_s);
            }
            const std::uint32_t width = u32(body);
            const std::uint32_t height = u32(body + 4);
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
            if (length == 0 || length % 3 != 0 || length > 768) {
                throw fail(u"uszkodzona paleta."_s);
            }
            data->palette.assign(reinterpret_cast<const char*>(body), length);
        } else if (type == "IDAT") {
            data->idat.append(reinterpret_cast<const char*>(body), qsizetype(length));
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + std::size_t(length);
    }

    const int bits = data->bitsPerComponent;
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
        data->colors = 1;
        data->indexed = true;
        break;
    case 4:
    case 6:
        throw fail(u"obraz z kanałem przezroczystości nie jest obsługiwany."_s);
    default:
        throw fail(u"brak lub uszkodzony nagłówek."_s);
    }
    if (!ended || data->idat.isEmpty()) {
        throw fail(u"plik jest ucięty."_s);
    }

    // The compressed data goes into every document unread, so it is checked once here.
    if (check == PixelCheck::inflated) {
        const std::uint64_t rowBytes =
            1 + (std::uint64_t(data->width) * std::uint64_t(data->colors * bits) + 7) / 8;
        PngRowCheck rows(rowBytes, std::uint64_t(data->height));
        try {
            Pl_Flate inflate("png", &rows, Pl_Flate::a_inflate);
            inflate.write(reinterpret_cast<const unsigned char*>(data->idat.constData()),
                          std::size_t(data->idat.size()));
            inflate.finish();
        } catch (const std::exception&) {
            throw fail(u"uszkodzone dane obrazu."_s);
        }
        if (!rows.complete()) {
            throw fail(u"uszkodzone dane obrazu."_s);
        }
    }

    data->stream = std::make_shared<Buffer>(std::size_t(data->idat.size()));
    std::memcpy(data->stream->getBuffer(), data->idat.constData(), std::size_t(data->idat.size()));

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
    return d->stream->getSize();
}

QPDFObjectHandle PdfImage::embed(QPDF& pdf) const {
    QPDFObjectHandle stream = pdf.newStream();
    auto parms = QPDFObjectHandle::newDictionary({
        {"/Predictor", integer(15)},
        {"/Colors", integer(d->colors)},
        {"/BitsPerComponent", integer(d->bitsPerComponent)},
        {"/Columns", integer(d->width)},
    });
    stream.replaceStreamData(d->stream, name("/FlateDecode"), parms);

    QPDFObjectHandle colorSpace;
    if (d->indexed) {
        colorSpace = QPDFObjectHandle::newArray();
        colorSpace.appendItem(name("/Indexed"));
        colorSpace.appendItem(name("/DeviceRGB"));
        colorSpace.appendItem(integer(static_cast<long long>(d->palette.size() / 3) - 1));
        colorSpace.appendItem(QPDFObjectHandle::newString(d->palette));
    } else {
        colorSpace = name(d->colors == 3 ? "/DeviceRGB" : "/DeviceGray");
    }
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", name("/XObject"));
    dict.replaceKey("/Subtype", name("/Image"));
    dict.replaceKey("/Width", integer(d->width));
    dict.replaceKey("/Height", integer(d->height));
    dict.replaceKey("/ColorSpace", colorSpace);
    dict.replaceKey("/BitsPerComponent", integer(d->bitsPerComponent));
    return stream;
}

} // namespace kwitomat
