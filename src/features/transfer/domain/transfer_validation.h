// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/form_field.h"
#include "features/transfer/domain/transfer_form_state.h"

#include <QList>
#include <QStringList>

namespace kwitomat {

// One failed check and the field it belongs to (the title check belongs to the first title
// line).
struct FieldMessage {
    FormField field;
    QString message;
    friend bool operator==(const FieldMessage&, const FieldMessage&) = default;
};

// The form's twelve amount cells hold at most 999999999,99.
inline const QString kKwotaTooLargeMessage =
    QStringLiteral("Kwota nie mieści się na blankiecie (najwyżej 999999999,99)");

// The form's message for an amount that fails its check; empty when it passes.
QString kwotaMessage(AmountCheck check);

// The payee's tax number is optional, but when given its check digit must be right.
inline const QString kNipMessage =
    QStringLiteral("Niepoprawny NIP odbiorcy (10 cyfr z poprawną cyfrą kontrolną)");

// The checks made before a transfer may go to the preview. Every failing check adds its
// message, in a fixed order; an empty list means the transfer may be printed.
// Then come the lengths of the seven texts (kMaxTextLength), and last the characters of the
// four free texts that the print font lacks (missingGlyphsMessage).
QStringList validateTransfer(const TransferFormState& form, const TransferRepository& repository);
// The same checks, each message with its field, in the same order.
QList<FieldMessage> checkTransfer(const TransferFormState& form,
                                  const TransferRepository& repository);

// The payer's texts printed with the transfer: a message for each that is too long, then for
// each that holds characters the print font lacks.
QStringList validatePayerTexts(const QString& nazwa, const QString& adres, const QString& konto);
QList<FieldMessage> checkPayerTexts(const QString& nazwa, const QString& adres,
                                    const QString& konto);

} // namespace kwitomat
