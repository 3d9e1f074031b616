// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <string>

namespace kwitomat {

// A PNG read by PdfImage::fromPng, as the PDF writer embeds it.
struct PdfImageData {
    int width = 0;
    int height = 0;
    int bitsPerComponent = 8;
    int colors = 1; // components per pixel in the PNG data: 1 for palette and grey, 3 for RGB
    bool indexed = false;
    std::string palette; // RGB triplets of an indexed image
    QByteArray idat;     // the concatenated IDAT payload: the image stream's data, unchanged
};

} // namespace kwitomat
