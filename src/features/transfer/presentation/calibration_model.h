// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/notice_board.h"
#include "features/settings/domain/settings_notifier.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQmlIntegration>

namespace kwitomat {

// The five print calibration sliders of the form page: label, range and the stored value (or
// its default). The rows stay while the values change, so a slider being dragged keeps its
// place while every step is stored and published.
class CalibrationModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The form controller owns the calibration sliders.")

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        LabelRole,
        MinRole,
        MaxRole,
        ValueRole,
        // The value beside the slider: one decimal, a decimal point.
        ValueTextRole,
        // The shift as a distance on paper ("-0,42 mm"); empty for the size and the cell width,
        // which are not distances.
        MillimetresRole,
    };

    explicit CalibrationModel(QObject* parent = nullptr);

    void setSettings(SettingsNotifier* settings);
    // Where a failed reset is reported.
    void setNotices(NoticeBoard* notices) { m_notices.setBoard(notices); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Stores one value, kept within the slider's range; a failed write leaves the slider where
    // the store is.
    Q_INVOKABLE void setValue(int row, double value);
    // Stores the five defaults at once; a failed write is reported and changes nothing.
    Q_INVOKABLE void resetToDefaults();

    static QString formatValue(double value);
    // Template units (x and y shifts) and points (offset) in millimetres, two decimals.
    static QString formatMillimetres(const QString& key, double value);

private:
    void valuesChanged();

    QPointer<SettingsNotifier> m_settings;
    QMetaObject::Connection m_settingsConnection;
    NoticeTarget m_notices;
};

} // namespace kwitomat
