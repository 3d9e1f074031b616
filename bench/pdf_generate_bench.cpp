// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Time to turn a full two-stub form into PDF bytes: warm (font and form image already loaded,
// the usual case) and cold (the first document of a run, which also reads and checks them).

#include "core/pdf/pdf_generator.h"
#include "support/full_form_job.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

void BM_GenerateWarm(benchmark::State& state) {
    const kwitomat::PrintJob job = kwitomat::fixtures::fullFormJob();
    kwitomat::PdfGenerator generator;
    benchmark::DoNotOptimize(generator.generate(job));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = generator.generate(job);
        bytes = std::size_t(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
    // What the payment code under the stubs adds to the file: symbol, caption and its glyphs.
    kwitomat::PrintJob withoutCode = job;
    withoutCode.kodQr = false;
    state.counters["qr_bytes"] = double(bytes) - double(generator.generate(withoutCode).size());
}
BENCHMARK(BM_GenerateWarm)->Unit(benchmark::kMillisecond);

void BM_GenerateCold(benchmark::State& state) {
    const kwitomat::PrintJob job = kwitomat::fixtures::fullFormJob();
    for (auto _ : state) {
        kwitomat::PdfGenerator generator;
        const QByteArray pdf = generator.generate(job);
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(BM_GenerateCold)->Unit(benchmark::kMillisecond);

// A batch of full forms in one document (the 100 slips of a batch render): the image and the
// font are stored once, so the file grows by the text of each page. Reports the file size and
// what each page adds over the blank-form image, whose bytes every document carries.
void BM_GenerateBatch(benchmark::State& state) {
    const std::vector<kwitomat::PrintJob> jobs(std::size_t(state.range(0)),
                                               kwitomat::fixtures::fullFormJob());
    kwitomat::PdfGenerator generator;
    benchmark::DoNotOptimize(generator.generate(jobs.front()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = generator.generate(jobs);
        bytes = std::size_t(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    QFile form(kwitomat::PdfGenerator::defaultSources().templateImage);
    const double formBytes = form.open(QIODevice::ReadOnly) ? double(form.size()) : 0.0;
    state.counters["pdf_bytes"] = double(bytes);
    state.counters["form_image_bytes"] = formBytes;
    state.counters["bytes_a_page_over_form"] = (double(bytes) - formBytes) / double(jobs.size());
}
BENCHMARK(BM_GenerateBatch)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
