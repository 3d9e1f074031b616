// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/pdf/pdf_generator.h"

#include "core/pdf/payment_qr_layout.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/print_layout.h"
#include "core/pdf/test_page.h"
#include "core/utils/error.h"

#include <QFile>
#include <QtGlobal>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Turns print jobs into a PDF: each job is laid out, drawn on a page of its own in a PdfDocument,
// and the finished document is written to bytes. The font and the form image come through load(),
// which reads them under the mutex and returns them by value, so layout and writing run without
// the lock. The order of the font paths is their order of preference, since loadFont() stops at
// the first that parses.
PdfGenerator::Sources PdfGenerator::defaultSources() {
    Sources sources;
    sources.fonts = {u":/assets/fonts/courbd.ttf"_s, u":/assets/fonts/cour.ttf"_s};
#ifdef Q_OS_WIN
    sources.fonts << u"C:\\Windows\\Fonts\\courbd.ttf"_s << u"C:\\Windows\\Fonts\\cour.ttf"_s;
#endif
    sources.fonts << u":/assets/fonts/Roboto-Regular.ttf"_s;
    sources.templateImage = builtInForm();
    return sources;
}

std::optional<QByteArray> PdfGenerator::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading breaks off, so without this test part of a
    // file would pass for the whole.
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

PdfGenerator::PdfGenerator(Sources sources, FileReader read)
    : m_sources(std::move(sources)), m_read(std::move(read)) {}

// Called with the mutex held.
PdfFont PdfGenerator::loadFont() {
    if (m_font) {
        return *m_font;
    }
    for (const QString& path : m_sources.fonts) {
        const std::optional<QByteArray> bytes = m_read(path);
        if (!bytes) {
            continue;
        }
        // A damaged file is passed over like a missing one.
        try {
            // A throw comes before the assignment, so a damaged file leaves m_font empty and the
            // loop goes on to the next path.
            m_font = PdfFont::fromTrueType(*bytes);
            return *m_font;
        } catch (const Error&) {
        }
    }
    throw Error(u"Nie można wczytać czcionki do wydruku."_s);
}

// Called with the mutex held.
PdfImage PdfGenerator::loadTemplate() {
    if (m_image) {
        return *m_image;
    }
    const std::optional<QByteArray> bytes = m_read(m_sources.templateImage);
    if (!bytes) {
        throw Error(u"Nie można wczytać obrazu formularza: "_s + m_sources.templateImage);
    }
    // The built-in image cannot change after the build, and a test checks its pixel data.
    m_image = PdfImage::fromPng(*bytes, m_sources.templateImage == builtInForm()
                                            ? PdfImage::PixelCheck::builtIn
                                            : PdfImage::PixelCheck::inflated);
    return *m_image;
}

// One lock spans both loads, so threads that start together do not read the same file twice.
PdfGenerator::Loaded PdfGenerator::load(bool withForm) {
    const std::lock_guard lock(m_mutex);
    Loaded loaded{loadFont(), std::nullopt};
    // Text-only work does not touch the image, so a missing form file cannot make it fail.
    if (withForm) {
        loaded.form = loadTemplate();
    }
    return loaded;
}

QByteArray PdfGenerator::generate(const PrintJob& job) {
    return generate(std::vector<PrintJob>{job});
}

QByteArray PdfGenerator::generate(const std::vector<PrintJob>& jobs) {
    if (jobs.empty()) {
        throw Error(u"Brak przelewów do wydruku."_s);
    }
    // One job with the form is enough to need the image; text-only pages in the same document just
    // do not draw it.
    const bool anyForm = std::ranges::any_of(jobs, [](const PrintJob& j) { return !j.textOnly; });
    const Loaded loaded = load(anyForm);
    PdfDocument document(loaded.font);
    for (const PrintJob& job : jobs) {
        std::vector<GlyphBox> boxes = layoutPage(job);
        std::optional<PaymentQrBlock> qr;
        // The code is printed with the form, not onto a blank that has no room reserved for it.
        if (!job.textOnly) {
            qr = layoutPaymentQr(job);
        }
        if (qr) {
            // The caption joins the job's own text, so the page gets a single text item.
            boxes.insert(boxes.end(), qr->caption.begin(), qr->caption.end());
        }
        PdfPage& page = document.addPage();
        if (!job.textOnly) {
            // The form is loaded whenever a job reaches this line, as anyForm rests on the same
            // flag. It goes first because it covers the whole page and would hide what was painted
            // before it.
            page.drawImage(*loaded.form);
        }
        if (qr) {
            page.drawModules(std::move(qr->symbol));
        }
        page.drawGlyphs(std::move(boxes));
    }
    return document.write();
}

QByteArray PdfGenerator::generateTestPage(const PrintJob& calibration) {
    TestPage test = layoutTestPage(calibration);
    const Loaded loaded = load(!calibration.textOnly);
    PdfDocument document(loaded.font);
    PdfPage& page = document.addPage();
    // Empty for a text-only calibration, which leaves lines and text on a white page.
    if (loaded.form) {
        page.drawImage(*loaded.form);
    }
    for (const PageLine& line : test.lines) {
        page.drawLine(line.x1, line.y1, line.x2, line.y2, line.width);
    }
    page.drawGlyphs(std::move(test.glyphs));
    page.drawGlyphs(std::move(test.instructions));
    return document.write();
}

} // namespace kwitomat
