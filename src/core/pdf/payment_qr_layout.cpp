// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/payment_qr_layout.h"

#include "core/pdf/form_geometry.h"
#include "core/qr/qr_matrix.h"

namespace kwitomat {

namespace {

// Places the payment QR code and its caption on the page, or returns nothing when the job does not
// ask for a code or none can be made. layoutPaymentQr() sizes the modules, symbolGrid() turns the
// matrix into runs, and this helper sets the text one character at a time; a space makes no box
// but still takes its advance.
void writeLine(std::vector<GlyphBox>& out, const QString& text, double left, double top,
               double size) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u' ') {
            out.push_back(
                {text[i].unicode(), left + double(i) * kPrintFontAdvance * size, top, size});
        }
    }
}

// Joins neighbouring dark modules of a row: dark columns 0, 1, 2 and 5 give the runs {0, y, 3} and
// {5, y, 1}.
ModuleGrid symbolGrid(const QrMatrix& matrix, double left, double top, double module) {
    ModuleGrid grid{left, top, module, {}};
    for (int y = 0; y < matrix.size(); ++y) {
        for (int x = 0; x < matrix.size();) {
            if (!matrix.isDark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < matrix.size() && matrix.isDark(x, y)) {
                ++x;
            }
            grid.runs.push_back({start, y, x - start});
        }
    }
    return grid;
}

} // namespace

std::optional<PaymentQrBlock> layoutPaymentQr(const PrintJob& job) {
    if (!job.kodQr) {
        return std::nullopt;
    }
    PaymentQr code = paymentQr(job);
    if (!code.hasCode()) {
        return std::nullopt;
    }
    const QrMatrix matrix = QrMatrix::encode(code.payload.toUtf8());

    using form::kTemplateUnit;
    // The square in line with the stubs' stamp frames, a little below the lower stub's panel.
    const double square = qrblock::kSquareMm * page::kPointsPerMm;
    const double squareLeft = form::kStampLeft * kTemplateUnit;
    // Comes to (521.9 + 514) * 0.59528 = 616.65 points, plus 3 mm (8.5 points), about 625.15 from
    // the top.
    const double squareTop =
        (form::kLowerStubOffset + form::kStubPanelBottom) * kTemplateUnit + 3 * page::kPointsPerMm;
    // The square has a fixed size, so a longer payload that needs a larger matrix gets smaller
    // modules, not a larger block.
    const double module = square / matrix.sizeWithQuietZone();
    const double quiet = QrMatrix::kQuietZone * module;

    PaymentQrBlock block;
    block.symbol = symbolGrid(matrix, squareLeft + quiet, squareTop + quiet, module);

    // The caption starts level with the symbol's top, just past its quiet zone.
    const double textLeft = squareLeft + square + 2 * page::kPointsPerMm;
    double top = squareTop + quiet;
    writeLine(block.caption, QString::fromUtf16(qrblock::kCaption), textLeft, top,
              qrblock::kCaptionSize);
    top += 1.8 * qrblock::kCaptionSize;
    for (const QString& line : paymentQrLines(code)) {
        writeLine(block.caption, line, textLeft, top, qrblock::kValueSize);
        top += 1.4 * qrblock::kValueSize;
    }
    // Moved last, because the caption lines above are still made from it.
    block.code = std::move(code);
    return block;
}

} // namespace kwitomat
