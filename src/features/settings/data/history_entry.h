// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace kwitomat {

// One generated document as recorded in the history: text pairs in the order they were written.
// Readers treat every key as optional.
struct HistoryEntry {
    QList<std::pair<QString, QString>> fields;

    [[nodiscard]] QString value(const QString& key, const QString& fallback = {}) const;
    [[nodiscard]] bool contains(const QString& key) const;
    // A later pair under an existing key replaces its value in place.
    void set(const QString& key, const QString& value);
    [[nodiscard]] QVariantMap toVariantMap() const;

    // A stored text that is a JSON object gives its members in order (values other than texts
    // as compact JSON, null as empty text); any other text is read as "data|odbiorca|konto|kwota".
    static HistoryEntry decode(const QString& stored);
    // Compact JSON object, members in order.
    [[nodiscard]] QString encode() const;

    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

} // namespace kwitomat
