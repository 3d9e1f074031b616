// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QQmlApplicationEngine;

namespace kwitomat {
class AppContainer;
}

// The screenshot tool's part of the window: seeding the stores, opening a screen, calling a
// function of it and writing the picture. It lives here, beside the tests, and never in the
// program users run.
namespace kwitomat::capture {

struct Request {
    // Settings, history entries and a transfer laid into the (throwaway) stores first.
    QString seedFile;
    // The screen to open; "/" is the form.
    QString route = QStringLiteral("/");
    // A function of the open screen run before the picture (a sheet or a dialog), with
    // callArgument as its one argument (JSON; null when empty).
    QString call;
    QString callArgument;
    // The objectName of a popup, dialog or combo box of the screen to open before the picture.
    QString open;
    // The PNG to write.
    QString output;
};

// Seeds the stores and opens the route; throws kwitomat::Error.
void prepare(AppContainer& container, const Request& request);
// Waits for the first frame and the transitions, then writes the window's picture and quits.
void start(QQmlApplicationEngine& engine, const Request& request);

} // namespace kwitomat::capture
