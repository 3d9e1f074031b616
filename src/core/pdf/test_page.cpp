// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/test_page.h"

#include <QString>
#include <cmath>

namespace kwitomat {

namespace {

using namespace testpage;
using page::kPointsPerMm;

// Ticks grow towards the sheet's inside: 2 mm every millimetre, 3.5 mm every five, 5 mm every
// ten.
double tickLength(int mm) {
    if (mm % 10 == 0) {
        return 5.0 * kPointsPerMm;
    }
    if (mm % 5 == 0) {
        return 3.5 * kPointsPerMm;
    }
    return 2.0 * kPointsPerMm;
}

// A number in the print font at the ruler size, its box's top-left corner given.
void writeNumber(std::vector<GlyphBox>& out, int value, double left, double top) {
    const QString digits = QString::number(value);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        out.push_back(
            {digits.at(i).unicode(), left + double(i) * 0.6 * kNumberSize, top, kNumberSize});
    }
}

double numberWidth(int value) {
    return double(QString::number(value).size()) * 0.6 * kNumberSize;
}

void writeLine(std::vector<GlyphBox>& out, const QString& text, double left, double top,
               double size) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u' ') {
            out.push_back({text.at(i).unicode(), left + double(i) * 0.6 * size, top, size});
        }
    }
}

} // namespace

namespace {

// The centre of a cell `cell` of a run of cells on the upper stub, moved by the calibration.
QPointF centreOf(double x0, double y0, double h, double w, int cell, const PrintJob& calibration) {
    const double s = form::kTemplateUnit;
    return {(x0 + calibration.shiftX) * s + (double(cell) + 0.5) * w * s,
            (y0 + form::kUpperStubOffset + calibration.shiftY) * s + h * s / 2.0 +
                calibration.offsetY};
}

void addCross(TestPage& page, QPointF c) {
    page.lines.push_back({c.x() - kCrossArm, c.y(), c.x() + kCrossArm, c.y(), kCrossWidth});
    page.lines.push_back({c.x(), c.y() - kCrossArm, c.x(), c.y() + kCrossArm, kCrossWidth});
}

} // namespace

QPointF cellCentre(const form::CellRow& row, int cell, const PrintJob& calibration) {
    return centreOf(row.x0, row.y0, row.h, row.w, cell, calibration);
}

QPointF paymentKindCellCentre(int cell, const PrintJob& calibration) {
    const form::MarkCells& m = form::kPaymentKindCells;
    return centreOf(m.x0, m.y0, m.h, m.w, cell, calibration);
}

QStringList testPageInstructions() {
    return {
        QStringLiteral("Jak czytać: krzyżyk to środek znaku; jego odstęp od środka kratki zmierz "
                       "na linijce (podziałka 1 mm)."),
        QStringLiteral("Krzyżyk poza środkiem kratki? O tyle mm przesuń suwak „Przesunięcie X” "
                       "(w bok) lub „Przesunięcie Y” (w pionie)."),
    };
}

TestPage layoutTestPage(const PrintJob& calibration) {
    TestPage page;
    for (const form::CellRow& row : form::kCellRows) {
        for (int cell = 0; cell < row.cells; ++cell) {
            addCross(page, cellCentre(row, cell, calibration));
        }
    }
    for (const int cell : {form::kCashDepositCell, form::kTransferCell}) {
        addCross(page, paymentKindCellCentre(cell, calibration));
    }

    const int widthMm = int(std::floor(page::kWidth / kPointsPerMm + 1e-9));
    const int heightMm = int(std::floor(page::kHeight / kPointsPerMm + 1e-9));
    const double labelGap = 0.5 * kPointsPerMm;
    // Along the top edge, numbered in centimetres below the long ticks.
    for (int mm = 0; mm <= widthMm; ++mm) {
        const double x = mm * kPointsPerMm;
        const double length = tickLength(mm);
        page.lines.push_back({x, 0.0, x, length, kTickWidth});
        if (mm % 10 == 0 && mm > 0 && mm < widthMm) {
            writeNumber(page.glyphs, mm / 10, x - numberWidth(mm / 10) / 2.0, length + labelGap);
        }
    }
    // Along the left edge, numbered beside the long ticks; the corner is the top ruler's.
    for (int mm = 1; mm <= heightMm; ++mm) {
        const double y = mm * kPointsPerMm;
        const double length = tickLength(mm);
        page.lines.push_back({0.0, y, length, y, kTickWidth});
        if (mm % 10 == 0) {
            writeNumber(page.glyphs, mm / 10, length + labelGap, y - kNumberSize / 2.0);
        }
    }
    double top = kInstructionTop;
    for (const QString& line : testPageInstructions()) {
        writeLine(page.instructions, line, kInstructionLeft, top, kInstructionSize);
        top += 1.5 * kInstructionSize;
    }
    return page;
}

} // namespace kwitomat
