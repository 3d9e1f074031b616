// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/test_page_controller.h"

namespace kwitomat {

// The three setters share wiringChanged, so a change of one holder makes QML read all three again.
void TestPageController::setSettings(SettingsNotifier* settings) {
    if (settings != m_settings) {
        m_settings = settings;
        emit wiringChanged();
    }
}

void TestPageController::setPipeline(PdfGenerationPipeline* pipeline) {
    if (pipeline != m_pipeline) {
        m_pipeline = pipeline;
        emit wiringChanged();
    }
}

void TestPageController::setPrintOptions(PrintOptions* options) {
    if (options != m_printOptions) {
        m_printOptions = options;
        emit wiringChanged();
    }
}

// The busy flag changes only here, and an unchanged value emits nothing.
void TestPageController::setGenerating(bool generating) {
    if (generating != m_busy) {
        m_busy = generating;
        emit busyChanged();
    }
}

// No print request means the page is saved instead of printed.
void TestPageController::savePage() {
    run(std::nullopt);
}

void TestPageController::printPage() {
    if (m_printOptions.isNull()) {
        return;
    }
    // A local copy, so setting one copy below leaves the user's chosen number in the print
    // options.
    PrintRequest request = m_printOptions->request();
    // The test page measures the printer's offset: one sheet is all it takes.
    request.copies = 1;
    run(request);
}

// Both actions pass through this guard, so neither starts while the other is busy. Without a
// settings holder the page is made with default settings.
void TestPageController::run(const std::optional<PrintRequest>& request) {
    if (m_busy || m_pipeline.isNull()) {
        return;
    }
    m_pipeline->generateTestPage(this, m_settings.isNull() ? Settings{} : m_settings->state(),
                                 request);
}

} // namespace kwitomat
