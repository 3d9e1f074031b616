// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <memory>

namespace kwitomat {

struct PdfImageData;

// A PNG whose compressed pixel data goes into documents unchanged: the PNG predictors are the
// PDF Flate predictors, so the image is neither decoded nor compressed again per document.
// Palette, grey and RGB images without alpha and without interlacing are accepted.
class PdfImage {
public:
    // How far the pixel data is checked: `inflated` decompresses it all (a file from outside);
    // `builtIn` only reads the chunks, for the blank form compiled into the program, whose pixel
    // data a test checks once instead of every run paying for it.
    enum class PixelCheck { inflated, builtIn };

    // Throws Error when the bytes are not such a PNG or (checked) its pixel data is damaged.
    static PdfImage fromPng(const QByteArray& bytes, PixelCheck check = PixelCheck::inflated);

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    // The concatenated IDAT payload, exactly as it appears in the PNG.
    [[nodiscard]] QByteArray compressedData() const;

    // What the PDF writer embeds (core/pdf/pdf_image_data.h).
    [[nodiscard]] const PdfImageData& data() const { return *d; }
    [[nodiscard]] std::size_t embeddedSize() const;

    // Images read from the same bytes once are one image, which a document embeds once.
    [[nodiscard]] const void* identity() const { return d.get(); }

private:
    std::shared_ptr<const PdfImageData> d;
};

} // namespace kwitomat
