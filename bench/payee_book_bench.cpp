// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing a large payee book (a housing association's book of flats, an import of a
// whole spreadsheet). The time per payee must stay flat as the book grows: it grew with the
// book's size before (2.3 s for 8 000 payees, 44 s for 32 000; the JSON parser's callback
// searched the whole top-level object after every payee, and an import's save searched the
// book for every payee it put in).
#include "features/payees/data/payee_repository.h"
#include "typical_payee.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

void BM_LoadPayeeBook(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    {
        PayeeRepository writer([&dir] { return dir.path(); });
        QFile file(writer.filePath());
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the book");
            return;
        }
        QByteArray json = "{";
        for (int i = 0; i < count; ++i) {
            json += (i > 0 ? "," : "") +
                    u"\"odbiorca %1\":{\"odbiorca\":\"Firma %1 sp. z o.o.\",\"odbiorcaCd\":\"ul. "
                    u"Polna 1\",\"konto\":\"61109010140000071219812874\",\"kwota\":\"1250,00\","
                    u"\"tytul\":\"Faktura %1\",\"tytulCd\":\"\"}"_s.arg(i)
                        .toUtf8();
        }
        file.write(json + "}");
    }
    for (auto _ : state) {
        PayeeRepository repo([&dir] { return dir.path(); });
        benchmark::DoNotOptimize(repo.loadAll().size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadPayeeBook)->Arg(8000)->Arg(32000)->Arg(60000)->Unit(benchmark::kMillisecond);

// An import of `count` new payees into an empty book: one saveAll, one write.
void BM_ImportPayees(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    QList<PayeeModel> payees;
    payees.reserve(count);
    for (int i = 0; i < count; ++i) {
        payees.append(bench::typicalPayee(i));
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        PayeeRepository repo([&dir] { return dir.path(); });
        state.ResumeTiming();
        repo.saveAll(payees);
        benchmark::DoNotOptimize(repo.loadAll().size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ImportPayees)->Arg(8000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
