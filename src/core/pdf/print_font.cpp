// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/print_font.h"

#include "core/pdf/pdf_generator.h"
#include "core/utils/error.h"

#include <QSet>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

PdfFont loadPrintFont() {
    for (const QString& path : PdfGenerator::defaultSources().fonts) {
        const std::optional<QByteArray> bytes = PdfGenerator::readFile(path);
        if (!bytes) {
            continue;
        }
        try {
            return PdfFont::fromTrueType(*bytes);
        } catch (const Error&) {
        }
    }
    throw Error(u"Nie można wczytać czcionki do wydruku."_s);
}

// A character the reader can see in a message: a space, a control or an invisible format
// character is named by its code.
QString shown(char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    const QChar::Category category = QChar::category(c);
    const bool invisible = category == QChar::Other_Control || category == QChar::Other_Format ||
                           category == QChar::Other_NotAssigned ||
                           category == QChar::Other_PrivateUse ||
                           category == QChar::Other_Surrogate;
    if (invisible) {
        return u"U+"_s + QString::number(uint(c), 16).rightJustified(4, u'0').toUpper();
    }
    return u"„"_s + text + u"”"_s;
}

} // namespace

const PdfFont& printFont() {
    // Initialised once, on whichever thread asks first; a failed read is tried again next time.
    static const PdfFont font = loadPrintFont();
    return font;
}

QString charactersMissingFromPrintFont(const QString& text) {
    QString missing;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4()) {
        if (seen.contains(c)) {
            continue;
        }
        seen.insert(c);
        // Whitespace prints as an empty cell whether the font has it or not.
        if (!QChar::isSpace(c) && (c > 0xFFFF || !printFont().hasGlyph(c))) {
            missing.append(QString::fromUcs4(&c, 1));
        }
    }
    return missing;
}

QString missingGlyphsMessage(const QString& label, const QString& text) {
    const QString missing = charactersMissingFromPrintFont(text);
    if (missing.isEmpty()) {
        return {};
    }
    QStringList names;
    for (const char32_t c : missing.toUcs4()) {
        names << shown(c);
    }
    return u"%1: tych znaków nie da się wydrukować (brak ich w czcionce wydruku): %2"_s.arg(
        label, names.join(u", "_s));
}

} // namespace kwitomat
