// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf_test_support.h"

#include "support/full_form_job.h"
#include "support/qr_codes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace pdftest {

// Takes generated PDFs apart and builds PNG images for the tests. ParsedPdf hands its bytes to
// qpdf, and its readers start from page(): glyphs() feeds the content stream to GlyphCollector,
// while toUnicode() decodes the character map that gives those glyph codes meaning. For images,
// encodePng() filters and deflates the rows and pngFromChunks() frames the result. qrCodesOnPage()
// goes through a temporary file and runTool(), and reports problems as test failures while still
// returning a list.
kwitomat::PrintJob fullFormJob() {
    return kwitomat::fixtures::fullFormJob();
}

// The path is joined to KWITOMAT_SOURCE_DIR, fixed at build time, so the working directory does
// not matter. A file that cannot be opened records a failure and yields an empty array.
QByteArray readSourceFile(const QString& relativePath) {
    QFile file(QStringLiteral(KWITOMAT_SOURCE_DIR) + u'/' + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relativePath.toStdString();
    }
    return file.readAll();
}

kwitomat::PdfFont printFont() {
    static const kwitomat::PdfFont font =
        kwitomat::PdfFont::fromTrueType(readSourceFile(u"assets/fonts/courbd.ttf"_s));
    return font;
}

kwitomat::PdfImage formImage() {
    static const kwitomat::PdfImage image =
        kwitomat::PdfImage::fromPng(readSourceFile(u"assets/images/blankiet.png"_s));
    return image;
}

namespace {

// Operands come before their operator in a content stream, so they are buffered until one arrives.
// Tf and Tm update the current size and origin, and Tj copies them into its glyphs. The origin
// does not advance inside a Tj, so two glyphs in one string would report the same position.
class GlyphCollector : public QPDFObjectHandle::ParserCallbacks {
public:
    std::vector<DrawnGlyph> glyphs;

    void handleObject(QPDFObjectHandle object) override {
        if (!object.isOperator()) {
            operands.push_back(object);
            return;
        }
        const std::string op = object.getOperatorValue();
        if (op == "Tf" && operands.size() == 2) {
            size = operands[1].getNumericValue();
        } else if (op == "Tm" && operands.size() == 6) {
            x = operands[4].getNumericValue();
            y = operands[5].getNumericValue();
        } else if (op == "Tj" && operands.size() == 1) {
            const std::string codes = operands[0].getStringValue();
            // Codes are two bytes, high byte first: 0x01 0x2C gives 300. Going through uint8_t
            // keeps bytes from 0x80 up from being sign-extended into the upper bits.
            for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
                const unsigned code =
                    (unsigned(std::uint8_t(codes[i])) << 8) | unsigned(std::uint8_t(codes[i + 1]));
                glyphs.push_back({code, x, y, size});
            }
        }
        // Runs for ignored operators too, so their operands do not leak into the next one's count.
        operands.clear();
    }
    void handleEOF() override {}

private:
    std::vector<QPDFObjectHandle> operands;
    double size = 0;
    double x = 0;
    double y = 0;
};

std::string streamText(QPDFObjectHandle stream) {
    std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

} // namespace

// qpdf reads from this memory later on, when objects are resolved, without taking a copy. m_bytes
// is declared before m_pdf and so is filled first and destroyed last.
ParsedPdf::ParsedPdf(QByteArray bytes)
    : m_bytes(std::move(bytes)), m_pdf(std::make_unique<QPDF>()) {
    m_pdf->processMemoryFile("generated.pdf", m_bytes.constData(), std::size_t(m_bytes.size()));
}

// Defaulted here because the header only forward-declares QPDF, and unique_ptr needs the complete
// type to delete it.
ParsedPdf::~ParsedPdf() = default;

QPDFObjectHandle ParsedPdf::page(std::size_t index) {
    return m_pdf->getAllPages().at(index);
}

QPDFObjectHandle ParsedPdf::resource(const char* category, const char* name, std::size_t page) {
    return this->page(page).getKey("/Resources").getKey(category).getKey(name);
}

std::vector<DrawnGlyph> ParsedPdf::glyphs(std::size_t page) {
    GlyphCollector collector;
    QPDFObjectHandle::parseContentStream(this->page(page).getKey("/Contents"), &collector);
    return collector.glyphs;
}

// Reads a pair such as <0024> <0041> as glyph code 0x24 showing U+0041. The font must be /F0, and
// a repeated code keeps its last character.
std::map<unsigned, char16_t> ParsedPdf::toUnicode(std::size_t page) {
    std::map<unsigned, char16_t> map;
    QPDFObjectHandle font = resource("/Font", "/F0", page);
    const QString cmap = QString::fromStdString(streamText(font.getKey("/ToUnicode")));
    static const QRegularExpression pair(u"<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>"_s);
    for (const QRegularExpressionMatch& m : pair.globalMatch(cmap)) {
        // The line <0000> <FFFF> has the same shape as a mapping and would otherwise turn glyph 0
        // into U+FFFF.
        if (m.captured(1) == u"0000" && m.captured(2) == u"FFFF") {
            continue; // the code space range
        }
        map[m.captured(1).toUInt(nullptr, 16)] = char16_t(m.captured(2).toUInt(nullptr, 16));
    }
    return map;
}

std::string ParsedPdf::contentStream(std::size_t page) {
    return streamText(this->page(page).getKey("/Contents"));
}

