// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/app_fonts.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Timers and animations need an event loop; QStandardPaths' test mode keeps the real home
// out of reach.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
