#pragma once

// The form page creates its own controller; the class stays free of QML macros in the core.

#include "features/transfer/presentation/transfer_form_controller.h"

#include <QQmlEngine>

namespace kwitomat::qml {

struct TransferFormControllerType {
    Q_GADGET
    QML_FOREIGN(kwitomat::TransferFormController)
    QML_NAMED_ELEMENT(TransferFormController)
};

} // namespace kwitomat::qml
