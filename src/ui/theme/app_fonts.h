// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QObject>
#include <QString>

namespace kwitomat {

// The interface typefaces (Poppins for titles, Inter for everything else) and the six text
// roles. Screens name a role; the sizes live here only.
class AppFonts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLarge CONSTANT)
    Q_PROPERTY(QFont labelSmall READ labelSmall CONSTANT)
    Q_PROPERTY(QString interFamily READ interFamily CONSTANT)
    Q_PROPERTY(QString poppinsFamily READ poppinsFamily CONSTANT)

public:
    using QObject::QObject;

    // Registers the bundled Inter and Poppins files from the resources. Safe to call more
    // than once; a file that does not load leaves the toolkit's default face in its place.
    static void registerBundledFonts();

    QFont titleLarge() const;
    QFont titleMedium() const;
    QFont bodyLarge() const;
    QFont bodyMedium() const;
    QFont labelLarge() const;
    QFont labelSmall() const;
    static QString interFamily();
    static QString poppinsFamily();

    // Custom text outside the six roles (buttons, badges).
    Q_INVOKABLE static QFont inter(int pixelSize, int weight = 400, double letterSpacing = 0.0);
    Q_INVOKABLE static QFont poppins(int pixelSize, int weight = 600, double letterSpacing = 0.0);
    // Name of the palette colour a role is drawn in ("textPrimary", "textMuted", …).
    Q_INVOKABLE static QString colorRole(const QString& role);
};

} // namespace kwitomat
