// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/data/settings.h"
#include "features/settings/data/settings_keys.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

namespace kwitomat::settings {

// The range of one calibration value: what its slider offers. Values outside it put glyphs off
// the page or make them invisible, so every reader keeps a stored value inside it.
struct CalibrationRange {
    const QString& key;
    double (Settings::*read)() const;
    double fallback;
    double min;
    double max;

    [[nodiscard]] bool contains(double value) const { return value >= min && value <= max; }
};

// The five calibration values in slider order.
inline const std::array<CalibrationRange, 5>& calibrationRanges() {
    static const std::array<CalibrationRange, 5> ranges{{
        {kShiftX, &Settings::shiftX, kDefaultShiftX, -10, 10},
        {kShiftY, &Settings::shiftY, kDefaultShiftY, -10, 10},
        {kFontSize, &Settings::fontSize, kDefaultFontSize, 6, 20},
        {kOffsetY, &Settings::offsetY, kDefaultOffsetY, -10, 20},
        {kCellW, &Settings::cellW, kDefaultCellW, 1, 10},
    }};
    return ranges;
}

inline const CalibrationRange* findCalibrationRange(const QString& key) {
    const auto& ranges = calibrationRanges();
    const auto* it = std::find_if(ranges.begin(), ranges.end(),
                                  [&key](const CalibrationRange& r) { return r.key == key; });
    return it == ranges.end() ? nullptr : it;
}

// The value of a calibration key as the print uses it: the default when missing or not a
// finite number, otherwise kept within the slider's range.
inline double calibrationValue(const Settings& stored, const CalibrationRange& range) {
    const double value = (stored.*range.read)();
    return std::isfinite(value) ? std::clamp(value, range.min, range.max) : range.fallback;
}

} // namespace kwitomat::settings
