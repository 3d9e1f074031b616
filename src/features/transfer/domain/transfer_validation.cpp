#include "features/transfer/domain/transfer_validation.h"

#include "core/pdf/print_font.h"
#include "core/utils/iban_validator.h"
#include "core/utils/text_limit.h"
#include "features/transfer/domain/print_values.h"

#include <algorithm>
#include <tuple>

namespace kwitomat {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isThreeLatinLetters(const QString& code) {
    if (code.size() != 3) {
        return false;
    }
    return std::ranges::all_of(code, [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

void appendIfAny(QList<FieldMessage>& messages, const QString& field, const QString& message) {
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

QList<FieldMessage> checkTransfer(const TransferFormState& form,
                                  const TransferRepository& repository) {
    QList<FieldMessage> messages;
    if (form.odbiorca().trimmed().isEmpty()) {
        messages.append({u"odbiorca"_s, u"Brak nazwy odbiorcy"_s});
    }

    const QString konto = IbanValidator::withoutWhitespace(form.konto());
    if (konto.isEmpty()) {
        messages.append({u"konto"_s, u"Brak numeru konta"_s});
    } else if (!IbanValidator::validate(konto)) {
        messages.append({u"konto"_s, u"Niepoprawny numer konta (26 cyfr)"_s});
    } else if (!IbanValidator::checkMod97(normalizeKonto(konto))) {
        messages.append({u"konto"_s, u"Cyfra kontrolna IBAN jest niepoprawna"_s});
    }

    if (!isThreeLatinLetters(form.waluta().trimmed().toUpper())) {
        messages.append({u"waluta"_s, u"Niepoprawna waluta (3 litery, np. PLN)"_s});
    }
    switch (repository.checkKwota(form.kwota())) {
    case AmountCheck::Ok:
        break;
    case AmountCheck::Invalid:
        messages.append({u"kwota"_s, u"Niepoprawna kwota (dodatnia liczba)"_s});
        break;
    case AmountCheck::TooLarge:
        messages.append({u"kwota"_s, kKwotaTooLargeMessage});
        break;
    }
    if (form.tytul1().trimmed().isEmpty() && form.tytul2().trimmed().isEmpty()) {
        messages.append({u"tytul1"_s, u"Brak tytułu przelewu"_s});
    }
    const std::tuple<QString, QString, const QString&> texts[] = {
        {u"odbiorca"_s, u"Odbiorca (linia 1)"_s, form.odbiorca()},
        {u"odbiorcaCd"_s, u"Odbiorca (linia 2)"_s, form.odbiorcaCd()},
        {u"konto"_s, u"Nr konta"_s, form.konto()},
        {u"waluta"_s, u"Waluta"_s, form.waluta()},
        {u"kwota"_s, u"Kwota"_s, form.kwota()},
        {u"tytul1"_s, u"Tytułem (linia 1)"_s, form.tytul1()},
        {u"tytul2"_s, u"Tytułem (linia 2)"_s, form.tytul2()},
    };
    for (const auto& [field, label, text] : texts) {
        appendIfAny(messages, field, textLengthMessage(label, text));
    }
    // The account, the currency and the amount are held to digits and Latin capitals above;
    // the free texts may hold anything a keyboard or a file gives.
    for (const auto& [field, label, text] : texts) {
        if (field == u"odbiorca"_s || field == u"odbiorcaCd"_s || field == u"tytul1"_s ||
            field == u"tytul2"_s) {
            appendIfAny(messages, field, missingGlyphsMessage(label, text));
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
    const std::tuple<QString, QString, const QString&> texts[] = {
        {u"nazwa"_s, u"Nazwa zleceniodawcy"_s, nazwa},
        {u"adres"_s, u"Adres zleceniodawcy"_s, adres},
        {u"konto"_s, u"Nr konta zleceniodawcy"_s, konto}};
    for (const auto& [field, label, text] : texts) {
        appendIfAny(messages, field, textLengthMessage(label, text));
    }
    for (const auto& [field, label, text] : texts) {
        // The payer's account is printed as normalised, whatever it holds.
        appendIfAny(messages, field,
                    missingGlyphsMessage(label, field == u"konto"_s ? normalizeKonto(text) : text));
    }
    return messages;
}

QStringList validatePayerTexts(const QString& nazwa, const QString& adres, const QString& konto) {
    return messagesOf(checkPayerTexts(nazwa, adres, konto));
}

} // namespace kwitomat
