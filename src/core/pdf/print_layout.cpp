// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/print_layout.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

namespace kwitomat {

namespace {

using form::kTemplateUnit;

// Room for rounding when deciding whether two boxes touch or a box reaches the row's edge.
constexpr double kEpsilon = 1e-9;

struct RowPlacement {
    double x;    // left edge of the first cell, template units, calibrated
    double y;    // top edge of the row, template units, calibrated and stub-shifted
    double h;    // row height, template units
    double w;    // cell pitch, template units
    double size; // font size, points
};

struct RowStyle {
    bool fill = false;     // cells after the end of the text get "-"
    bool twoLines = false; // the text may go onto two lines (the amount in words)
    double widthFactor = 1.0;
    double offsetY = 0.0;
};

// The calibration's glyph width relative to the real advance. Zero, negative and NaN mean
// the neutral width.
double widthFactorOf(double cellW) {
    return cellW > 0 ? cellW / 5.0 : 1.0;
}

void placeLine(std::vector<GlyphBox>& out, QStringView text, qsizetype positions, double left,
               double pitch, double top, double size) {
    for (qsizetype i = 0; i < positions; ++i) {
        const char16_t ch = i < text.size() ? text[i].unicode() : u'-';
        if (ch == u' ') {
            continue;
        }
        out.push_back({ch, left + double(i) * pitch, top, size});
    }
}

// The largest size not above `size` at which glyphs at this pitch, each shifted inside its
// cell by the width calibration, neither touch one another nor run past either end of the row.
double sizeForPitch(double size, double pitch, double widthFactor) {
    const double spread = std::max({1.0, widthFactor, 2.0 - widthFactor});
    return std::min(size, pitch / (kPrintFontAdvance * spread));
}

// The split at a space that leaves the longer of the two lines shortest; the space itself goes.
qsizetype bestBreak(QStringView text) {
    qsizetype best = -1;
    qsizetype bestLonger = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u' ') {
            continue;
        }
        const qsizetype longer = std::max(i, text.size() - i - 1);
        if (longer < bestLonger) {
            best = i;
            bestLonger = longer;
        }
    }
    return best;
}

// Writes one row of cells and tells how it came out.
RowFit writeCellField(std::vector<GlyphBox>& out, const QString& text, int cells,
                      const RowPlacement& row, const RowStyle& style) {
    const qsizetype length = text.size();
    RowFit fit{form::RowValue::Odbiorca, length, cells, row.size, row.size, 0};
    if (length == 0) {
        return fit;
    }

    const double rowLeft = row.x * kTemplateUnit;
    const double rowWidth = double(cells) * row.w * kTemplateUnit;
    const double c = style.widthFactor;
    const double k = length > cells ? double(cells) / double(length) : 1.0;
    const double pitch = row.w * kTemplateUnit * k;
    const double advance = kPrintFontAdvance * row.size;

    // Where the calibration's assumed width, scaled with the text, still keeps the glyphs apart
    // and inside the row, the row prints as it always has: every row that fits, and rows only a
    // little too long.
    const double assumed = kPrintFontAdvance * c * row.size * k;
    const double inset = (pitch - assumed) / 2.0;
    const bool keepsApart = pitch + kEpsilon >= advance;
    const bool staysInside = inset >= -kEpsilon && inset + advance <= pitch + kEpsilon;
    if (length <= cells || (keepsApart && staysInside)) {
        const qsizetype positions = length > cells || !style.fill ? length : cells;
        const double top =
            row.y * kTemplateUnit + (row.h * kTemplateUnit - row.size) / 2.0 + style.offsetY;
        placeLine(out, text, positions, rowLeft + inset, pitch, top, row.size);
        fit.lines = 1;
        return fit;
    }

    // Too long: the glyphs are centred in their narrowed cells by their real width, at the
    // largest size that keeps them apart and inside the row.
    const double single = sizeForPitch(row.size, pitch, c);
    const qsizetype split =
        style.twoLines && single < kSmallestWordsSize && single < row.size ? bestBreak(text) : -1;
    if (split >= 0) {
        const QStringView first = QStringView(text).left(split);
        const QStringView second = QStringView(text).mid(split + 1);
        const qsizetype longest = std::max(first.size(), second.size());
        const double linePitch = rowWidth / double(std::max<qsizetype>(longest, cells));
        // Two text boxes one above the other, centred where a single line would be, must stay
        // within the row's height.
        const double halfHeight = row.h * kTemplateUnit / 2.0;
        const double heightRoom = std::max(halfHeight - std::abs(style.offsetY), halfHeight / 2.0);
        const double size =
            std::min(sizeForPitch(row.size, linePitch, c), heightRoom / kPrintFontBoxHeight);
        if (size > single) {
            const double centre = row.y * kTemplateUnit + halfHeight + style.offsetY;
            const double boxHeight = kPrintFontBoxHeight * size;
            const double left = rowLeft + (linePitch - kPrintFontAdvance * c * size) / 2.0;
            const qsizetype columns = std::max<qsizetype>(longest, cells);
            placeLine(out, first, style.fill ? columns : first.size(), left, linePitch,
                      centre - boxHeight, size);
            placeLine(out, second, style.fill ? columns : second.size(), left, linePitch, centre,
                      size);
            fit.size = size;
            fit.lines = 2;
            return fit;
        }
    }

    const double top =
        row.y * kTemplateUnit + (row.h * kTemplateUnit - single) / 2.0 + style.offsetY;
    const double left = rowLeft + (pitch - kPrintFontAdvance * c * single) / 2.0;
    placeLine(out, text, length, left, pitch, top, single);
    fit.size = single;
    fit.lines = 1;
    return fit;
}

