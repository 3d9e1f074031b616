// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the font subsetter needs from a parsed font; private to the PDF writer.

#include <QByteArray>
#include <array>
#include <cmath>
#include <hb.h>
#include <string>

namespace kwitomat {

struct PdfFontData {
    QByteArray bytes;
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    unsigned upem = 0;
    int ascender = 0;
    int descender = 0;
    int capHeight = 0;
    std::array<int, 4> bbox{};
    double italicAngle = 0;
    bool fixedPitch = false;
    std::string postScriptName;

    PdfFontData() = default;
    PdfFontData(const PdfFontData&) = delete;
    PdfFontData& operator=(const PdfFontData&) = delete;
    PdfFontData(PdfFontData&&) = delete;
    PdfFontData& operator=(PdfFontData&&) = delete;
    ~PdfFontData() {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }

    // Scales font units to the thousandths of an em that PDF font dictionaries use.
    [[nodiscard]] long long toPdfUnits(double fontUnits) const {
        return std::lround(fontUnits * 1000.0 / upem);
    }
};

} // namespace kwitomat
