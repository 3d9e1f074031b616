// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window of Kwitomat. Users start it through `kwitomat` without a command (main.cpp), which
// replaces itself with this program, so the command line never loads Qt Quick.
#include "app/program_finder.h"
#include "app/startup_probe.h"
#include "ui/app_container.h"
#include "ui/main_window.h"
#include "ui/qml_modules.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    kwitomat::prepareApplication();
    // Declared before the engine so the holders outlive every QML object that uses them.
    kwitomat::AppContainer::Options options;
    // Installed, the scanner lies beside the window program; in a build tree too.
    options.scannerProgram =
        QString::fromStdString(kwitomat::findProgram(KWITOMAT_SCANNER_NAME, KWITOMAT_SCANNER_NAME));
    kwitomat::AppContainer container(std::move(options));
    QQmlApplicationEngine engine;
    // The QML modules loaded on first use: where they are installed, or linked to in the build
    // tree.
    engine.addImportPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/" KWITOMAT_QML_FROM_WINDOW));
    if (!kwitomat::loadMainWindow(container, engine)) {
        return 1;
    }
    kwitomat::startup_probe::startIfAsked(engine);
    return QGuiApplication::exec();
}
