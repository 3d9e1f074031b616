/*
 * Builds a new presenter on each call from the container's transfer form, settings and pipeline;
 * the settings go in as a function, so they are read when asked for, not when the page opens.
 */
#include "features/transfer/presentation/preview_page_factory.h"

#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "ui/app_container.h"

#include <QJSEngine>

namespace kwitomat {

PreviewPageFactory::PreviewPageFactory(AppContainer* container, QObject* parent)
    : QObject(parent), m_container(container) {}

PreviewPresenter* PreviewPageFactory::presenterFor(QObject* page) {
    Q_ASSERT(m_container);
    AppContainer* c = m_container;
    SettingsNotifier* settings = c->settingsStateProvider();
    auto* presenter = new PreviewPresenter(
        *c->transferFormProvider(), [settings] { return settings->state(); },
        *c->pdfGenerationPipeline(), page);
    // Leaves deletion to C++, so the QML garbage collector does not take the returned object.
    QJSEngine::setObjectOwnership(presenter, QJSEngine::CppOwnership);
    return presenter;
}

} // namespace kwitomat
