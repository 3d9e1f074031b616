// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app_container.h"

#include "core/pdf/pdf_generator.h"
#include "core/print/cups_printer.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/settings/data/settings_repository.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/bill_reader.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/print_options.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "platform/desktop_document_hand_off.h"
#include "platform/window_utils.h"
#include "ui/notification_queue.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_mode_notifier.h"
#include "ui/theme/icon_provider.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {
// Creates the application's long-lived objects on first request and returns the same instance from
// then on. A getter that needs other objects asks their getters, so dependencies come into being
// before their users: asking for the theme first builds the theme mode, the settings notifier and
// the settings repository. Nothing here locks, so the getters must not race on different threads.
// A QML engine carries a pointer to the container in a dynamic property under this name, written
// by attachTo and read back by fromEngine.
constexpr const char* kEngineProperty = "_kwitomatContainer";
}

// Fills in the options the caller left empty, so later code can use these three without checking.
// The document hand-off and the printer get their defaults only when first needed.
AppContainer::AppContainer(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    if (m_options.settingsDatabasePath.isEmpty()) {
        m_options.settingsDatabasePath = SettingsRepository::defaultDatabasePath();
    }
    if (!m_options.documentsDir) {
        m_options.documentsDir = &PayeeRepository::defaultDocumentsDir;
    }
    if (!m_options.titleBarBackend) {
        m_options.titleBarBackend = &WindowUtils::setTitleBarDarkMode;
    }
}

// Defined here, where the included headers make the held types complete, as unique_ptr needs to
// delete them.
AppContainer::~AppContainer() = default;

TransferNotifier* AppContainer::transferFormProvider() {
    if (!m_transfer) {
        m_transfer = std::make_unique<TransferNotifier>();
    }
    return m_transfer.get();
}

SettingsRepository& AppContainer::settingsRepositoryProvider() {
    if (!m_settingsRepository) {
        m_settingsRepository = std::make_unique<SettingsRepository>(m_options.settingsDatabasePath);
    }
    return *m_settingsRepository;
}

SettingsNotifier* AppContainer::settingsStateProvider() {
    if (!m_settings) {
        m_settings = std::make_unique<SettingsNotifier>(settingsRepositoryProvider());
        // The store is small and local: loading before the first frame lets the window start in
        // the stored look instead of flashing the dark one.
        m_settings->load();
    }
    return m_settings.get();
}

HistoryListNotifier* AppContainer::historyListProvider() {
    if (!m_history) {
        SettingsNotifier* settings = settingsStateProvider();
        // The history list gets the same repository the settings notifier works on, so both see
        // one store.
        m_history = std::make_unique<HistoryListNotifier>(*settings, settingsRepositoryProvider());
        m_history->setNotices(notifications());
    }
    return m_history.get();
}

PayeeRepository& AppContainer::payeeRepositoryProvider() {
    if (!m_payeeRepository) {
        m_payeeRepository = std::make_unique<PayeeRepository>(m_options.documentsDir);
    }
    return *m_payeeRepository;
}

PayeeNotifier* AppContainer::payeeStateProvider() {
    if (!m_payees) {
        m_payees = std::make_unique<PayeeNotifier>(payeeRepositoryProvider());
        // Runs once, with the first request. A caller can get the notifier before the payees have
        // arrived and has to follow its changes.
        m_payees->loadInBackground();
    }
    return m_payees.get();
}

AppThemeModeNotifier* AppContainer::appThemeModeProvider() {
    if (!m_themeMode) {
        m_themeMode = std::make_unique<AppThemeModeNotifier>(*settingsStateProvider());
    }
    return m_themeMode.get();
}

AppTheme* AppContainer::appTheme() {
    if (!m_theme) {
        m_theme = std::make_unique<AppTheme>(*appThemeModeProvider());
    }
    return m_theme.get();
}

Router* AppContainer::routerProvider() {
    if (!m_router) {
        m_router = std::make_unique<Router>();
    }
    return m_router.get();
}

NotificationQueue* AppContainer::notifications() {
    if (!m_notifications) {
        m_notifications = std::make_unique<NotificationQueue>();
    }
    return m_notifications.get();
}

TitleBarSync* AppContainer::titleBar() {
    if (!m_titleBar) {
        m_titleBar =
            std::make_unique<TitleBarSync>(*appThemeModeProvider(), m_options.titleBarBackend);
    }
    return m_titleBar.get();
}

PdfGenerationPipeline* AppContainer::pdfGenerationPipeline() {
    if (!m_pipeline) {
        // The default goes back into the options because the pipeline receives only a raw pointer;
        // the shared pointer kept there must live as long as the pipeline.
        if (!m_options.documentHandOff) {
            m_options.documentHandOff = std::make_shared<DesktopDocumentHandOff>();
        }
        // A run still going on a worker thread keeps the generator alive.
        std::shared_ptr<PdfGenerator> generator = pdfGenerator();
        m_pipeline = std::make_unique<PdfGenerationPipeline>(PdfGenerationPipeline::Dependencies{
            .render = [generator](
                          const std::vector<PrintJob>& jobs) { return generator->generate(jobs); },
            .recordHistory = PdfGenerationPipeline::recordInto(*settingsStateProvider()),
            .handOff = m_options.documentHandOff.get(),
            .documentsDir = m_options.documentsDir,
            .clock = {},
            .printer = printer(),
            .renderTestPage =
                [generator](const PrintJob& job) { return generator->generateTestPage(job); },
        });
        m_pipeline->setNotices(notifications());
    }
    return m_pipeline.get();
}

// Hands out the shared pointer itself, so a user can copy it and keep the generator beyond the
// container, as the pipeline's callbacks do.
const std::shared_ptr<PdfGenerator>& AppContainer::pdfGenerator() {
    if (!m_generator) {
        m_generator = std::make_shared<PdfGenerator>();
    }
    return m_generator;
}

// The option doubles as the cache: a printer given by the caller is returned as it is, otherwise
// the CUPS one is stored there on the first call. The pipeline and the print options therefore
// share one printer.
const std::shared_ptr<DocumentPrinter>& AppContainer::printer() {
    if (!m_options.printer) {
        m_options.printer = std::make_shared<CupsPrinter>();
    }
    return m_options.printer;
}

PrintOptions* AppContainer::printOptions() {
    if (!m_printOptions) {
        m_printOptions = std::make_unique<PrintOptions>(printer(), *settingsStateProvider());
        m_printOptions->setNotices(notifications());
    }
    return m_printOptions.get();
}

BillReader* AppContainer::billReaderProvider() {
    if (!m_billReader) {
        // The scanner program is passed on as given; the constructor sets no default for it.
        m_billReader = std::make_unique<BillReader>(m_options.scannerProgram);
    }
    return m_billReader.get();
}

void AppContainer::attachTo(QQmlEngine& engine) {
    // The cast to QObject* fixes the type stored in the variant, which fromEngine asks for by the
    // same type. The engine does not own the container, so the container must outlive every
    // lookup.
    engine.setProperty(kEngineProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // The engine owns the provider.
    engine.addImageProvider(u"icon"_s, new IconProvider);
}

AppContainer* AppContainer::fromEngine(const QQmlEngine* engine) {
    if (engine == nullptr) {
        return nullptr;
    }
    // For an engine that was never attached the property is an invalid variant, which yields a
    // null pointer; qobject_cast passes null through, so the caller gets nullptr and must check
    // for it.
    return qobject_cast<AppContainer*>(engine->property(kEngineProperty).value<QObject*>());
}

} // namespace kwitomat
