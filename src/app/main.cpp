#include "cli/cli.h"

#include <QCoreApplication>

#if defined(KWITOMAT_HAS_UI)
#include "app/capture.h"
#include "ui/theme/app_fonts.h"
#include "ui/app_container.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KwitomatPlugin)

namespace {

int runWindow(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kwitomat"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kwitomat"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kwitomat"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Kwitomat/icons/kwitomat.svg")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    kwitomat::AppFonts::registerBundledFonts();

    // Declared before the engine so the holders outlive every QML object that uses them.
    kwitomat::AppContainer container;
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    container.attachTo(engine);
    kwitomat::capture::prepare(container);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Kwitomat/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    kwitomat::capture::start(engine);
    return QGuiApplication::exec();
}

} // namespace
#endif

int main(int argc, char* argv[]) {
    if (kwitomat::cli::isCommand(argc, argv)) {
        QCoreApplication app(argc, argv);
        return kwitomat::cli::run(app.arguments());
    }
#if defined(KWITOMAT_HAS_UI)
    return runWindow(argc, argv);
#else
    return kwitomat::cli::run({QStringLiteral("kwitomat"), QStringLiteral("--help")});
#endif
}
