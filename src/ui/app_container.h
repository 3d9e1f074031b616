// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/title_bar_sync.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QQmlEngine;

namespace kwitomat {

class AppTheme;
class AppThemeModeNotifier;
class BillReader;
class DocumentHandOff;
class DocumentPrinter;
class HistoryListNotifier;
class NotificationQueue;
class PayeeNotifier;
class PayeeRepository;
class PdfGenerationPipeline;
class PdfGenerator;
class PrintOptions;
class Router;
class SettingsNotifier;
class SettingsRepository;
class TransferNotifier;

// Owns every application-wide holder. Each is created on first use and kept until the
// container goes; QML reaches the same instances as singletons (qml_singletons.h).
class AppContainer : public QObject {
    Q_OBJECT

public:
    struct Options {
        // Settings database; empty means SettingsRepository::defaultDatabasePath().
        QString settingsDatabasePath;
        // The Documents folder for the payee book and the PDFs; unset means the platform's.
        std::function<QString()> documentsDir;
        // The title-bar call; unset means WindowUtils::setTitleBarDarkMode.
        TitleBarBackend titleBarBackend;
        // Where saved PDFs are handed over; unset means the desktop's default viewer.
        std::shared_ptr<DocumentHandOff> documentHandOff;
        // Where printed documents go; unset means CUPS.
        std::shared_ptr<DocumentPrinter> printer;
        // The code scanner for bills (kwitomat-skaner); empty means none was found.
        QString scannerProgram;
    };

    explicit AppContainer(Options options = {}, QObject* parent = nullptr);
    ~AppContainer() override;

    TransferNotifier* transferFormProvider();
    SettingsRepository& settingsRepositoryProvider();
    // Created with the empty map, then loaded from the store before it is handed out.
    SettingsNotifier* settingsStateProvider();
    HistoryListNotifier* historyListProvider();
    PayeeRepository& payeeRepositoryProvider();
    // Created with the empty book, then loaded from the Documents folder.
    PayeeNotifier* payeeStateProvider();
    AppThemeModeNotifier* appThemeModeProvider();
    AppTheme* appTheme();
    Router* routerProvider();
    NotificationQueue* notifications();
    TitleBarSync* titleBar();
    // Outlives every preview page, so a run goes on when its page is closed.
    PdfGenerationPipeline* pdfGenerationPipeline();
    // Keeps the print font and form image once read, for every document and page picture.
    const std::shared_ptr<PdfGenerator>& pdfGenerator();
    const std::shared_ptr<DocumentPrinter>& printer();
    // The preview's printer choice, copies and text-only switch.
    PrintOptions* printOptions();
    // Reads bills for "Wczytaj z faktury", pictures and PDFs through the scanner program.
    BillReader* billReaderProvider();

    const Options& options() const { return m_options; }

    // Makes this container the one the engine's singletons come from, and gives the engine
    // the interface's icons (ui/theme/icon_provider.h).
    void attachTo(QQmlEngine& engine);
    static AppContainer* fromEngine(const QQmlEngine* engine);

private:
    Options m_options;
    // Declared so that holders go before the stores they refer to.
    std::unique_ptr<SettingsRepository> m_settingsRepository;
    std::unique_ptr<PayeeRepository> m_payeeRepository;
    std::unique_ptr<SettingsNotifier> m_settings;
    std::unique_ptr<HistoryListNotifier> m_history;
    std::unique_ptr<PayeeNotifier> m_payees;
    std::unique_ptr<TransferNotifier> m_transfer;
    std::unique_ptr<AppThemeModeNotifier> m_themeMode;
    std::unique_ptr<AppTheme> m_theme;
    std::unique_ptr<TitleBarSync> m_titleBar;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<NotificationQueue> m_notifications;
    std::unique_ptr<PdfGenerationPipeline> m_pipeline;
    std::shared_ptr<PdfGenerator> m_generator;
    std::unique_ptr<PrintOptions> m_printOptions;
    std::unique_ptr<BillReader> m_billReader;
};

} // namespace kwitomat
