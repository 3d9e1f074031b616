#include "core/pdf/print_layout.h"

#include "core/pdf/form_geometry.h"

namespace kwitomat {

namespace {

using form::kTemplateUnit;

struct RowPlacement {
    double x;    // left edge of the first cell, template units, calibrated
    double y;    // top edge of the row, template units, calibrated and stub-shifted
    double h;    // row height, template units
    double w;    // cell pitch, template units
    double size; // font size, points
};

// Writes one row of cells. A text longer than its row keeps its font size; its characters
// are only pulled closer so that all of them fit into the row's width.
void writeCellField(std::vector<GlyphBox>& out, const QString& text, int cells, bool fill,
                    const RowPlacement& row, double cellW, double offsetY) {
    const qsizetype length = text.size();
    if (length == 0) {
        return;
    }

    double k = 1.0;
    qsizetype positions = fill ? cells : length;
    if (length > cells) {
        k = double(cells) / double(length);
        positions = length;
    }

    // A calibration of zero, below zero or NaN means the neutral width.
    const double widthFactor = cellW > 0 ? cellW / 5.0 : 1.0;
    const double glyphWidth = 0.6 * widthFactor * row.size * k;
    const double pitch = row.w * kTemplateUnit * k;
    const double top = row.y * kTemplateUnit + (row.h * kTemplateUnit - row.size) / 2.0 + offsetY;
    const double firstLeft = row.x * kTemplateUnit + (pitch - glyphWidth) / 2.0;

    for (qsizetype i = 0; i < positions; ++i) {
        const char16_t ch = i < length ? text.at(i).unicode() : u'-';
        if (ch == u' ') {
            continue;
        }
        out.push_back({ch, firstLeft + double(i) * pitch, top, row.size});
    }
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

void addStub(std::vector<GlyphBox>& out, const PrintJob& job, const QString& waluta,
             double stubOffset) {
    for (const form::CellRow& row : form::kCellRows) {
        // Row 6 is filled with "-" only when it carries the amount in words.
        const bool fill = row.value == form::RowValue::SlownieLubKontoZleceniodawcy
                              ? job.wplataGotowkowa
                              : row.fill;
        const RowPlacement placement{row.x0 + job.shiftX, row.y0 + stubOffset + job.shiftY, row.h,
                                     row.w, job.fontSize * row.fontFactor};
        writeCellField(out, rowText(job, row.value, waluta), row.cells, fill, placement, job.cellW,
                       job.offsetY);
    }
}

} // namespace

std::vector<GlyphBox> layoutPage(const PrintJob& job) {
    const bool upper = job.odcinek == u"gorny" || job.odcinek == u"oba";
    const bool lower = job.odcinek == u"dolny" || job.odcinek == u"oba";

    std::vector<GlyphBox> boxes;
    if (!upper && !lower) {
        return boxes;
    }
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

} // namespace kwitomat
