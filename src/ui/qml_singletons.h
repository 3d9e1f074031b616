// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// QML names for the container's holders. The wrappers keep the QML macros out of the core
// classes; create() hands out the container's own instance, which stays owned by C++.

#include "core/pdf/odcinek.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/payees/presentation/payee_exchange_controller.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/settings/presentation/settings_page_controller.h"
#include "features/transfer/domain/bill_reader.h"
#include "features/transfer/domain/form_field.h"
#include "features/transfer/domain/page_document_source.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/print_options.h"
#include "features/transfer/domain/transfer_form_state.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/presentation/invoice_import_controller.h"
#include "features/transfer/presentation/preview_controller.h"
#include "features/transfer/presentation/transfer_form_controller.h"
#include "ui/app_container.h"
#include "ui/notification_queue.h"
#include "ui/router/router.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/app_theme_colors.h"
#include "ui/theme/app_theme_mode_notifier.h"
#include "ui/title_bar_sync.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace kwitomat::qml {

// Marks a container object as owned by C++ before create() returns it. Without the mark the QML
// engine would take the singleton as its own and delete it when the engine goes, and the
// container's unique_ptr would then delete it a second time. Null is passed through untouched,
// because there is nothing to mark.
template <typename T> T* handOut(T* object) {
    if (object != nullptr) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    }
    return object;
}

// Finds the container behind an engine. AppContainer::attachTo must have run before QML first
// touches a singleton, as create() has no other way to the holders; loadMainWindow keeps this
// order by attaching before it loads Main.qml. The assertion names the broken rule in builds that
// have assertions on, before the reference is formed.
inline AppContainer& containerOf(QQmlEngine* engine) {
    AppContainer* container = AppContainer::fromEngine(engine);
    Q_ASSERT_X(container != nullptr, "Kwitomat QML", "AppContainer::attachTo was not called");
    return *container;
}

// The pattern for the singletons below: QML_FOREIGN registers the named C++ class instead of this
// struct, and the struct only lends its macros and create(). The engine calls create() when QML
// first uses the name and keeps the result for later uses, so a holder nobody has asked for yet is
// built at that moment, through the container.
struct TransferFormSingleton {
    // Q_GADGET leaves the access at private, so the "public:" further down is required: without it
    // the type registration could not reach create().
    Q_GADGET
    QML_FOREIGN(kwitomat::TransferNotifier)
    QML_NAMED_ELEMENT(TransferForm)
    QML_SINGLETON
public:
    // The registration recognises the factory by its name and its two parameters, so the unused
    // QJSEngine* must stay in the signature.
    static TransferNotifier* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).transferFormProvider());
    }
};

// The container loads the settings before it returns the notifier, so a binding on SettingsState
// sees stored values from its first evaluation. The first use of the name may therefore include
// that read.
struct SettingsStateSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::SettingsNotifier)
    QML_NAMED_ELEMENT(SettingsState)
    QML_SINGLETON
public:
    static SettingsNotifier* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).settingsStateProvider());
    }
};

struct HistoryListSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::HistoryListNotifier)
    QML_NAMED_ELEMENT(HistoryList)
    QML_SINGLETON
public:
    static HistoryListNotifier* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).historyListProvider());
    }
};

// As with the settings, the first use may include loading the payee book from the Documents
// folder, unless C++ has already asked the container for it.
struct PayeeStateSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::PayeeNotifier)
    QML_NAMED_ELEMENT(PayeeState)
    QML_SINGLETON
public:
    static PayeeNotifier* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).payeeStateProvider());
    }
};

struct AppThemeModeSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::AppThemeModeNotifier)
    QML_NAMED_ELEMENT(AppThemeMode)
    QML_SINGLETON
public:
    static AppThemeModeNotifier* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).appThemeModeProvider());
    }
};

struct ThemeSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::AppTheme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
public:
    static AppTheme* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).appTheme());
    }
};

// Screens and C++ must share one Router: a second instance would start its own stack at "/" and
// its signals would not reach a StackView that follows the first.
struct RouterSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::Router)
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
public:
    static Router* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).routerProvider());
    }
};

// A NotificationQueue is also a NoticeBoard, so this one object can be shown by the window and
// given to controllers that know only the base class.
struct NotificationsSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::NotificationQueue)
    QML_NAMED_ELEMENT(Notifications)
    QML_SINGLETON
public:
    static NotificationQueue* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).notifications());
    }
};

struct TitleBarSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::TitleBarSync)
    QML_NAMED_ELEMENT(TitleBar)
    QML_SINGLETON
public:
    static TitleBarSync* create(QQmlEngine* engine, QJSEngine*) {
        return handOut(containerOf(engine).titleBar());
    }
};

// The app-wide generation pipeline: the preview page's controller runs it, screens and tests may
// watch its runFinished.
struct PdfPipelineSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::PdfGenerationPipeline)
    QML_NAMED_ELEMENT(PdfPipeline)
    QML_SINGLETON
public:
    static PdfGenerationPipeline* create(QQmlEngine* engine, QJSEngine* /*js*/) {
        return handOut(containerOf(engine).pdfGenerationPipeline());
    }
};

