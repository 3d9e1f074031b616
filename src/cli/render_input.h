// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/text_encoding.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QByteArray>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <string_view>
#include <vector>

namespace kwitomat::cli {

// One job of "kwitomat render": the transfer, and the payer and calibration in the shape of the
// settings map.
struct RenderInput {
    TransferFormState::Fields form;
    QVariantMap settings;
    // Where a batch has it ("element 2", "wiersz 3"), to name it in messages; empty for a
    // single object.
    QString origin;
};

// Reads the transfer, the payer and the calibration from one JSON object. Every key is
// optional; a key named twice (JSON readers differ on which value wins), a key of the wrong
// type, an unknown key, a stub other than the three and a
// calibration value beyond its slider are errors, so a typo never silently prints the default
// or a page without text. Throws kwitomat::Error with a Polish message.
RenderInput readRenderInput(std::string_view bytes);

// The most transfers one batch may hold: a thousand pages is far beyond any booklet or member
// list, and keeps a mistaken input from filling memory.
inline constexpr int kMaxBatchSize = 1000;

// A batch: one JSON object, read as readRenderInput reads it, or a non-empty array of such
// objects. A fault in an array names its element ("element 2: ...", counting from 1).
std::vector<RenderInput> readRenderBatch(std::string_view bytes);

// A batch from delimited text ("," or ";"): a header row of the JSON keys, then one transfer
// a row. An empty cell takes the key's default; a number may have a decimal comma, a switch is
// true or false. A fault names the file line ("wiersz 3: ...") and the key. The text is
// decoded as csv::read does: without an encoding, a file that may be in a legacy one throws
// text_encoding::UnsureEncoding.
std::vector<RenderInput>
readRenderCsv(const QByteArray& bytes,
              std::optional<text_encoding::Encoding> encoding = std::nullopt);

// Everything the window's checks would say about the job, the payer's texts included; empty
// when it may be printed.
QStringList renderProblems(const RenderInput& input);

} // namespace kwitomat::cli