const QString& rowText(const PrintJob& job, form::RowValue value, const QString& waluta) {
    using form::RowValue;
    switch (value) {
    case RowValue::Odbiorca:
        return job.odbiorca;
    case RowValue::OdbiorcaCd:
        return job.odbiorcaCd;
    case RowValue::Konto:
        return job.konto;
    case RowValue::Waluta:
        return waluta;
    case RowValue::Kwota:
        return job.kwota;
    case RowValue::SlownieLubKontoZleceniodawcy:
        return job.wplataGotowkowa ? job.kwotaSlownie : job.kontoZleceniodawcy;
    case RowValue::Nazwa:
        return job.nazwa;
    case RowValue::Adres:
        return job.adres;
    case RowValue::Tytul1:
        return job.tytul1;
    case RowValue::Tytul2:
        return job.tytul2;
    }
    return job.odbiorca; // unreachable: the switch covers every row
}

std::array<RowFit, form::kCellRows.size()> addStub(std::vector<GlyphBox>& out, const PrintJob& job,
                                                   const QString& waluta, double stubOffset) {
    const double widthFactor = widthFactorOf(job.cellW);
    std::array<RowFit, form::kCellRows.size()> fits{};
    for (std::size_t i = 0; i < form::kCellRows.size(); ++i) {
        const form::CellRow& row = form::kCellRows[i];
        // Row 6 is filled with "-" only when it carries the amount in words.
        const bool words =
            row.value == form::RowValue::SlownieLubKontoZleceniodawcy && job.wplataGotowkowa;
        const bool fill =
            row.value == form::RowValue::SlownieLubKontoZleceniodawcy ? words : row.fill;
        const RowPlacement placement{row.x0 + job.shiftX, row.y0 + stubOffset + job.shiftY, row.h,
                                     row.w, job.fontSize * row.fontFactor};
        fits[i] = writeCellField(out, rowText(job, row.value, waluta), row.cells, placement,
                                 {fill, words, widthFactor, job.offsetY});
        fits[i].value = row.value;
    }

    // The kind of payment: an "X" over the W or the P printed in its cell, never wider than
    // the cell whatever the calibration.
    const form::MarkCells& mark = form::kPaymentKindCells;
    const int cell = job.wplataGotowkowa ? form::kCashDepositCell : form::kTransferCell;
    const double cellWidth = mark.w * kTemplateUnit;
    const double size = sizeForPitch(job.fontSize * mark.fontFactor, cellWidth, widthFactor);
    const double left = (mark.x0 + double(cell) * mark.w + job.shiftX) * kTemplateUnit +
                        (cellWidth - kPrintFontAdvance * widthFactor * size) / 2.0;
    const double top = (mark.y0 + stubOffset + job.shiftY) * kTemplateUnit +
                       (mark.h * kTemplateUnit - size) / 2.0 + job.offsetY;
    out.push_back({u'X', left, top, size});
    return fits;
}

} // namespace

std::vector<GlyphBox> layoutPage(const PrintJob& job) {
    const bool upper = printsUpperStub(job.odcinek);
    const bool lower = printsLowerStub(job.odcinek);

    std::vector<GlyphBox> boxes;
    boxes.reserve(512);
    const QString waluta = job.waluta.toUpper();
    if (upper) {
        addStub(boxes, job, waluta, form::kUpperStubOffset);
    }
    if (lower) {
        addStub(boxes, job, waluta, form::kLowerStubOffset);
    }
    return boxes;
}

std::array<RowFit, form::kCellRows.size()> fitRows(const PrintJob& job) {
    std::vector<GlyphBox> scratch;
    scratch.reserve(256);
    return addStub(scratch, job, job.waluta.toUpper(), form::kUpperStubOffset);
}

} // namespace kwitomat
