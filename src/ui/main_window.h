// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QQmlApplicationEngine;

namespace kwitomat {

class AppContainer;

// What every program that shows Kwitomat's window does before it: names, icon, style, the
// bundled fonts and Qt's own Polish texts. Needs the QGuiApplication.
void prepareApplication();

// Makes the container the one the engine's singletons come from and loads the main window.
// The application quits with 1 when the window cannot be created; returns false then.
bool loadMainWindow(AppContainer& container, QQmlApplicationEngine& engine);

} // namespace kwitomat
