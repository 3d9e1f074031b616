#include "features/transfer/presentation/calibration_model.h"

#include "features/settings/data/calibration_range.h"

#include <algorithm>
#include <array>

namespace kwitomat {

namespace {

struct CalibrationSlider {
    const char16_t* label;
    const settings::CalibrationRange& range;
};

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
    disconnect(m_settingsConnection);
    m_settings = settings;
    if (settings != nullptr) {
        m_settingsConnection = connect(settings, &SettingsNotifier::stateChanged, this,
                                       &CalibrationModel::valuesChanged);
    }
    valuesChanged();
}

void CalibrationModel::valuesChanged() {
    emit dataChanged(index(0), index(rowCount() - 1), {ValueRole, ValueTextRole});
}

int CalibrationModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(calibrationSliders().size());
}

QVariant CalibrationModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const CalibrationSlider& slider = calibrationSliders().at(std::size_t(index.row()));
    const auto value = [&] {
        const QVariantMap map = !m_settings.isNull() ? m_settings->state() : QVariantMap();
        return settings::calibrationValue(map, slider.range);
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
    default:
        return {};
    }
}

QHash<int, QByteArray> CalibrationModel::roleNames() const {
    return {{KeyRole, "key"}, {LabelRole, "label"}, {MinRole, "min"},
            {MaxRole, "max"}, {ValueRole, "value"}, {ValueTextRole, "valueText"}};
}

void CalibrationModel::setValue(int row, double value) {
    if (m_settings.isNull() || row < 0 || row >= rowCount()) {
        return;
    }
    const CalibrationSlider& slider = calibrationSliders().at(std::size_t(row));
    try {
        m_settings->update(
            {{slider.range.key, std::clamp(value, slider.range.min, slider.range.max)}});
    } catch (const std::exception&) {
        // Not reported: the slider goes back to the stored value.
        valuesChanged();
    }
}

QString CalibrationModel::formatValue(double value) {
    return QString::number(value, 'f', 1);
}

} // namespace kwitomat
