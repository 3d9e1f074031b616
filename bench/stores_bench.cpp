// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Settings store costs on the UI thread: a calibration slider step and the first load at start.
#include "features/payees/data/payee_repository.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "typical_payee.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace kwitomat;

namespace {

HistoryEntry typicalEntry(int i) {
    return HistoryEntry{{{u"data"_s, u"2026-12-15 10:%1"_s.arg(i % 60, 2, 10, QChar(u'0'))},
                         {u"odbiorca"_s, u"Spółdzielnia Mieszkaniowa „Zorza” nr %1"_s.arg(i)},
                         {u"odbiorcaCd"_s, u"ul. Długa 12/4, 00-950 Warszawa"_s},
                         {u"konto"_s, u"61109010140000071219812874"_s},
                         {u"konto_suffix"_s, u"2874"_s},
                         {u"waluta"_s, u"PLN"_s},
                         {u"kwota"_s, u"%1,00"_s.arg(100 + i)},
                         {u"tytul1"_s, u"Opłata za lokal 12 — grudzień"_s},
                         {u"tytul2"_s, u"Jan Kowalski"_s},
                         {u"odcinek"_s, u"oba"_s}}};
}

// A store with all ten keys, a full history and a payee book of fifty entries.
struct FullStore {
    FullStore() {
        SettingsRepository repo(db());
        repo.save({{u"nazwa"_s, u"Jan Kowalski"_s}, {u"theme_mode"_s, u"office"_s}});
        for (int i = 0; i < SettingsRepository::kHistoryCap; ++i) {
            repo.addHistoryEntry(typicalEntry(i));
        }
        PayeeRepository payees([this] { return documents(); });
        for (int i = 0; i < 50; ++i) {
            payees.save(bench::typicalPayee(i));
        }
    }
    QString db() const { return dir.path() + u"/kwitomat.sqlite"_s; }
    QString documents() const { return dir.path(); }
    QTemporaryDir dir;
};

FullStore& fullStore() {
    static FullStore store;
    return store;
}

void BM_CalibrationSliderStep(benchmark::State& state) {
    SettingsRepository repo(fullStore().db());
    SettingsNotifier settings(repo);
    HistoryListNotifier history(settings, repo);
    settings.load();
    double value = 0;
    for (auto _ : state) {
        value = value > 5 ? -5 : value + 0.1;
        settings.update({{u"shift_x"_s, value}});
        benchmark::DoNotOptimize(history.entries().size());
    }
    if (history.entries().size() != SettingsRepository::kHistoryCap) {
        state.SkipWithError("history not loaded");
    }
}
BENCHMARK(BM_CalibrationSliderStep)->Unit(benchmark::kMicrosecond);

// Decoding the whole stored history, as after every new entry.
void BM_DecodeFullHistory(benchmark::State& state) {
    SettingsRepository repo(fullStore().db());
    repo.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(repo.getHistory().size());
    }
}
BENCHMARK(BM_DecodeFullHistory)->Unit(benchmark::kMicrosecond);

// Start-up: open the file, load the ten keys, decode the history for the form page, read the
// payee book.
void BM_FirstLoadOfAFullStore(benchmark::State& state) {
    for (auto _ : state) {
        SettingsRepository repo(fullStore().db());
        SettingsNotifier settings(repo);
        HistoryListNotifier history(settings, repo);
        settings.load();
        benchmark::DoNotOptimize(history.entries().size());
        PayeeRepository payees([] { return fullStore().documents(); });
        benchmark::DoNotOptimize(payees.loadAll().size());
    }
}
BENCHMARK(BM_FirstLoadOfAFullStore)->Unit(benchmark::kMillisecond);

} // namespace
