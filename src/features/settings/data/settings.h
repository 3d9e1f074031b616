// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/data/settings_keys.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace kwitomat {

// The published settings: one property per key of the key table, named as the key is stored
// (QML reads SettingsState.state.wplata_gotowkowa), each giving the stored value or the key's
// default. The values are kept as they were passed: the holder publishes what it merged, and
// the store writes each key with its own kind.
class Settings {
    Q_GADGET
    Q_PROPERTY(QString nazwa READ nazwa CONSTANT)
    Q_PROPERTY(QString adres READ adres CONSTANT)
    Q_PROPERTY(QString konto_zleceniodawcy READ kontoZleceniodawcy CONSTANT)
    Q_PROPERTY(bool wplata_gotowkowa READ wplataGotowkowa CONSTANT)
    Q_PROPERTY(QString theme_mode READ themeMode CONSTANT)
    Q_PROPERTY(double shift_x READ shiftX CONSTANT)
    Q_PROPERTY(double shift_y READ shiftY CONSTANT)
    Q_PROPERTY(double font_size READ fontSize CONSTANT)
    Q_PROPERTY(double offset_y READ offsetY CONSTANT)
    Q_PROPERTY(double cell_w READ cellW CONSTANT)
    Q_PROPERTY(bool kod_qr READ kodQr CONSTANT)
    Q_PROPERTY(QString drukarka READ drukarka CONSTANT)
    Q_PROPERTY(bool tylko_tekst READ tylkoTekst CONSTANT)

public:
    Settings() = default;
    // The stored form converts where it enters: a row set of the store, a job file's
    // "settings" object, a map of changes.
    Settings(QVariantMap stored) : m_values(std::move(stored)) {}
    Settings(std::initializer_list<std::pair<QString, QVariant>> stored) : m_values(stored) {}

    [[nodiscard]] QString nazwa() const { return text(settings::kNazwa); }
    [[nodiscard]] QString adres() const { return text(settings::kAdres); }
    [[nodiscard]] QString kontoZleceniodawcy() const { return text(settings::kKontoZleceniodawcy); }
    [[nodiscard]] bool wplataGotowkowa() const {
        return flag(settings::kWplataGotowkowa, settings::kDefaultWplataGotowkowa);
    }
    [[nodiscard]] QString themeMode() const {
        return text(settings::kThemeMode, settings::kDefaultThemeMode);
    }
    [[nodiscard]] double shiftX() const {
        return real(settings::kShiftX, settings::kDefaultShiftX);
    }
    [[nodiscard]] double shiftY() const {
        return real(settings::kShiftY, settings::kDefaultShiftY);
    }
    [[nodiscard]] double fontSize() const {
        return real(settings::kFontSize, settings::kDefaultFontSize);
    }
    [[nodiscard]] double offsetY() const {
        return real(settings::kOffsetY, settings::kDefaultOffsetY);
    }
    [[nodiscard]] double cellW() const { return real(settings::kCellW, settings::kDefaultCellW); }
    [[nodiscard]] bool kodQr() const { return flag(settings::kKodQr, settings::kDefaultKodQr); }
    [[nodiscard]] QString drukarka() const { return text(settings::kDrukarka); }
    [[nodiscard]] bool tylkoTekst() const {
        return flag(settings::kTylkoTekst, settings::kDefaultTylkoTekst);
    }

    // True before the first load and after a reset: every property shows its default.
    Q_INVOKABLE [[nodiscard]] bool isEmpty() const { return m_values.isEmpty(); }
    // These settings with the changes laid over them.
    [[nodiscard]] Settings mergedWith(const QVariantMap& changes) const;
    // The keys and values as passed, for the store and the job file.
    [[nodiscard]] const QVariantMap& toMap() const { return m_values; }

    friend bool operator==(const Settings& a, const Settings& b) {
        return a.m_values == b.m_values;
    }
    friend bool operator!=(const Settings& a, const Settings& b) { return !(a == b); }

private:
    [[nodiscard]] QString text(const QString& key, const QString& fallback = {}) const;
    [[nodiscard]] bool flag(const QString& key, bool fallback) const;
    [[nodiscard]] double real(const QString& key, double fallback) const;

    QVariantMap m_values;
};

} // namespace kwitomat

Q_DECLARE_METATYPE(kwitomat::Settings)
