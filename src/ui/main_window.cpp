// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include "ui/app_container.h"
#include "ui/qt_translations.h"
#include "ui/theme/app_fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

namespace kwitomat {

void prepareApplication() {
    // Qt Quick sizes its texture atlas to the screen: 2048 by 1024 pixels, 8 MB of the window's
    // memory, for this window. Its small pictures are its icons, which fill a fraction of 512
    // by 512; a full atlas is followed by another, and larger pictures have textures of their
    // own either way. Read when the first frame is prepared; a value given by the user stays.
    for (const char* side : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(side)) {
            qputenv(side, "512");
        }
    }
    QGuiApplication::setApplicationName(QStringLiteral("Kwitomat"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kwitomat"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kwitomat"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Kwitomat/icons/kwitomat.svg")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    AppFonts::registerBundledFonts();
    installQtTranslations(*QCoreApplication::instance());
}

bool loadMainWindow(AppContainer& container, QQmlApplicationEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    container.attachTo(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, QCoreApplication::instance(),
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Kwitomat/App/Main.qml")));
    return !engine.rootObjects().isEmpty();
}

} // namespace kwitomat
