#pragma once

#include "features/transfer/domain/transfer_form_state.h"

#include <QStringList>
#include <QVariantMap>
#include <string_view>

namespace kwitomat::cli {

// One job of "kwitomat render": the transfer, and the payer and calibration in the shape of the
// settings map.
struct RenderInput {
    TransferFormState::Fields form;
    QVariantMap settings;
};

// Reads the transfer, the payer and the calibration from one JSON object. Every key is
// optional; a key of the wrong type, an unknown key, a stub other than the three and a
// calibration value beyond its slider are errors, so a typo never silently prints the default
// or a page without text. Throws kwitomat::Error with a Polish message.
RenderInput readRenderInput(std::string_view bytes);

// Everything the window's checks would say about the job, the payer's texts included; empty
// when it may be printed.
QStringList renderProblems(const RenderInput& input);

} // namespace kwitomat::cli
