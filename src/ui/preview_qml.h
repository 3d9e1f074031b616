#pragma once

// QML names of the preview page's C++ side. Kept here because the type registrar includes
// registered headers by file name from this folder.

#include "features/transfer/domain/pdf_generation_pipeline.h"
#include "features/transfer/domain/preview_presenter.h"
#include "features/transfer/presentation/preview_page_factory.h"
#include "ui/app_container.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace kwitomat::qml {

struct PreviewPagesSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::PreviewPageFactory)
    QML_NAMED_ELEMENT(PreviewPages)
    QML_SINGLETON
public:
    static PreviewPageFactory* create(QQmlEngine* engine, QJSEngine* /*js*/) {
        return new PreviewPageFactory(AppContainer::fromEngine(engine));
    }
};

// The app-wide generation pipeline; screens and tests may watch its runFinished.
struct PdfPipelineSingleton {
    Q_GADGET
    QML_FOREIGN(kwitomat::PdfGenerationPipeline)
    QML_NAMED_ELEMENT(PdfPipeline)
    QML_SINGLETON
public:
    static PdfGenerationPipeline* create(QQmlEngine* engine, QJSEngine* /*js*/) {
        PdfGenerationPipeline* pipeline = AppContainer::fromEngine(engine)->pdfGenerationPipeline();
        QJSEngine::setObjectOwnership(pipeline, QJSEngine::CppOwnership);
        return pipeline;
    }
};

struct PreviewPresenterType {
    Q_GADGET
    QML_FOREIGN(kwitomat::PreviewPresenter)
    QML_NAMED_ELEMENT(PreviewPresenter)
    QML_UNCREATABLE("Pages get their presenter from PreviewPages.")
};

} // namespace kwitomat::qml
