// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace kwitomat {

// Gives a saved document to the desktop (today: opens it in the default viewer; later perhaps
// direct printing). Behind an interface so tests record what would be opened instead.
class DocumentHandOff {
public:
    virtual ~DocumentHandOff() = default;

    // Returns when the desktop has taken the document; throws Error when it cannot.
    virtual void handOff(const QString& path, const QByteArray& bytes, const QString& fileName) = 0;
};

} // namespace kwitomat
