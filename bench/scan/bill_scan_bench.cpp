// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from a bill's bytes to the texts of its QR codes, as `kwitomat odczytaj` spends it in
// the scanner: a one-page PDF bill (drawn with Qt PDF, then searched) and a 12-megapixel phone
// photo of a printed page (JPEG decoded, then searched). Both should stay well under a second.

#include "app/code_scanner.h"
#include "core/pdf/pdf_generator.h"
#include "support/full_form_job.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTransform>
#include <benchmark/benchmark.h>

namespace {

QByteArray billPdf() {
    return kwitomat::PdfGenerator().generate(kwitomat::fixtures::fullFormJob());
}

// The page photographed: 4000 × 3000 pixels, the page filling most of the frame, turned by a
// few degrees, softened and stored as a JPEG of quality 40, as a phone's quick shot.
QByteArray billPhoto() {
    const QByteArray pdf = billPdf();
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    const QImage page = document.render(0, QSize(2050, 2900));
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(120, 110, 100));
    {
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(2000, 1500);
        painter.rotate(93);
        painter.fillRect(QRect(-1025, -1450, 2050, 2900), Qt::white);
        painter.drawImage(QPoint(-1025, -1450), page);
    }
    // A soft focus: down and up again.
    photo = photo.scaled(2000, 1500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    photo.save(&out, "JPEG", 40);
    return jpeg;
}

void scan(benchmark::State& state, const QByteArray& bytes) {
    if (kwitomat::scanBill(bytes).codes.isEmpty()) {
        state.SkipWithError("no code found");
        return;
    }
    for (auto _ : state) {
        const kwitomat::CodeScan found = kwitomat::scanBill(bytes);
        benchmark::DoNotOptimize(found.codes.constData());
    }
    state.counters["input_kB"] = double(bytes.size()) / 1024.0;
}

void BM_ScanPdfBill(benchmark::State& state) {
    scan(state, billPdf());
}
BENCHMARK(BM_ScanPdfBill)->Unit(benchmark::kMillisecond);

void BM_ScanPhoto12Mpx(benchmark::State& state) {
    scan(state, billPhoto());
}
BENCHMARK(BM_ScanPhoto12Mpx)->Unit(benchmark::kMillisecond);

} // namespace
