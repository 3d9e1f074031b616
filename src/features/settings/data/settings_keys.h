// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/print_job.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kwitomat::settings {

// Storage keys of the preferences store.
inline const QString kNazwa = QStringLiteral("nazwa");
inline const QString kAdres = QStringLiteral("adres");
inline const QString kKontoZleceniodawcy = QStringLiteral("konto_zleceniodawcy");
inline const QString kWplataGotowkowa = QStringLiteral("wplata_gotowkowa");
inline const QString kThemeMode = QStringLiteral("theme_mode");
inline const QString kShiftX = QStringLiteral("shift_x");
inline const QString kShiftY = QStringLiteral("shift_y");
inline const QString kFontSize = QStringLiteral("font_size");
inline const QString kOffsetY = QStringLiteral("offset_y");
inline const QString kCellW = QStringLiteral("cell_w");
// Added after the first ten: the payment QR code on printed pages ("Kod QR na wydruku").
inline const QString kKodQr = QStringLiteral("kod_qr");
// The preview's print options: the printer last chosen, and text-only pages for pre-printed
// blanks ("Tylko tekst — na gotowym blankiecie").
inline const QString kDrukarka = QStringLiteral("drukarka");
inline const QString kTylkoTekst = QStringLiteral("tylko_tekst");
inline const QString kHistoria = QStringLiteral("historia");

// Defaults for a key missing from the map; the calibration's are the print's neutral values.
inline constexpr double kDefaultShiftX = neutral_calibration::kShiftX;
inline constexpr double kDefaultShiftY = neutral_calibration::kShiftY;
inline constexpr double kDefaultFontSize = neutral_calibration::kFontSize;
inline constexpr double kDefaultOffsetY = neutral_calibration::kOffsetY;
inline constexpr double kDefaultCellW = neutral_calibration::kCellW;
inline const QString kDefaultThemeMode = QStringLiteral("dark");
inline constexpr bool kDefaultWplataGotowkowa = true;
inline constexpr bool kDefaultKodQr = true;
inline constexpr bool kDefaultTylkoTekst = false;

// The kind a key's value is stored with; a stored value of another kind fails the load.
enum class Kind { Text, Flag, Real };

struct SettingKey {
    QString key;
    Kind kind;
    QVariant defaultValue;
};

// The settings keys in their fixed order, with kinds and defaults: the ten of the first
// version, then the later additions.
inline const QList<SettingKey>& keyTable() {
    static const QList<SettingKey> table{
        {kNazwa, Kind::Text, QString()},
        {kAdres, Kind::Text, QString()},
        {kKontoZleceniodawcy, Kind::Text, QString()},
        {kWplataGotowkowa, Kind::Flag, kDefaultWplataGotowkowa},
        {kThemeMode, Kind::Text, kDefaultThemeMode},
        {kShiftX, Kind::Real, kDefaultShiftX},
        {kShiftY, Kind::Real, kDefaultShiftY},
        {kFontSize, Kind::Real, kDefaultFontSize},
        {kOffsetY, Kind::Real, kDefaultOffsetY},
        {kCellW, Kind::Real, kDefaultCellW},
        {kKodQr, Kind::Flag, kDefaultKodQr},
        {kDrukarka, Kind::Text, QString()},
        {kTylkoTekst, Kind::Flag, kDefaultTylkoTekst},
    };
    return table;
}

inline const SettingKey* findKey(const QString& key) {
    for (const SettingKey& item : keyTable()) {
        if (item.key == key) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace kwitomat::settings
