// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

// The same page as `kwitomat render --no-qr`, written with pdfkit: the blank form image over
// the whole A4 page and one glyph of the print font at each place kwitomat_glyph_boxes lists.
// Usage: node render.js GLYPHS.json FORM.png FONT.ttf OUT.pdf
'use strict';
const fs = require('fs');
const PDFDocument = require('pdfkit');

const [glyphsPath, formPath, fontPath, outPath] = process.argv.slice(2);
const glyphs = JSON.parse(fs.readFileSync(glyphsPath, 'utf8'));
const doc = new PDFDocument({ size: 'A4', margin: 0 });
doc.pipe(fs.createWriteStream(outPath));
doc.image(formPath, 0, 0, { width: doc.page.width, height: doc.page.height });
doc.font(fontPath);
for (const g of glyphs) {
    doc.fontSize(g.size).text(g.c, g.x, g.y, { lineBreak: false });
}
doc.end();
