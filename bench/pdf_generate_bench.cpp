// Time to turn a full two-stub form into PDF bytes: warm (font and form image already loaded,
// the usual case) and cold (the first document of a run, which also reads and checks them).

#include "core/pdf/pdf_generator.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

kwitomat::PrintJob fullForm() {
    kwitomat::PrintJob job;
    job.odcinek = u"oba"_s;
    job.odbiorca = u"PRZEDSIĘBIORSTWO USŁUG ŁÓDŹ"_s;
    job.odbiorcaCd = u"UL. ŻÓŁTA 15/17 90-001 ŁÓDŹ"_s;
    job.konto = u"61109010140000071219812874"_s;
    job.waluta = u"PLN"_s;
    job.kwota = u"2000,00"_s;
    job.kwotaSlownie = u"dwa tysiące złotych 00/100"_s;
    job.nazwa = u"ZOFIA GRZEGORZEWSKA-ŻÓŁKIEW"_s;
    job.adres = u"UL. DŁUGOŚĆ 12, 00-950 ŁÓDŹ"_s;
    job.tytul1 = u"FAKTURA VAT NR 2024/12/0457"_s;
    job.tytul2 = u"CZYNSZ ZA GRUDZIEŃ, LOKAL 7"_s;
    job.wplataGotowkowa = true;
    return job;
}

void BM_GenerateWarm(benchmark::State& state) {
    const kwitomat::PrintJob job = fullForm();
    kwitomat::PdfGenerator::clearCache();
    benchmark::DoNotOptimize(kwitomat::PdfGenerator::generate(job));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = kwitomat::PdfGenerator::generate(job);
        bytes = std::size_t(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_GenerateWarm)->Unit(benchmark::kMillisecond);

void BM_GenerateCold(benchmark::State& state) {
    const kwitomat::PrintJob job = fullForm();
    for (auto _ : state) {
        kwitomat::PdfGenerator::clearCache();
        const QByteArray pdf = kwitomat::PdfGenerator::generate(job);
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(BM_GenerateCold)->Unit(benchmark::kMillisecond);

} // namespace
