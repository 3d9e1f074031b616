// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/presentation/payee_form_controller.h"

#include "core/invoice/nip.h"
#include "core/utils/error.h"
#include "core/utils/iban_validator.h"
#include "core/utils/text_limit.h"
#include "features/payees/domain/payee_notifier.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

// Takes a payee from typed texts to a stored record. The setters write into m_texts, and save()
// checks those texts, builds the trimmed record from them and hands it to the notifier. If the
// record's alias belongs to another payee, save() stops and parks both in m_pending;
// confirmReplace() then runs save() again with that lookup switched off. Changing a text or
// loading another payee drops the parked question, so an answer always concerns the texts on
// screen.
PayeeFormController::PayeeFormController(QObject* parent) : QObject(parent) {}

PayeeFormController::PayeeFormController(PayeeNotifier* notifier, QObject* parent)
    : QObject(parent), m_notifier(notifier) {}

QString PayeeFormController::aliasMessage(const QString& alias) {
    return alias.trimmed().isEmpty() ? u"Alias jest wymagany"_s : QString();
}

QString PayeeFormController::kontoMessage(const QString& konto) {
    // The account is optional; its control digits are left to the transfer form's checks.
    if (konto.trimmed().isEmpty() || IbanValidator::validate(konto)) {
        return {};
    }
    return u"Nieprawidłowy numer konta"_s;
}

QString PayeeFormController::nipMessage(const QString& nip) {
    if (nip.trimmed().isEmpty() || isValidNip(nip)) {
        return {};
    }
    return u"Nieprawidłowy NIP (10 cyfr z poprawną cyfrą kontrolną)"_s;
}

// The alias must take its final form here, because otherPayeeUnder compares the built one: " żaba
// " becomes "ŻABA" and so meets a stored "ŻABA".
PayeeModel PayeeFormController::buildPayee(const PayeeModel& typed) {
    return PayeeModel{
        .alias = typed.alias.trimmed().toUpper(),
        .odbiorca = typed.odbiorca.trimmed(),
        .odbiorcaCd = typed.odbiorcaCd.trimmed(),
        .konto = IbanValidator::withoutWhitespace(typed.konto),
        .kwota = typed.kwota.trimmed(),
        .tytul = typed.tytul.trimmed(),
        .tytulCd = typed.tytulCd.trimmed(),
        .nip = normalizeNip(typed.nip),
    };
}

void PayeeFormController::setPayeeNotifier(PayeeNotifier* notifier) {
    if (notifier == m_notifier) {
        return;
    }
    m_notifier = notifier;
    emit payeeNotifierChanged();
}

void PayeeFormController::setPayee(const PayeeModel& payee) {
    edit(payee);
}

void PayeeFormController::clearPayee() {
    edit(std::nullopt);
}

void PayeeFormController::edit(std::optional<PayeeModel> payee) {
    // The texts are copied before the next line moves the payee away. Texts, payee and messages
    // are all in place before setPending, which may emit the first signal, so a listener never
    // sees a mix of two payees.
    m_texts = payee.value_or(PayeeModel());
    m_payee = std::move(payee);
    m_aliasError.clear();
    m_kontoError.clear();
    m_nipError.clear();
    setPending(std::nullopt);
    emit payeeChanged();
    emit textsChanged();
    emit errorsChanged();
}

QString PayeeFormController::title() const {
    return editing() ? u"Edytuj odbiorcę"_s : u"Dodaj odbiorcę"_s;
}

QString PayeeFormController::buttonText() const {
    return editing() ? u"Zapisz zmiany"_s : u"Dodaj odbiorcę"_s;
}

void PayeeFormController::setText(QString& field, const QString& text) {
    // Writing back the same text, as a two-way binding may do, neither drops an open question nor
    // emits again.
    if (field == text) {
        return;
    }
    field = text;
    // A question about other texts no longer stands.
    setPending(std::nullopt);
    emit textsChanged();
}

QString PayeeFormController::replaceQuestion() const {
    if (!m_pending) {
        return {};
    }
    return u"Odbiorca o aliasie %1 już istnieje — zastąpić?"_s.arg(m_pending->first.alias);
}

PayeeModel PayeeFormController::existingPayee() const {
    return m_pending ? m_pending->first : PayeeModel();
}

PayeeModel PayeeFormController::replacingPayee() const {
    return m_pending ? m_pending->second : PayeeModel();
}

