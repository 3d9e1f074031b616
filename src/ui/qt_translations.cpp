// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// The two labels of Qt Quick's own file dialog that Qt's Polish catalogues of this version
// leave in English.
class QuickFileDialogPolish : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "FileDialog") != 0 && qstrcmp(context, "FolderDialog") != 0) {
            return {};
        }
        if (qstrcmp(sourceText, "File name") == 0) {
            return u"Nazwa pliku"_s;
        }
        if (qstrcmp(sourceText, "Filter") == 0) {
            return u"Filtr"_s;
        }
        return {};
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace

bool installQtTranslations(QCoreApplication& app) {
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    // "qt_pl" pulls in qtbase_pl; the Qt Quick catalogue is a file of its own.
    for (const QString& catalogue : {u"qt"_s, u"qtdeclarative"_s}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(polish, catalogue, u"_"_s, dir) &&
            QCoreApplication::installTranslator(translator)) {
            loaded = true;
        } else {
            delete translator;
        }
    }
    QCoreApplication::installTranslator(new QuickFileDialogPolish(&app));
    return loaded;
}

} // namespace kwitomat
