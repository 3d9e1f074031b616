// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers shared by the PDF tests: a full form, a reader that takes a written PDF apart with
// qpdf's parser, and a small PNG encoder for images of every accepted and rejected kind.

#include "core/pdf/pdf_font.h"
#include "core/pdf/pdf_image.h"
#include "core/pdf/print_job.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPDF;
class QPDFObjectHandle;

namespace pdftest {

// Every row of both stubs filled to its last cell with Polish text.
kwitomat::PrintJob fullFormJob();

QByteArray readSourceFile(const QString& relativePath);

// The bundled bold print font and blank-form image, read once per test run.
kwitomat::PdfFont printFont();
kwitomat::PdfImage formImage();

// One glyph drawn by a Tj: its code, the text matrix origin and the current font size.
struct DrawnGlyph {
    unsigned code;
    double x;
    double y;
    double size;
};

// A parsed PDF; each reader looks at the first page unless told another. Keeps the bytes alive
// for qpdf.
class ParsedPdf {
public:
    explicit ParsedPdf(QByteArray bytes);
    ~ParsedPdf();

    QPDF& pdf() { return *m_pdf; }
    QPDFObjectHandle page(std::size_t index = 0);
    QPDFObjectHandle resource(const char* category, const char* name, std::size_t page = 0);
    std::vector<DrawnGlyph> glyphs(std::size_t page = 0); // in content order
    std::map<unsigned, char16_t> toUnicode(std::size_t page = 0);
    std::string contentStream(std::size_t page = 0);

private:
    QByteArray m_bytes;
    std::unique_ptr<QPDF> m_pdf;
};

// The concatenated IDAT payload of a PNG.
QByteArray pngIdat(const QByteArray& png);

struct PngShape {
    int width;
    int height;
    int colorType; // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bitDepth;
    std::vector<std::vector<unsigned>> pixels; // [row][column], one sample per component
    std::string palette;                       // RGB triplets
    bool interlaced = false;
};

// Encodes the shape; rows alternate between the Sub and Up filters so that a reader that gets
// the bytes-per-pixel wrong decodes garbage.
QByteArray encodePng(const PngShape& shape);

// Builds a PNG from raw chunks (type, body) after the signature, with correct CRCs.
QByteArray pngFromChunks(const std::vector<std::pair<std::string, QByteArray>>& chunks);
QByteArray deflate(const QByteArray& raw);

// Runs a program, returns its standard output; fails the calling test when it cannot run.
QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok);

// Every QR code on the rendered page, as a phone would read a print: the page rasterised by
// pdftoppm at `dpi`, the picture read by zbarimg. Empty when there is none.
QStringList qrCodesOnPage(const QByteArray& pdf, int dpi = 150);

} // namespace pdftest
