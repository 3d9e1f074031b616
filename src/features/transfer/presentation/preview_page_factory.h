#pragma once

#include "features/transfer/domain/preview_presenter.h"

#include <QObject>
#include <QPointer>

namespace kwitomat {

class AppContainer;

// Gives each preview page its presenter, wired to the container's holders and pipeline
// (QML singleton "PreviewPages").
class PreviewPageFactory : public QObject {
    Q_OBJECT

public:
    explicit PreviewPageFactory(AppContainer* container, QObject* parent = nullptr);

    // A presenter owned by the page, so it goes when the page goes.
    Q_INVOKABLE kwitomat::PreviewPresenter* presenterFor(QObject* page);

private:
    QPointer<AppContainer> m_container;
};

} // namespace kwitomat
