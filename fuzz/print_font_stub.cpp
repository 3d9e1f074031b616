// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The fuzz targets exercise the readers and the form's rules, not the print font: they link no
// font resources and no HarfBuzz, so here every character counts as printable. The glyph check
// itself is tested against the real font in the suite.
#include "core/pdf/print_font.h"

namespace kwitomat {

QString charactersMissingFromPrintFont(const QString& /*text*/) {
    return {};
}

QString missingGlyphsMessage(const QString& /*label*/, const QString& /*text*/) {
    return {};
}

} // namespace kwitomat