// The preview's print options: printers, copies, the text-only switch.
struct PrintOptionsSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::PrintOptions)
    QML_NAMED_ELEMENT(PrintOptions)
    QML_SINGLETON
public:
    static PrintOptions* create(QQmlEngine* engine, QJSEngine* /*js*/) {
        return handOut(containerOf(engine).printOptions());
    }
};

// Reads the bills of "Wczytaj z faktury".
struct BillReaderSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::BillReader)
    QML_NAMED_ELEMENT(BillReader)
    QML_SINGLETON
public:
    static BillReader* create(QQmlEngine* engine, QJSEngine* /*js*/) {
        return handOut(containerOf(engine).billReaderProvider());
    }
};

// Value types read from QML (Theme.colors.accent, TransferForm.state.kwota,
// SettingsState.state.nazwa).
struct AppThemeColorsValue {
    // Anonymous types get no name in QML, so a document cannot declare one, but the engine knows
    // their properties and can read through a value it is given, as in Theme.colors.accent.
    Q_GADGET
    QML_FOREIGN(kwitomat::AppThemeColors)
    QML_ANONYMOUS
};

struct SettingsValue {
    Q_GADGET
    QML_FOREIGN(kwitomat::Settings)
    QML_ANONYMOUS
};

struct TransferFormStateValue {
    Q_GADGET
    QML_FOREIGN(kwitomat::TransferFormState)
    QML_ANONYMOUS
};

// The type of every controller's "notices"; QML hands them the Notifications singleton.
struct NoticeBoardType {
    // Registered so that QML can resolve a property of the base type; assigning the Notifications
    // singleton to it works because NotificationQueue derives from NoticeBoard.
    Q_GADGET
    QML_FOREIGN(kwitomat::NoticeBoard)
    QML_ANONYMOUS
};

// Lists of value types reach QML as arrays (rows.length, rows[i].label).
struct AboutRowList {
    // The container macro names the element type, which must match the one in QML_FOREIGN. A new
    // list type that QML should index needs a wrapper like this for its own element type.
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::AboutRow>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::AboutRow)
};

struct ImportAddedRowList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::ImportAddedRow>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::ImportAddedRow)
};

struct ImportReplacedRowList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::ImportReplacedRow>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::ImportReplacedRow)
};

struct EncodingChoiceList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::EncodingChoice>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::EncodingChoice)
};

struct FieldFitList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::FieldFit>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::FieldFit)
};

struct PreviewLineList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::PreviewLine>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::PreviewLine)
};

struct InvoiceValueRowList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::InvoiceValueRow>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::InvoiceValueRow)
};

// The single payee is registered beside its list: the list wrapper gives length and indexing, this
// one gives the fields of the element found there.
struct PayeeModelValue {
    Q_GADGET
    QML_FOREIGN(kwitomat::PayeeModel)
    QML_ANONYMOUS
};

struct PayeeModelList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::PayeeModel>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::PayeeModel)
};

struct PayeeConflictQuestionValue {
    Q_GADGET
    QML_FOREIGN(kwitomat::PayeeConflictQuestion)
    QML_ANONYMOUS
};

struct PrinterInfoValue {
    Q_GADGET
    QML_FOREIGN(kwitomat::PrinterInfo)
    QML_ANONYMOUS
};

struct PrinterInfoList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::PrinterInfo>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::PrinterInfo)
};

// One option and, below, the list of them, paired in the same way as the payee types.
struct ThemeModeOptionValue {
    Q_GADGET
    QML_FOREIGN(kwitomat::ThemeModeOption)
    QML_ANONYMOUS
};

struct ThemeModeOptionList {
    Q_GADGET
    QML_FOREIGN(QList<kwitomat::ThemeModeOption>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(kwitomat::ThemeModeOption)
};

// Has a name, unlike the anonymous types, so QML can declare properties of this type; trying to
// create one in QML fails with the message given here.
struct PageDocumentSourceType {
    Q_GADGET
    QML_FOREIGN(kwitomat::PageDocumentSource)
    QML_NAMED_ELEMENT(PageDocumentSource)
    QML_UNCREATABLE("A page's document comes from its controller.")
};

// With no QML name, the fonts are reachable only through an instance that some property hands
// over.
struct AppFontsType {
    Q_GADGET
    QML_FOREIGN(kwitomat::AppFonts)
    QML_ANONYMOUS
};

// The choices C++ and QML share, by their enums: Odcinek.Gorny, FormField.Kwota.
namespace OdcinekEnum {
// A namespace carries a single meta-object, so each set of enums has a wrapper namespace of its
// own. The foreign namespace supplies the enums, and the element name is the prefix QML writes
// before a value.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(kwitomat::stubs)
QML_NAMED_ELEMENT(Odcinek)
} // namespace OdcinekEnum

namespace FormFieldEnum {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(kwitomat::fields)
QML_NAMED_ELEMENT(FormField)
} // namespace FormFieldEnum

} // namespace kwitomat::qml
