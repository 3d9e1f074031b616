// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/data/settings.h"

namespace kwitomat {

// Looks settings up in a map of stored values and lays changes over a copy of it, so the original
// stays as it was and a changed key wins over the old value.
Settings Settings::mergedWith(const QVariantMap& changes) const {
    QVariantMap merged = m_values;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        merged.insert(it.key(), it.value());
    }
    return merged;
}

QString Settings::text(const QString& key, const QString& fallback) const {
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? fallback : it->toString();
}

bool Settings::flag(const QString& key, bool fallback) const {
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? fallback : it->toBool();
}

double Settings::real(const QString& key, double fallback) const {
    const auto it = m_values.constFind(key);
    // The fallback is for a missing key only: a stored text that is not a number converts to 0.
    return it == m_values.cend() ? fallback : it->toDouble();
}

} // namespace kwitomat
