#pragma once

// The window's QML modules are static libraries linked into each program that shows it; the
// engine finds their plugins only once they are imported here. Include this once, in the file
// with the program's main().

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KwitomatPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_TransferPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_Transfer_PagePicturePlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_PayeesPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Kwitomat_AppPlugin)
