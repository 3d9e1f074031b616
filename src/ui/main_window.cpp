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
