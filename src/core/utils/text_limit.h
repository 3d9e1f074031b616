// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace kwitomat {

// The longest text a field of the form, the payer's data or a payee may hold, in UTF-16 code
// units. A row of the form has 27 cells; far beyond that the print is unreadable anyway, and
// a text of thousands of characters makes every keystroke, store write and rendering slow.
inline constexpr qsizetype kMaxTextLength = 200;

// The message for a field whose text is too long; empty when it fits.
inline QString textLengthMessage(const QString& label, const QString& text) {
    if (text.size() <= kMaxTextLength) {
        return {};
    }
    return QStringLiteral("Pole „%1” jest za długie (najwyżej %2 znaków)")
        .arg(label)
        .arg(kMaxTextLength);
}

// The messages of the labelled texts that are too long, in the order given.
inline QStringList textLengthMessages(std::initializer_list<std::pair<QString, QString>> texts) {
    QStringList messages;
    for (const auto& [label, text] : texts) {
        if (QString message = textLengthMessage(label, text); !message.isEmpty()) {
            messages << std::move(message);
        }
    }
    return messages;
}

} // namespace kwitomat
