// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/generation_page.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/print_options.h"

#include <QPointer>
#include <QtQmlIntegration>

namespace kwitomat {

// The calibration panel's test page: saved and shown by the desktop's viewer, or sent to the
// printer chosen in the print options as well, always with the stored calibration and print mode.
// The panel stays where it is; a page is made one at a time.
class TestPageController : public GenerationPage {
    Q_OBJECT
    QML_ELEMENT
    // QML: SettingsState, PdfPipeline and PrintOptions; without the options there is no printing.
    Q_PROPERTY(
        kwitomat::SettingsNotifier* settings READ settings WRITE setSettings NOTIFY wiringChanged)
    Q_PROPERTY(kwitomat::PdfGenerationPipeline* pipeline READ pipeline WRITE setPipeline NOTIFY
                   wiringChanged)
    Q_PROPERTY(kwitomat::PrintOptions* printOptions READ printOptions WRITE setPrintOptions NOTIFY
                   wiringChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    using GenerationPage::GenerationPage;

    [[nodiscard]] SettingsNotifier* settings() const { return m_settings; }
    void setSettings(SettingsNotifier* settings);
    [[nodiscard]] PdfGenerationPipeline* pipeline() const { return m_pipeline; }
    void setPipeline(PdfGenerationPipeline* pipeline);
    [[nodiscard]] PrintOptions* printOptions() const { return m_printOptions; }
    void setPrintOptions(PrintOptions* options);
    [[nodiscard]] bool isBusy() const { return m_busy; }

    Q_INVOKABLE void savePage();
    Q_INVOKABLE void printPage();

    bool isOpen() const override { return true; }
    void setGenerating(bool generating) override;
    void closePage() override {}

signals:
    void wiringChanged();
    void busyChanged();

private:
    void run(const std::optional<PrintRequest>& request);

    QPointer<SettingsNotifier> m_settings;
    QPointer<PdfGenerationPipeline> m_pipeline;
    QPointer<PrintOptions> m_printOptions;
    bool m_busy = false;
};

} // namespace kwitomat
