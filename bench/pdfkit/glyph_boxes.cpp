// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints where `kwitomat render` puts each character of a transfer, as a JSON array of
// {"c", "x", "y", "size"} (top-left corner in points from the page's top-left corner), so that
// bench/versus-pdfkit draws the very same glyphs with another PDF writer.
// Usage: kwitomat_glyph_boxes < transfer.json
#include "cli/render_input.h"
#include "core/pdf/print_layout.h"
#include "core/utils/error.h"
#include "features/transfer/domain/print_values.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main() {
    using namespace kwitomat;
    const std::string bytes{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    try {
        const cli::RenderInput input = cli::readRenderInput(bytes);
        const TransferFormState form(input.form);
        const PrintJob job = buildPrintJob(form, input.settings);
        const char* separator = "";
        std::printf("[");
        for (const GlyphBox& box : layoutPage(job)) {
            const QString character(QChar(box.character));
            QString escaped = character;
            if (character == u"\"" || character == u"\\") {
                escaped.prepend(u'\\');
            }
            std::printf("%s\n{\"c\":\"%s\",\"x\":%.4f,\"y\":%.4f,\"size\":%.4f}", separator,
                        escaped.toUtf8().constData(), box.left, box.top, box.size);
            separator = ",";
        }
        std::printf("\n]\n");
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
        return 2;
    }
    return 0;
}