// Looks in the notifier's published book and returns a copy of the first payee with the same
// alias, or nothing when there is no notifier.
std::optional<PayeeModel> PayeeFormController::otherPayeeUnder(const PayeeModel& payee) const {
    if (m_notifier.isNull()) {
        return std::nullopt;
    }
    // The edited payee's alias is normalised first, since a hand-written book may hold "jan" where
    // the built record has "JAN"; that is still the same payee and needs no question. Renaming
    // "ANNA" to an existing "JAN" gets past this check and is asked about.
    if (editing() && m_payee->alias.trimmed().toUpper() == payee.alias) {
        return std::nullopt;
    }
    for (const PayeeModel& stored : m_notifier->state()) {
        if (stored.alias == payee.alias) {
            return stored;
        }
    }
    return std::nullopt;
}

void PayeeFormController::setPending(std::optional<std::pair<PayeeModel, PayeeModel>> pending) {
    // Only clearing what is already clear is silent; setting a question emits replaceChanged even
    // if it equals the one before.
    if (!pending && !m_pending) {
        return;
    }
    m_pending = std::move(pending);
    emit replaceChanged();
}

bool PayeeFormController::confirmReplace() {
    // With no question open there is nothing to agree to, so a stray call must not store anything.
    if (!m_pending) {
        return false;
    }
    // The flag lasts for this one call. Left on, it would let a later save write over another
    // payee without asking.
    m_replaceConfirmed = true;
    const bool saved = save();
    m_replaceConfirmed = false;
    return saved;
}

void PayeeFormController::cancelReplace() {
    setPending(std::nullopt);
}

QStringList PayeeFormController::lengthMessages(const PayeeModel& texts) {
    return textLengthMessages({
        {u"Alias"_s, texts.alias},
        {u"Nazwa odbiorcy (linia 1)"_s, texts.odbiorca},
        {u"Nazwa odbiorcy (linia 2)"_s, texts.odbiorcaCd},
        {u"Numer konta"_s, texts.konto},
        {u"Kwota"_s, texts.kwota},
        {u"Tytułem (linia 1)"_s, texts.tytul},
        {u"Tytułem (linia 2)"_s, texts.tytulCd},
        {u"NIP"_s, texts.nip},
    });
}

bool PayeeFormController::save() {
    // Every check runs every time, so all the messages can show at once.
    const QString aliasError = aliasMessage(m_texts.alias);
    const QString kontoError = kontoMessage(m_texts.konto);
    const QString nipError = nipMessage(m_texts.nip);
    // Compared with the messages on show, so that errorsChanged goes out only on a difference,
    // which includes a message going away once its field is put right.
    if (aliasError != m_aliasError || kontoError != m_kontoError || nipError != m_nipError) {
        m_aliasError = aliasError;
        m_kontoError = kontoError;
        m_nipError = nipError;
        emit errorsChanged();
    }
    if (!aliasError.isEmpty() || !kontoError.isEmpty() || !nipError.isEmpty()) {
        return false;
    }
    // Lengths are measured on the texts as typed, before trimming, so spaces at the ends count
    // too.
    const QStringList tooLong = lengthMessages(m_texts);
    if (!tooLong.isEmpty()) {
        m_notices.postError(tooLong.join(u'\n'));
        return false;
    }

    const PayeeModel payee = buildPayee(m_texts);
    // A guard on the text actually stored; the field check above already covers every
    // whitespace variant, so this only fires if the two ever disagree.
    if (!payee.konto.isEmpty() && !IbanValidator::validate(payee.konto)) {
        m_notices.post(u"Niepoprawny numer konta"_s);
        return false;
    }
    if (m_notifier.isNull()) {
        return false;
    }
    if (!m_replaceConfirmed) {
        if (std::optional<PayeeModel> other = otherPayeeUnder(payee)) {
            // The stored payee goes first and the new record second, the order existingPayee and
            // replacingPayee read them in.
            setPending(std::pair{*std::move(other), payee});
            return false;
        }
    }
    // The question is closed before the write. If the write then fails, the sheet stays open and
    // the next save looks the alias up and asks again.
    setPending(std::nullopt);
    try {
        m_notifier->save(payee);
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
        return false;
    }
    // Reached whenever the notifier did not throw. A clash with another window's change does not
    // throw either, so the sheet closes then too and the notifier's own conflict() carries the
    // question on.
    emit closeRequested();
    return true;
}

} // namespace kwitomat
