// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/pdf/pdf_font.h"
#include "core/pdf/pdf_image.h"
#include "core/pdf/print_job.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace kwitomat {

// Turns print jobs into the bytes of a PDF, one page a job: the blank form with the job's values
// in its cells. The print font and the blank-form image are read on the first document and kept
// for the generator's life; a failed read keeps nothing, so the next document tries again.
// One generator may serve several threads at once.
class PdfGenerator {
public:
    // Where the print font (first readable TrueType file wins) and the form image come from.
    struct Sources {
        QStringList fonts;
        QString templateImage;
    };
    static Sources defaultSources();
    // The blank form compiled into the program (defaultSources().templateImage). Defined here:
    // the preview's page picture, a plugin without the core library, reads the same image.
    static const QString& builtInForm() {
        static const QString path = QStringLiteral(":/assets/images/blankiet.png");
        return path;
    }

    // The whole contents of a file, or nothing when it cannot be read.
    using FileReader = std::function<std::optional<QByteArray>(const QString& path)>;
    static std::optional<QByteArray> readFile(const QString& path);

    explicit PdfGenerator(Sources sources = defaultSources(), FileReader read = &readFile);

    // Throws Error when no print font can be read, or the form image is missing or damaged.
    // A text-only job gets every glyph where the full page has it, without the form image
    // (which it does not need) and without the payment code.
    QByteArray generate(const PrintJob& job);
    // One page a job, in order, in one document (each page text-only or not as its job asks);
    // also throws Error for an empty list.
    QByteArray generate(const std::vector<PrintJob>& jobs);
    // The calibration test page (test_page.h) with the job's calibration; the job's transfer is
    // not printed. Over the form image unless the job is text-only. Throws like generate().
    QByteArray generateTestPage(const PrintJob& calibration);

private:
    struct Loaded {
        PdfFont font;
        std::optional<PdfImage> form;
    };
    Loaded load(bool withForm);

    PdfFont loadFont();
    PdfImage loadTemplate();

    const Sources m_sources;
    const FileReader m_read;
    std::mutex m_mutex; // guards the two below
    std::optional<PdfFont> m_font;
    std::optional<PdfImage> m_image;
};

} // namespace kwitomat
