// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's QML modules that are static libraries linked into each program that shows it;
// the engine finds their plugins only once they are imported here. Include this once, in the
// file with the program's main(). The page picture's module is not among them: it is a plugin
// of its own, loaded when the preview first needs it.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KwitomatPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_TransferPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_PayeesPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_AppPlugin)
