// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// kwitomat_capture: the real application window over a throwaway home, seeded and photographed
// for scripts/screenshots. Built with the tests, never installed.
#include "capture/capture.h"
#include "core/utils/error.h"
#include "support/temporary_home.h"
#include "ui/app_container.h"
#include "ui/main_window.h"
#include "ui/qml_modules.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

// Turns the command line into a capture request and runs the application once to fulfil it. The
// order of the steps matters: the home is redirected before the container is built on it, the
// stores are seeded and routed before the window loads, and the capture is armed before the event
// loop starts, because the loop delivers the frame it waits for. The exit code is 2 for missing or
// surplus arguments, 1 when a step fails, and otherwise what the capture passes to the event loop.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Writes a picture of one screen of Kwitomat."_s);
    parser.addHelpOption();
    const QCommandLineOption home(u"home"_s, u"Throwaway home folder (required)."_s, u"DIR"_s);
    const QCommandLineOption seed(u"seed"_s, u"JSON with settings, history and a transfer."_s,
                                  u"FILE"_s);
    const QCommandLineOption route(u"route"_s, u"Screen to open (default /)."_s, u"PATH"_s, u"/"_s);
    const QCommandLineOption call(u"call"_s, u"Function of the screen to run first."_s, u"NAME"_s);
    const QCommandLineOption arg(u"arg"_s, u"Its argument, JSON."_s, u"JSON"_s);
    const QCommandLineOption open(u"open"_s, u"Popup, dialog or combo box to open first."_s,
                                  u"NAME"_s);
    parser.addOptions({home, seed, route, call, arg, open});
    parser.addPositionalArgument(u"OUT.png"_s, u"Where the picture goes."_s);
    // process() handles --help and unknown options itself by printing and ending the program, so
    // the code after it sees options that parsed.
    parser.process(app);
    if (!parser.isSet(home) || parser.positionalArguments().size() != 1) {
        std::fputs("usage: kwitomat_capture --home DIR [--seed FILE] [--route PATH] "
                   "[--call NAME [--arg JSON]] [--open NAME] OUT.png\n",
                   stderr);
        return 2;
    }

    // Everything the window stores goes into the given home, never into the user's.
    const QString dir = QDir(parser.value(home)).absolutePath();
    kwitomat::testing::useAsHome(dir);

    const kwitomat::capture::Request request{
        .seedFile = parser.value(seed),
        .route = parser.value(route),
        .call = parser.value(call),
        .callArgument = parser.value(arg),
        .open = parser.value(open),
        .output = QDir().absoluteFilePath(parser.positionalArguments().constFirst()),
    };
    kwitomat::prepareApplication();
    kwitomat::AppContainer container(kwitomat::AppContainer::Options{
        .settingsDatabasePath = dir + u"/.local/share/Kwitomat/kwitomat.sqlite"_s,
        .documentsDir = [dir] { return dir + u"/Documents"_s; },
    });
    // Declared after the container, so it is destroyed first and the QML objects it owns never
    // outlive the stores they use.
    QQmlApplicationEngine engine;
    try {
        kwitomat::capture::prepare(container, request);
    } catch (const kwitomat::Error& e) {
        std::fprintf(stderr, "kwitomat_capture: %s\n", qPrintable(e.text()));
        return 1;
    }
    // The page picture's plugin, which the preview loads, in the build tree.
    engine.addImportPath(QStringLiteral(KWITOMAT_QML_DIR));
    // Must come before start(), which takes the window from the engine's root objects.
    if (!kwitomat::loadMainWindow(container, engine)) {
        return 1;
    }
    kwitomat::capture::start(engine, request);
    return QGuiApplication::exec();
}
