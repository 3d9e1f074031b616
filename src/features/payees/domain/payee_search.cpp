// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/domain/payee_search.h"

#include "core/utils/iban_validator.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>

namespace kwitomat::payee_search {

bool aliasLess(const QString& a, const QString& b) {
    // Compared unit by unit on purpose: QString's own ordering is not documented to be code
    // units, and a surrogate pair must sort below U+E000..U+FFFF as its units do.
    const QStringView va(a);
    const QStringView vb(b);
    return std::lexicographical_compare(va.utf16(), va.utf16() + va.size(), vb.utf16(),
                                        vb.utf16() + vb.size());
}

QList<PayeeModel> sortedByAlias(QList<PayeeModel> book) {
    std::stable_sort(book.begin(), book.end(), [](const PayeeModel& x, const PayeeModel& y) {
        return aliasLess(x.alias, y.alias);
    });
    return book;
}

QString fold(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            continue;
        default:
            break;
        }
        // The stroke of ł is part of the letter, so no decomposition removes it.
        if (c == u'ł') {
            out.append(u'l');
        } else if (c == u'Ł') {
            out.append(u'L');
        } else {
            out.append(c);
        }
    }
    return out.toCaseFolded();
}

bool matches(const PayeeModel& payee, const QString& query) {
    const QStringList words = fold(query).simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return true;
    }
    const std::array<QString, 4> fields{fold(payee.alias), fold(payee.odbiorca),
                                        fold(payee.odbiorcaCd),
                                        fold(IbanValidator::withoutWhitespace(payee.konto))};
    return std::all_of(words.cbegin(), words.cend(), [&fields](const QString& word) {
        return std::any_of(fields.cbegin(), fields.cend(),
                           [&word](const QString& field) { return field.contains(word); });
    });
}

QString initialOf(const QString& alias) {
    if (alias.isEmpty()) {
        return {};
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, alias);
    const qsizetype end = graphemes.toNextBoundary();
    return alias.left(end > 0 ? end : 1);
}

} // namespace kwitomat::payee_search
