// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/domain/transfer_validation.h"

#include "core/invoice/nip.h"
#include "core/pdf/print_font.h"
#include "core/utils/iban_validator.h"
#include "core/utils/text_limit.h"
#include "features/transfer/domain/print_values.h"

#include <algorithm>
#include <utility>

namespace kwitomat {

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns a transfer, or the payer's texts, into messages for the user, each tied to its field. The
// two check functions build the lists in a fixed order, and the two validate functions only drop
// the fields from those lists, so both forms agree. Checks do not stop at the first failure, so
// one field can have several messages, such as a bad value and then an excessive length.
bool isThreeLatinLetters(const QString& code) {
    if (code.size() != 3) {
        return false;
    }
    return std::ranges::all_of(code, [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// An empty message stands for a passed check, which lets the helpers that return text be passed
// straight in.
void appendIfAny(QList<FieldMessage>& messages, FormField field, const QString& message) {
    if (!message.isEmpty()) {
        messages.append({field, message});
    }
}

QStringList messagesOf(const QList<FieldMessage>& checks) {
    QStringList messages;
    messages.reserve(checks.size());
    for (const FieldMessage& check : checks) {
        messages << check.message;
    }
    return messages;
}

} // namespace

QString kwotaMessage(AmountCheck check) {
    // There is no default branch, so a compiler can warn when an enumerator is added without a
    // message. The return after the switch covers values outside the enumerators.
    switch (check) {
    case AmountCheck::Ok:
        return {};
    case AmountCheck::Invalid:
        return u"Niepoprawna kwota (dodatnia liczba)"_s;
    case AmountCheck::TooLarge:
        return kKwotaTooLargeMessage;
    }
    return {};
}

QList<FieldMessage> checkTransfer(const TransferFormState& form,
                                  const TransferRepository& repository) {
    QList<FieldMessage> messages;
    if (form.odbiorca().trimmed().isEmpty()) {
        messages.append({FormField::Odbiorca, u"Brak nazwy odbiorcy"_s});
    }

    // Whitespace goes first, so an account of nothing but spaces counts as missing, not as
    // malformed.
    const QString konto = IbanValidator::withoutWhitespace(form.konto());
    // The chain gives at most one of these three messages. The check digits are computed only for
    // an account that passed validate(), and without its leading "PL".
    if (konto.isEmpty()) {
        messages.append({FormField::Konto, u"Brak numeru konta"_s});
    } else if (!IbanValidator::validate(konto)) {
        messages.append({FormField::Konto, u"Niepoprawny numer konta (26 cyfr)"_s});
    } else if (!IbanValidator::checkMod97(normalizeKonto(konto))) {
        messages.append({FormField::Konto, u"Cyfra kontrolna IBAN jest niepoprawna"_s});
    }

    // Trimmed and upper-cased as for printing, but without the fallback of normalizeWaluta(): "
    // eur " passes, while an empty currency is reported here although it would print as "PLN".
    if (!isThreeLatinLetters(form.waluta().trimmed().toUpper())) {
        messages.append({FormField::Waluta, u"Niepoprawna waluta (3 litery, np. PLN)"_s});
    }
    appendIfAny(messages, FormField::Kwota, kwotaMessage(repository.checkKwota(form.amount())));
    // Either title line is enough; lines of spaces count as empty.
    if (form.tytul1().trimmed().isEmpty() && form.tytul2().trimmed().isEmpty()) {
        messages.append({FormField::Tytul1, u"Brak tytułu przelewu"_s});
    }
    // Optional; a wrong one would go into the payment code, where a bank may reject it.
    if (!form.nip().trimmed().isEmpty() && !isValidNip(form.nip())) {
        messages.append({FormField::Nip, kNipMessage});
    }
    // The pairs refer to the strings inside `form` and copy nothing, which holds as long as the
    // accessors return references. The texts are taken as typed, untrimmed.
    const std::pair<FormField, const QString&> texts[] = {
        {FormField::Odbiorca, form.odbiorca()}, {FormField::OdbiorcaCd, form.odbiorcaCd()},
        {FormField::Konto, form.konto()},       {FormField::Waluta, form.waluta()},
        {FormField::Kwota, form.kwota()},       {FormField::Tytul1, form.tytul1()},
        {FormField::Tytul2, form.tytul2()},
    };
    // A separate pass from the one below, so that all length messages come before the first one
    // about characters.
    for (const auto& [field, text] : texts) {
        appendIfAny(messages, field, textLengthMessage(fieldLabel(field), text));
    }
    // The account, the currency and the amount are held to digits and Latin capitals above;
    // the free texts may hold anything a keyboard or a file gives.
    for (const auto& [field, text] : texts) {
        if (field == FormField::Odbiorca || field == FormField::OdbiorcaCd ||
            field == FormField::Tytul1 || field == FormField::Tytul2) {
            appendIfAny(messages, field, missingGlyphsMessage(fieldLabel(field), text));
        }
    }
    return messages;
}

QStringList validateTransfer(const TransferFormState& form, const TransferRepository& repository) {
    return messagesOf(checkTransfer(form, repository));
}

QList<FieldMessage> checkPayerTexts(const QString& nazwa, const QString& adres,
                                    const QString& konto) {
    QList<FieldMessage> messages;
    // The payer's account is printed as normalised, whatever it holds.
    const std::pair<FormField, QString> texts[] = {{FormField::Nazwa, nazwa},
                                                   {FormField::Adres, adres},
                                                   {FormField::KontoZleceniodawcy, konto}};
    // The length is checked on the account as typed, the characters on its normalised form: "PL 12
    // 34" is measured with its prefix and spaces, but its characters are checked as "1234".
    for (const auto& [field, text] : texts) {
        appendIfAny(messages, field, textLengthMessage(fieldLabel(field), text));
    }
    for (const auto& [field, text] : texts) {
        appendIfAny(messages, field,
                    missingGlyphsMessage(fieldLabel(field), field == FormField::KontoZleceniodawcy
                                                                ? normalizeKonto(text)
                                                                : text));
    }
    return messages;
}

QStringList validatePayerTexts(const QString& nazwa, const QString& adres, const QString& konto) {
    return messagesOf(checkPayerTexts(nazwa, adres, konto));
}

} // namespace kwitomat
