// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop_document_hand_off.h"

#include "core/utils/error.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// The viewer reads the file that was just written; the bytes and the name are for hand-offs
// that send the document elsewhere.
void DesktopDocumentHandOff::handOff(const QString& path, const QByteArray& /*bytes*/,
                                     const QString& /*fileName*/) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        throw Error(u"Nie można otworzyć pliku "_s + QDir::toNativeSeparators(path) +
                    u" w przeglądarce PDF"_s);
    }
}

} // namespace kwitomat
