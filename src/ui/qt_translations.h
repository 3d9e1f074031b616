// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace kwitomat {

// Qt's own Polish texts (standard dialog buttons, file dialogs, context menus) from the
// catalogues Qt installs (Debian: qt6-translations-l10n), whatever the desktop's language:
// the rest of the interface is Polish too. Returns false when no catalogue could be loaded,
// which leaves those texts in English and changes nothing else.
bool installQtTranslations(QCoreApplication& app);

} // namespace kwitomat
