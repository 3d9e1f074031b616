// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// From "Podgląd" to the page picture on screen, in the application's own window: a filled-in
// transfer, then per iteration the preview opened (what the form's button does once its checks
// pass) until its page picture is drawn and a frame showing it has been swapped. Goal: under
// 100 ms in a release build. Needs a display: run it under xvfb-run.
//
// BM_PagePicture times the picture alone (PDF bytes made, then drawn by Qt PDF at the preview's
// size) for both print modes.

#include "core/pdf/pdf_generator.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/page_picture/page_picture.h"
#include "support/full_form_job.h"
#include "ui/app_container.h"
#include "ui/main_window.h"
#include "ui/qml_modules.h"
#include "ui/router/router.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the event loop until the condition holds; false after ten seconds.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void pagePicture(benchmark::State& state, bool textOnly) {
    kwitomat::PrintJob job = kwitomat::fixtures::fullFormJob();
    job.textOnly = textOnly;
    kwitomat::PdfGenerator generator;
    benchmark::DoNotOptimize(generator.generate(job)); // the font and form image are read once
    for (auto _ : state) {
        const QImage image = kwitomat::PagePicture::render(
            generator.generate(job), QSize(int(state.range(0)), int(state.range(1))));
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PagePicture(benchmark::State& state) {
    pagePicture(state, false);
}
BENCHMARK(BM_PagePicture)->Args({450, 637})->Unit(benchmark::kMillisecond);

void BM_PagePictureTextOnly(benchmark::State& state) {
    pagePicture(state, true);
}
BENCHMARK(BM_PagePictureTextOnly)->Args({450, 637})->Unit(benchmark::kMillisecond);

void BM_PodgladToPicture(benchmark::State& state) {
    QTemporaryDir home;
    const QString documents = home.filePath(u"Documents"_s);
    kwitomat::AppContainer container({
        .settingsDatabasePath = home.filePath(u"settings.sqlite"_s),
        .documentsDir = [documents] { return documents; },
        .titleBarBackend = [](QWindow*, bool) {},
        .documentHandOff = {},
        .printer = {},
    });
    container.settingsStateProvider()->update({{u"tylko_tekst"_s, state.range(0) != 0}});
    kwitomat::TransferNotifier& transfer = *container.transferFormProvider();
    transfer.updateOdbiorca(u"Spółdzielnia Mieszkaniowa Łąka"_s);
    transfer.updateKonto(u"61109010140000071219812874"_s);
    transfer.updateKwota(u"1600,32"_s);
    transfer.updateTytul1(u"Czynsz za marzec"_s);
    QQmlApplicationEngine engine;
    if (!kwitomat::loadMainWindow(container, engine)) {
        state.SkipWithError("the window could not be made");
        return;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    if (!waitFor([&swapped] { return swapped; })) {
        state.SkipWithError("no frame");
        return;
    }
    kwitomat::Router& router = *container.routerProvider();
    const auto picture = [window] { return window->findChild<kwitomat::PagePicture*>(); };

    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        router.push(u"/preview"_s);
        if (!waitFor([&] { return picture() != nullptr && picture()->isReady(); })) {
            state.SkipWithError("the picture was not drawn");
            return;
        }
        swapped = false;
        waitFor([&swapped] { return swapped; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        router.pop();
        if (!waitFor([&] { return picture() == nullptr; })) {
            state.SkipWithError("the preview did not close");
            return;
        }
    }
}
// 0: the page with the blank form, 1: text only.
BENCHMARK(BM_PodgladToPicture)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    // The print options list printers when the preview opens; the bench never asks the
    // machine's own print server.
    qputenv("CUPS_SERVER", "/nonexistent/kwitomat-bench-cups.sock");
    QGuiApplication app(argc, argv);
    kwitomat::prepareApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
