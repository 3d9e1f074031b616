// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/pdf_font.h"

#include <QString>

namespace kwitomat {

// The font documents are printed in (the first readable of PdfGenerator::defaultSources()),
// read on first use and kept. Throws Error when none can be read.
const PdfFont& printFont();

// The characters of the text the print font has no glyph for, each once, in the order they
// first occur: the writer would leave their cells empty. Whitespace is never among them (its
// cell is meant to stay empty). A character outside the Basic
// Multilingual Plane (an emoji) is always among them, since the writer draws UTF-16 units.
QString charactersMissingFromPrintFont(const QString& text);

// The message for a printed text with such characters, naming them; empty when there are none.
// "label" names the field as the form does ("Odbiorca (linia 1)").
QString missingGlyphsMessage(const QString& label, const QString& text);

} // namespace kwitomat
