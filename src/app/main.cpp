#include "cli/cli.h"

#include <QCoreApplication>

#if defined(KWITOMAT_HAS_UI)
#include "app/startup_probe.h"
#include "ui/app_container.h"
#include "ui/main_window.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KwitomatPlugin)

namespace {

int runWindow(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    kwitomat::prepareApplication();
    // Declared before the engine so the holders outlive every QML object that uses them.
    kwitomat::AppContainer container;
    QQmlApplicationEngine engine;
    if (!kwitomat::loadMainWindow(container, engine)) {
        return 1;
    }
    kwitomat::startup_probe::startIfAsked(engine);
    return QGuiApplication::exec();
}

} // namespace
#endif

int main(int argc, char* argv[]) {
    if (kwitomat::cli::isCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        return kwitomat::cli::run(QCoreApplication::arguments());
    }
#if defined(KWITOMAT_HAS_UI)
    return runWindow(argc, argv);
#else
    return kwitomat::cli::run({QStringLiteral("kwitomat"), QStringLiteral("--help")});
#endif
}
