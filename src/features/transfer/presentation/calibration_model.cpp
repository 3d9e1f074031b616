// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/calibration_model.h"

#include "core/pdf/form_geometry.h"
#include "core/pdf/page_geometry.h"
#include "features/settings/data/calibration_range.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Both members refer to data kept elsewhere: the label to a string literal, the range to an entry
// of settings::calibrationRanges(). Those entries must therefore live as long as the table does.
struct CalibrationSlider {
    const char16_t* label;
    const settings::CalibrationRange& range;
};

// The position in this table is the row number of the model, and labels are paired with ranges by
// index alone. Reordering the ranges in the settings without reordering the labels here would put
// a label on the wrong slider. The table is built on the first call and shared afterwards.
const std::array<CalibrationSlider, 5>& calibrationSliders() {
    const auto& r = settings::calibrationRanges();
    static const std::array<CalibrationSlider, 5> sliders{{
        {u"Przesunięcie X", r[0]},
        {u"Przesunięcie Y", r[1]},
        {u"Rozmiar fontu", r[2]},
        {u"Offset Y", r[3]},
        {u"Szer. komórki", r[4]},
    }};
    return sliders;
}

} // namespace

CalibrationModel::CalibrationModel(QObject* parent) : QAbstractListModel(parent) {}

void CalibrationModel::setSettings(SettingsNotifier* settings) {
    if (m_settings == settings) {
        return;
    }
    // Without this the previous holder would go on triggering valuesChanged() for a model that no
    // longer reads it. Before the first holder is set, the connection is empty and the call does
    // nothing.
    disconnect(m_settingsConnection);
    m_settings = settings;
    if (settings != nullptr) {
        m_settingsConnection = connect(settings, &SettingsNotifier::stateChanged, this,
                                       &CalibrationModel::valuesChanged);
    }
    // Needed for a null holder too, since data() then reads a default Settings{} and the values
    // shown may differ.
    valuesChanged();
}

// Covers rows 0 to 4 but names just the three roles computed from the store; key, label and limits
// are fixed. As the model is not reset, the view keeps its delegates.
void CalibrationModel::valuesChanged() {
    emit dataChanged(index(0), index(rowCount() - 1), {ValueRole, ValueTextRole, MillimetresRole});
}

int CalibrationModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(calibrationSliders().size());
}

QVariant CalibrationModel::data(const QModelIndex& index, int role) const {
    // Rejects an index of another model, one with a parent and a row outside the table, so the
    // at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const CalibrationSlider& slider = calibrationSliders().at(std::size_t(index.row()));
    // A lambda, so the settings are read for the value roles and not for key, label or limits.
    const auto value = [&] {
        return settings::calibrationValue(!m_settings.isNull() ? m_settings->state() : Settings{},
                                          slider.range);
    };
    switch (role) {
    case KeyRole:
        return slider.range.key;
    case LabelRole:
        return QString::fromUtf16(slider.label);
    case MinRole:
        return slider.range.min;
    case MaxRole:
        return slider.range.max;
    case ValueRole:
        return value();
    case ValueTextRole:
        return formatValue(value());
    case MillimetresRole:
        return formatMillimetres(slider.range.key, value());
    default:
        return {};
    }
}

QHash<int, QByteArray> CalibrationModel::roleNames() const {
    return {{KeyRole, "key"},
            {LabelRole, "label"},
            {MinRole, "min"},
            {MaxRole, "max"},
            {ValueRole, "value"},
            {ValueTextRole, "valueText"},
            {MillimetresRole, "millimetres"}};
}

void CalibrationModel::setValue(int row, double value) {
    if (m_settings.isNull() || row < 0 || row >= rowCount()) {
        return;
    }
    const CalibrationSlider& slider = calibrationSliders().at(std::size_t(row));
    try {
        // A value below the minimum is stored as the minimum, one above the maximum as the
        // maximum. Nothing is emitted here on success; the view hears of the change through the
        // stateChanged connection.
        m_settings->update(
            {{slider.range.key, std::clamp(value, slider.range.min, slider.range.max)}});
    } catch (const std::exception&) {
        // Not reported: the slider goes back to the stored value.
        valuesChanged();
    }
}

void CalibrationModel::resetToDefaults() {
    if (m_settings.isNull()) {
        return;
    }
    QVariantMap defaults;
    // The defaults are collected into one map first, so a single tryUpdate() carries them all
    // instead of one write per slider.
    for (const settings::CalibrationRange& range : settings::calibrationRanges()) {
        defaults.insert(range.key, range.fallback);
    }
    const QString error = m_settings->tryUpdate(defaults);
    if (!error.isEmpty()) {
        m_notices.postError(u"Błąd zapisu: "_s + error);
    }
}

QString CalibrationModel::formatValue(double value) {
    // QString::number ignores the locale, so 1.26 gives "1.3" with a point on a Polish system as
    // well.
    return QString::number(value, 'f', 1);
}

// The key decides the unit: the shifts are scaled from template units to points, the offset is in
// points already, and any other key gives an empty text.
QString CalibrationModel::formatMillimetres(const QString& key, double value) {
    double points = 0;
    if (key == settings::kShiftX || key == settings::kShiftY) {
        points = value * form::kTemplateUnit;
    } else if (key == settings::kOffsetY) {
        points = value;
    } else {
        return {};
    }
    // A hundredth of a millimetre is below what a printer resolves; a tenth is not.
    QString text = QString::number(points / page::kPointsPerMm, 'f', 2);
    // Compared after rounding and before the point becomes a comma: -0.004 mm is rounded to
    // "-0.00" and ends as "0,00 mm".
    if (text == u"-0.00") {
        text = u"0.00"_s; // a shift too small to print is no shift
    }
    // A length on paper is written the Polish way, like the amounts.
    text.replace(u'.', u',');
    return text + u" mm"_s;
}

} // namespace kwitomat
