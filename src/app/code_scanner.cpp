// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/code_scanner.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QStringDecoder>
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Resolutions a PDF page is drawn at: most codes read at the first; a small code printed on a
// dense page needs the second.
constexpr std::array<double, 2> kPdfDpi{200.0, 300.0};
constexpr double kPointsPerInch = 72.0;

QString codeText(const ZXing::Result& result) {
    const ZXing::ByteArray& raw = result.bytes();
    const QByteArray bytes(reinterpret_cast<const char*>(raw.data()), qsizetype(raw.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The QString type matters: decode() returns a lazy object, and the bytes are converted, with
    // any error noted for hasError(), only when it becomes a string.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromStdString(result.text());
}

// A PDF page drawn over white: Qt PDF leaves the background transparent.
QImage onWhite(const QImage& page) {
    QImage gray(page.size(), QImage::Format_Grayscale8);
    const QImage argb = page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = gray.scanLine(y);
        // A fully transparent pixel gives 0 + 255 - 0 = 255, white; black at alpha 128 gives 0 +
        // 255 - 128 = 127.
        for (int x = 0; x < argb.width(); ++x) {
            // Premultiplied: the colour already carries its alpha; white fills the rest.
            out[x] = uchar(std::min(255, qGray(in[x]) + 255 - qAlpha(in[x])));
        }
    }
    return gray;
}

CodeScan scanPdf(const QByteArray& bytes) {
    // Declared before the document, which reads from it while rendering, so that it is destroyed
    // after the document.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) {
        return {{}, u"Pliku PDF nie da się otworzyć (uszkodzony albo zabezpieczony hasłem)"_s};
    }
    const int pages = std::min(document.pageCount(), kMaxScannedPages);
    // The 300 dpi pass runs only if no page gave a code at 200 dpi. The pages of a pass are all
    // searched before it is judged, so codes from several pages come back together.
    for (const double dpi : kPdfDpi) {
        QStringList codes;
        for (int page = 0; page < pages; ++page) {
            const QSizeF points = document.pagePointSize(page);
            // Page sizes are in points: 595 x 842 (A4) at 200 dpi gives 1653 x 2339 pixels.
            const QSize pixels(int(std::lround(points.width() * dpi / kPointsPerInch)),
                               int(std::lround(points.height() * dpi / kPointsPerInch)));
            codes += qrCodesIn(onWhite(document.render(page, pixels)));
        }
        if (!codes.isEmpty()) {
            return {codes, {}};
        }
    }
    return {{}, u"W pliku PDF nie ma kodu QR"_s};
}

} // namespace

QStringList qrCodesIn(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    const QImage gray = image.format() == QImage::Format_Grayscale8
                            ? image
                            : image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels of gray, which therefore has to live until the codes are
    // read. Rows may be padded, so their length in bytes is passed too: 1653 pixels can take 1656
    // bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    QStringList codes;
    // Equal texts are not merged: a code printed twice is listed twice.
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid()) {
            codes.append(codeText(result));
        }
    }
    return codes;
}

CodeScan scanBill(const QByteArray& bytes) {
    // The kind is told from the content, as no file name is passed in. The marker has to start at
    // the first byte; otherwise the bytes go to the image reader.
    if (bytes.startsWith("%PDF-")) {
        return scanPdf(bytes);
    }
    QImage image;
    if (!image.loadFromData(bytes)) {
        return {{}, u"Plik nie jest e-fakturą KSeF, plikiem PDF ani obrazem (PNG, JPEG)"_s};
    }
    QStringList codes = qrCodesIn(image);
    if (codes.isEmpty()) {
        return {{}, u"Na obrazie nie ma kodu QR"_s};
    }
    return {codes, {}};
}

} // namespace kwitomat
