#include "features/transfer/domain/transfer_validation.h"

#include "core/utils/iban_validator.h"
#include "core/utils/text_limit.h"
#include "features/transfer/domain/print_values.h"

#include <algorithm>

namespace kwitomat {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isThreeLatinLetters(const QString& code) {
    if (code.size() != 3) {
        return false;
    }
    return std::ranges::all_of(code, [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

void appendIfAny(QStringList& messages, const QString& message) {
    if (!message.isEmpty()) {
        messages << message;
    }
}

} // namespace

QStringList validateTransfer(const TransferFormState& form, const TransferRepository& repository) {
    QStringList messages;
    if (form.odbiorca().trimmed().isEmpty()) {
        messages << u"Brak nazwy odbiorcy"_s;
    }

    const QString konto = IbanValidator::withoutWhitespace(form.konto());
    if (konto.isEmpty()) {
        messages << u"Brak numeru konta"_s;
    } else if (!IbanValidator::validate(konto)) {
        messages << u"Niepoprawny numer konta (26 cyfr)"_s;
    } else if (!IbanValidator::checkMod97(normalizeKonto(konto))) {
        messages << u"Cyfra kontrolna IBAN jest niepoprawna"_s;
    }

    if (!isThreeLatinLetters(form.waluta().trimmed().toUpper())) {
        messages << u"Niepoprawna waluta (3 litery, np. PLN)"_s;
    }
    switch (repository.checkKwota(form.kwota())) {
    case AmountCheck::Ok:
        break;
    case AmountCheck::Invalid:
        messages << u"Niepoprawna kwota (dodatnia liczba)"_s;
        break;
    case AmountCheck::TooLarge:
        messages << kKwotaTooLargeMessage;
        break;
    }
    if (form.tytul1().trimmed().isEmpty() && form.tytul2().trimmed().isEmpty()) {
        messages << u"Brak tytułu przelewu"_s;
    }
    const std::pair<QString, const QString&> texts[] = {
        {u"Odbiorca (linia 1)"_s, form.odbiorca()},
        {u"Odbiorca (linia 2)"_s, form.odbiorcaCd()},
        {u"Nr konta"_s, form.konto()},
        {u"Waluta"_s, form.waluta()},
        {u"Kwota"_s, form.kwota()},
        {u"Tytułem (linia 1)"_s, form.tytul1()},
        {u"Tytułem (linia 2)"_s, form.tytul2()},
    };
    for (const auto& [label, text] : texts) {
        appendIfAny(messages, textLengthMessage(label, text));
    }
    return messages;
}

QStringList validatePayerTexts(const QString& nazwa, const QString& adres, const QString& konto) {
    QStringList messages;
    const std::pair<QString, const QString&> texts[] = {{u"Nazwa zleceniodawcy"_s, nazwa},
                                                        {u"Adres zleceniodawcy"_s, adres},
                                                        {u"Nr konta zleceniodawcy"_s, konto}};
    for (const auto& [label, text] : texts) {
        appendIfAny(messages, textLengthMessage(label, text));
    }
    return messages;
}

} // namespace kwitomat