// Walks the chunks from just after the 8-byte signature. A chunk is a 4-byte big-endian length, a
// 4-byte type, the body and a 4-byte CRC, so a 13-byte IHDR at 8 puts the next chunk at 8 + 12 +
// 13 = 33.
QByteArray pngIdat(const QByteArray& png) {
    QByteArray idat;
    for (qsizetype pos = 8; pos + 12 <= png.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(png.constData() + pos);
        const auto length =
            qsizetype((std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
        if (png.mid(pos + 4, 4) == "IDAT") {
            idat += png.mid(pos + 8, length);
        }
        pos += 12 + length;
    }
    return idat;
}

namespace {

std::uint32_t crc32(const QByteArray& data) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (char c : data) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return crc ^ 0xFFFFFFFFU;
}

void appendU32(QByteArray& out, std::uint32_t v) {
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

int componentsOf(int colorType) {
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

} // namespace

QByteArray deflate(const QByteArray& raw) {
    Pl_Buffer out("deflated");
    Pl_Flate flate("deflate", &out, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(raw.constData()), std::size_t(raw.size()));
    // The compressor's last bytes come out only here, and the buffer can be fetched only once it
    // is finished.
    flate.finish();
    std::shared_ptr<Buffer> buffer = out.getBufferSharedPointer();
    return {reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize())};
}

QByteArray pngFromChunks(const std::vector<std::pair<std::string, QByteArray>>& chunks) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    for (const auto& [type, body] : chunks) {
        appendU32(png, std::uint32_t(body.size()));
        const QByteArray typed = QByteArray::fromStdString(type) + body;
        png += typed;
        appendU32(png, crc32(typed));
    }
    return png;
}

QByteArray encodePng(const PngShape& shape) {
    const int components = componentsOf(shape.colorType);
    const int bitsPerPixel = components * shape.bitDepth;
    // Filters work on whole bytes: 1-bit grey gives 1 / 8 = 0 and is raised to 1, while 16-bit RGB
    // gives 48 / 8 = 6.
    const int bytesPerPixel = std::max(1, bitsPerPixel / 8);
    const int rowBytes = (shape.width * bitsPerPixel + 7) / 8;

    QByteArray raw;
    QByteArray previous(rowBytes, '\0');
    for (int y = 0; y < shape.height; ++y) {
        // Pack the samples most significant bit first, 16-bit samples big-endian.
        QByteArray row(rowBytes, '\0');
        int bit = 0;
        for (unsigned sample : shape.pixels.at(std::size_t(y))) {
            if (shape.bitDepth == 16) {
                row[bit / 8] = char(sample >> 8);
                row[bit / 8 + 1] = char(sample);
            } else if (shape.bitDepth == 8) {
                row[bit / 8] = char(sample);
            } else {
                // The first sample lands in the highest bits: at depth 2 the shifts run 6, 4, 2,
                // 0, and the OR keeps samples already packed in the byte.
                const int shift = 8 - shape.bitDepth - bit % 8;
                row[bit / 8] = char(row[bit / 8] | char(sample << shift));
            }
            bit += shape.bitDepth;
        }
        const bool sub = y % 2 == 0;
        raw += char(sub ? 1 : 2);
        for (int i = 0; i < rowBytes; ++i) {
            const auto here = std::uint8_t(row[i]);
            const std::uint8_t before =
                sub ? (i >= bytesPerPixel ? std::uint8_t(row[i - bytesPerPixel]) : 0)
                    : std::uint8_t(previous[i]);
            // The difference wraps modulo 256: 10 - 20 is stored as 246, and a reader adding 20
            // gets 10 back.
            raw += char(std::uint8_t(here - before));
        }
        // Up filtering refers to the unfiltered bytes of the row above, so row is kept rather than
        // what went into raw.
        previous = row;
    }

    QByteArray header;
    appendU32(header, std::uint32_t(shape.width));
    appendU32(header, std::uint32_t(shape.height));
    header += char(shape.bitDepth);
    header += char(shape.colorType);
    header += '\0';
    header += '\0';
    header += char(shape.interlaced ? 1 : 0);

    std::vector<std::pair<std::string, QByteArray>> chunks{{"IHDR", header}};
    if (!shape.palette.empty()) {
        chunks.emplace_back("PLTE", QByteArray::fromStdString(shape.palette));
    }
    // Two IDAT chunks: readers must join them.
    const QByteArray compressed = deflate(raw);
    const qsizetype half = compressed.size() / 2;
    chunks.emplace_back("IDAT", compressed.left(half));
    chunks.emplace_back("IDAT", compressed.mid(half));
    chunks.emplace_back("IEND", QByteArray());
    return pngFromChunks(chunks);
}

// Success means the program finished within 60 seconds, exited normally and returned 0. Output is
// returned either way, so the caller has to look at ok, which must point to a bool.
QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok) {
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    if (!*ok) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
    }
    return process.readAllStandardOutput();
}

QStringList qrCodesOnPage(const QByteArray& pdf, int dpi) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        ADD_FAILURE() << "cannot write the page";
        return {};
    }
    file.close();
    bool ok = false;
    // -singlefile renders one page and leaves the page number out of the name, so the picture is
    // exactly page.png.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), file.fileName(), dir.filePath(QStringLiteral("page"))},
            &ok);
    if (!ok) {
        return {};
    }
    const std::optional<QStringList> codes =
        kwitomat::test::readQrCodes(dir.filePath(QStringLiteral("page.png")));
    // No value means the reader itself failed, which is recorded; a page without a code gives an
    // empty list and no failure.
    if (!codes) {
        ADD_FAILURE() << "zbarimg failed";
        return {};
    }
    return *codes;
}

} // namespace pdftest
