// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme/app_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QResource>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

struct Registry {
    bool done = false;
    QString inter;
    // The Poppins files name each weight as a family of its own ("Poppins SemiBold").
    QHash<int, QString> poppinsByWeight;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Registered by its name, a font in the resources is copied whole into memory, once for the
// font database and again for every face FreeType opens of it (about 4 MB of the window's
// resident memory for these seven).
// Registered as the resource's own bytes, it is read where the program is mapped: the fonts are
// far from the compression the resource compiler asks for, so they are stored as they are.
QString firstFamily(const QString& resource) {
    const QResource file(resource);
    const QByteArray data =
        file.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                      qsizetype(file.size()))
            : file.uncompressedData();
    const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
    const QStringList families =
        id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
    return families.value(0);
}

QFont make(const QString& family, int pixelSize, int weight, double letterSpacing) {
    QFont font;
    if (!family.isEmpty()) {
        font.setFamilies({family});
    }
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Set, not left to the default: the Material style upper-cases button captions unless a
    // font says otherwise, and every caption is shown as written.
    font.setCapitalization(QFont::MixedCase);
    if (letterSpacing != 0.0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

} // namespace

void AppFonts::registerBundledFonts() {
    Registry& r = registry();
    if (r.done) {
        return;
    }
    r.done = true;
    for (const char* file :
         {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-SemiBold.otf", "Inter-Bold.otf"}) {
        const QString family = firstFamily(u":/Kwitomat/fonts/"_s + QLatin1String(file));
        if (r.inter.isEmpty()) {
            r.inter = family;
        }
    }
    const std::pair<int, const char*> poppins[] = {
        {500, "Poppins-Medium.woff"}, {600, "Poppins-SemiBold.woff"}, {700, "Poppins-Bold.woff"}};
    for (const auto& [weight, file] : poppins) {
        const QString family = firstFamily(u":/Kwitomat/fonts/"_s + QLatin1String(file));
        if (!family.isEmpty()) {
            r.poppinsByWeight.insert(weight, family);
        }
    }
}

QString AppFonts::interFamily() {
    return registry().inter;
}

QString AppFonts::poppinsFamily() {
    return registry().poppinsByWeight.value(600);
}

QFont AppFonts::inter(int pixelSize, int weight, double letterSpacing) {
    return make(interFamily(), pixelSize, weight, letterSpacing);
}

QFont AppFonts::poppins(int pixelSize, int weight, double letterSpacing) {
    const auto& byWeight = registry().poppinsByWeight;
    QString family = byWeight.value(weight);
    if (family.isEmpty()) {
        family = byWeight.value(600);
    }
    return make(family, pixelSize, weight, letterSpacing);
}

QFont AppFonts::titleLarge() const {
    return poppins(15, 600, -0.2);
}
QFont AppFonts::titleMedium() const {
    return inter(13, 500);
}
QFont AppFonts::bodyLarge() const {
    return inter(13, 400);
}
QFont AppFonts::bodyMedium() const {
    return inter(12, 400);
}
QFont AppFonts::labelLarge() const {
    return inter(12, 600);
}
QFont AppFonts::labelSmall() const {
    return inter(11, 400);
}

QString AppFonts::colorRole(const QString& role) {
    if (role == u"bodyMedium") {
        return QStringLiteral("textSecondary");
    }
    if (role == u"labelSmall") {
        return QStringLiteral("textMuted");
    }
    return QStringLiteral("textPrimary");
}

} // namespace kwitomat
