// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/transfer_form_controller.h"

#include "core/invoice/nip.h"
#include "core/utils/error.h"
#include "core/utils/iban_validator.h"
#include "features/settings/data/settings_keys.h"
#include "features/transfer/domain/print_fit.h"
#include "features/transfer/domain/transfer_validation.h"

#include <QMetaEnum>
#include <QSet>
#include <algorithm>

namespace kwitomat {

using namespace Qt::Literals::StringLiterals;

namespace {

// A list with a place for every field, so that QML reads it by FormField.
template <typename T> QList<T> byFieldIndex(const QMap<FormField, T>& values) {
    QList<T> list(QMetaEnum::fromType<FormField>().keyCount());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        list[qsizetype(it.key())] = it.value();
    }
    return list;
}

} // namespace

const QList<FormField> TransferFormController::kFieldOrder = {
    FormField::Nazwa,    FormField::Adres,      FormField::KontoZleceniodawcy,
    FormField::Odbiorca, FormField::OdbiorcaCd, FormField::Konto,
    FormField::Waluta,   FormField::Kwota,      FormField::Tytul1,
    FormField::Tytul2,   FormField::Nip};

TransferFormController::TransferFormController(QObject* parent) : QObject(parent) {
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kSaveRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (m_senderPending) {
            saveSender();
        }
    });
    connect(&m_recent, &HistoryListModel::openRequested, this,
            &TransferFormController::previewRequested);
    connect(this, &TransferFormController::formChanged, this,
            &TransferFormController::lengthsChanged);
    connect(this, &TransferFormController::senderChanged, this,
            &TransferFormController::lengthsChanged);
}

TransferFormController::TransferFormController(TransferNotifier* transfer,
                                               SettingsNotifier* settings, PayeeNotifier* payees,
                                               HistoryListNotifier* history, QObject* parent)
    : TransferFormController(parent) {
    setTransferNotifier(transfer);
    setSettingsNotifier(settings);
    setPayeeNotifier(payees);
    setHistoryList(history);
}

void TransferFormController::setTransferNotifier(TransferNotifier* notifier) {
    if (!m_transfer.isNull()) {
        disconnect(m_transfer, nullptr, this, nullptr);
    }
    m_transfer = notifier;
    m_recent.setTransferForm(notifier);
    if (!m_transfer.isNull()) {
        connect(m_transfer, &TransferNotifier::stateChanged, this,
                &TransferFormController::formChanged);
        connect(m_transfer, &TransferNotifier::stateChanged, this,
                &TransferFormController::dropPassedFieldErrors);
    }
    emit formChanged();
}

void TransferFormController::setSettingsNotifier(SettingsNotifier* notifier) {
    if (!m_settings.isNull()) {
        disconnect(m_settings, nullptr, this, nullptr);
    }
    m_settings = notifier;
    m_calibration.setSettings(notifier);
    m_senderPending = false;
    m_stored = storedPayer();
    m_local = m_stored;
    if (!m_settings.isNull()) {
        connect(m_settings, &SettingsNotifier::stateChanged, this,
                &TransferFormController::onSettingsPublished);
        // The calibration decides how small a long value prints.
        connect(m_settings, &SettingsNotifier::stateChanged, this,
                &TransferFormController::lengthsChanged);
    }
    emit senderChanged();
}

void TransferFormController::setPayeeNotifier(PayeeNotifier* notifier) {
    if (!m_payees.isNull()) {
        disconnect(m_payees, nullptr, this, nullptr);
    }
    m_payees = notifier;
    if (!m_payees.isNull()) {
        connect(m_payees, &PayeeNotifier::stateChanged, this,
                &TransferFormController::payeesChanged);
    }
    emit payeesChanged();
}

void TransferFormController::setHistoryList(HistoryListNotifier* list) {
    if (m_recent.history() != list) {
        m_recent.setHistory(list);
        emit historyListChanged();
    }
}

void TransferFormController::setNotices(NoticeBoard* notices) {
    m_calibration.setNotices(notices);
    if (m_notices.setBoard(notices)) {
        emit noticesChanged();
    }
}

TransferFormState TransferFormController::form() const {
    return !m_transfer.isNull() ? m_transfer->state() : TransferFormState();
}

QMap<FormField, FieldFit> TransferFormController::lengths() const {
    // The payer's data as typed, which may not be stored yet, over the stored settings.
    const Settings settings = (!m_settings.isNull() ? m_settings->state() : Settings{})
                                  .mergedWith({{settings::kNazwa, m_local.nazwa},
                                               {settings::kAdres, m_local.adres},
                                               {settings::kKontoZleceniodawcy, m_local.konto},
                                               {settings::kWplataGotowkowa, m_local.gotowka}});
    QMap<FormField, FieldFit> shown;
    for (const RowLength& row : rowLengths(form(), settings)) {
        if (row.fit == LengthFit::Fits && row.counter.text.isEmpty()) {
            continue;
        }
        static const QString levels[] = {QString(), u"squeezed"_s, u"smaller"_s, u"tooLong"_s};
        shown.insert(row.field, FieldFit{.counter = row.counter.text,
                                         .note = row.note,
                                         .level = levels[static_cast<int>(row.fit)]});
    }
    return shown;
}

QList<FieldFit> TransferFormController::lengthsForQml() const {
    return byFieldIndex(lengths());
}

QStringList TransferFormController::payeeAliases() const {
    QStringList aliases;
    if (!m_payees.isNull()) {
        for (const PayeeModel& payee : m_payees->state()) {
            aliases << payee.alias;
        }
    }
    // QString orders by UTF-16 code unit, so "Ą" and the other Polish capitals follow "Z".
    std::sort(aliases.begin(), aliases.end());
    return aliases;
}

void TransferFormController::editOdbiorca(const QString& text) {
    if (!m_transfer.isNull()) {
        m_transfer->updateOdbiorca(text);
    }
}
void TransferFormController::editOdbiorcaCd(const QString& text) {
    if (!m_transfer.isNull()) {
        m_transfer->updateOdbiorcaCd(text);
    }
}

QString TransferFormController::editKonto(const QString& text) {
    const QString compact = IbanValidator::withoutWhitespace(text);
    // Only 26 digits are regrouped: "PL" with 24 digits, on the way to a prefixed number typed
    // key by key, also has 26 characters and must stay as typed.
    const bool digitsOnly = std::all_of(compact.cbegin(), compact.cend(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
    const QString shown =
        compact.size() == 26 && digitsOnly ? IbanValidator::format(compact) : text;
    if (!m_transfer.isNull()) {
        m_transfer->updateKonto(shown);
    }
    return shown;
}

void TransferFormController::editWaluta(const QString& text) {
    if (!m_transfer.isNull()) {
        m_transfer->updateWaluta(text);
    }
}
void TransferFormController::editKwota(const QString& text) {
    if (!m_transfer.isNull()) {
        m_transfer->updateKwota(text);
    }
}
void TransferFormController::editTytul1(const QString& text) {
    if (!m_transfer.isNull()) {
        m_transfer->updateTytul1(text);
    }
}
void TransferFormController::editTytul2(const QString& text) {
    if (!m_transfer.isNull()) {
        m_transfer->updateTytul2(text);
    }
}
void TransferFormController::editNip(const QString& text) {
    if (!m_transfer.isNull()) {
        m_transfer->updateNip(text);
    }
}
void TransferFormController::chooseOdcinek(Odcinek value) {
    if (!m_transfer.isNull()) {
        m_transfer->updateOdcinek(value);
    }
}

TransferFormController::Payer TransferFormController::storedPayer() const {
    if (m_settings.isNull()) {
        return {};
    }
    const Settings& stored = m_settings->state();
    return {.nazwa = stored.nazwa(),
            .adres = stored.adres(),
            .konto = stored.kontoZleceniodawcy(),
            .gotowka = stored.wplataGotowkowa()};
}

void TransferFormController::onSettingsPublished() {
    const Payer stored = storedPayer();
    const bool payerChanged = stored != m_stored;
    m_stored = stored;
    if (m_saving) {
        return; // our own save; saveSender settles the rest
    }
    if (payerChanged) {
        // Someone stored newer payer data (this page's save, the settings page, a reset).
        m_senderPending = false;
        if (m_local != stored) {
            m_local = stored;
            emit senderChanged();
            dropPassedFieldErrors();
        }
    } else if (m_senderPending) {
        // A map that leaves the payer alone (a calibration step, say) must not bring back the
        // old payer data over what was typed; store the typed data again instead, once the
        // update that published this map has returned.
        if (!m_retryQueued) {
            m_retryQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_retryQueued = false;
                    if (m_senderPending) {
                        saveSender();
                    }
                },
                Qt::QueuedConnection);
        }
    }
}

void TransferFormController::saveSender() {
    if (m_settings.isNull()) {
        return;
    }
    m_senderPending = true;
    m_saving = true;
    try {
        m_settings->update({{settings::kNazwa, m_local.nazwa},
                            {settings::kAdres, m_local.adres},
                            {settings::kKontoZleceniodawcy, m_local.konto},
                            {settings::kWplataGotowkowa, m_local.gotowka}});
        m_senderPending = false;
        m_saveFailureShown = false;
        m_retryTimer.stop();
    } catch (const std::exception& e) {
        // The typed text stays in the fields. The store is left alone for a while (a locked
        // database costs a wait on every try), then the timer or a publication tries again.
        m_retryTimer.start();
        if (!m_saveFailureShown) {
            m_saveFailureShown = true;
            m_notices.postFailure(u"Błąd zapisu: "_s, e);
        }
    }
    m_saving = false;
}

void TransferFormController::saveSenderSoon() {
    if (m_retryTimer.isActive()) {
        m_senderPending = true; // the timer stores it
        return;
    }
    saveSender();
}

void TransferFormController::editSenderNazwa(const QString& text) {
    m_local.nazwa = text;
    emit senderChanged();
    saveSenderSoon();
    dropPassedFieldErrors();
}
void TransferFormController::editSenderAdres(const QString& text) {
    m_local.adres = text;
    emit senderChanged();
    saveSenderSoon();
    dropPassedFieldErrors();
}
void TransferFormController::editSenderKonto(const QString& text) {
    m_local.konto = text;
    emit senderChanged();
    saveSenderSoon();
    dropPassedFieldErrors();
}
void TransferFormController::toggleWplataGotowkowa() {
    m_local.gotowka = !m_local.gotowka;
    emit senderChanged();
    saveSenderSoon();
}

void TransferFormController::validateAndProceed() {
    if (m_transfer.isNull()) {
        return;
    }
    // The notification keeps the checks' own order: the transfer first, then the payer.
    const QList<FieldMessage> failing = failingFields();
    if (!failing.isEmpty()) {
        QStringList messages;
        m_fieldErrors.clear();
        for (const FieldMessage& check : failing) {
            messages << check.message;
            QString& shown = m_fieldErrors[check.field];
            shown += shown.isEmpty() ? check.message : u'\n' + check.message;
        }
        emit fieldErrorsChanged();
        // The payer's account field is hidden while paying in cash: nothing there to focus.
        const auto first = std::ranges::find_if(kFieldOrder, [this](FormField field) {
            return m_fieldErrors.contains(field) &&
                   (field != FormField::KontoZleceniodawcy || !m_local.gotowka);
        });
        if (first != kFieldOrder.end()) {
            emit checkFailed(*first);
        }
        m_notices.postError(messages.join(u'\n'));
        return;
    }
    if (!m_fieldErrors.isEmpty()) {
        m_fieldErrors.clear();
        emit fieldErrorsChanged();
    }
    // A desktop has no haptic device, so the medium feedback is nothing here.
    emit previewRequested();
}

QList<FieldMessage> TransferFormController::failingFields() const {
    QList<FieldMessage> failing;
    if (!m_transfer.isNull()) {
        failing = checkTransfer(m_transfer->state(), m_repository);
    }
    failing.append(checkPayerTexts(m_local.nazwa, m_local.adres, m_local.konto));
    return failing;
}

void TransferFormController::dropPassedFieldErrors() {
    if (m_fieldErrors.isEmpty()) {
        return;
    }
    QSet<FormField> stillFailing;
    for (const FieldMessage& check : failingFields()) {
        stillFailing.insert(check.field);
    }
    const auto dropped = m_fieldErrors.removeIf(
        [&stillFailing](const auto& error) { return !stillFailing.contains(error.key()); });
    if (dropped > 0) {
        emit fieldErrorsChanged();
    }
}

QStringList TransferFormController::fieldErrorsForQml() const {
    return byFieldIndex(m_fieldErrors);
}

QString TransferFormController::aliasForName(const QString& name) {
    qsizetype length = std::min<qsizetype>(name.size(), kAliasLength);
    // Cutting between the halves of a surrogate pair would leave text that cannot be stored.
    if (length < name.size() && length > 0 && name.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return name.left(length).toUpper();
}

void TransferFormController::quickSavePayee() {
    if (m_transfer.isNull() || m_payees.isNull()) {
        return;
    }
    const TransferFormState& state = m_transfer->state();
    const QString name = state.odbiorca().trimmed();
    if (name.isEmpty()) {
        m_notices.post(u"Wpisz nazwę odbiorcy przed zapisem"_s, NoticeBoard::kHintMs);
        return;
    }
    // The book keeps only a checked tax number; a wrong one must not vanish from a payee
    // reported as saved.
    const QString nip = normalizeNip(state.nip());
    if (nip.isEmpty() && !state.nip().trimmed().isEmpty()) {
        m_notices.postError(kNipMessage);
        return;
    }
    const PayeeModel payee{.alias = aliasForName(name),
                           .odbiorca = name,
                           .odbiorcaCd = state.odbiorcaCd().trimmed(),
                           .konto = IbanValidator::withoutWhitespace(state.konto()),
                           .kwota = state.kwota().trimmed(),
                           .tytul = state.tytul1().trimmed(),
                           .tytulCd = state.tytul2().trimmed(),
                           .nip = nip};
    try {
        m_payees->save(payee);
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
        return;
    }
    m_notices.post(u"Odbiorca \"%1\" zapisany"_s.arg(payee.alias), NoticeBoard::kConfirmationMs);
}

void TransferFormController::clearAll() {
    if (m_transfer.isNull()) {
        return;
    }
    // A cleared form starts over: no field is marked before the next check.
    if (!m_fieldErrors.isEmpty()) {
        m_fieldErrors.clear();
        emit fieldErrorsChanged();
    }
    m_transfer->reset();
    // Fields that differ from the record are put back even when the record was already the
    // default one and nothing was published.
    emit formChanged();
}

void TransferFormController::pickPayee(const QString& alias) {
    if (alias.isEmpty() || m_transfer.isNull() || m_payees.isNull()) {
        return;
    }
    const QList<PayeeModel>& book = m_payees->state();
    const auto it = std::find_if(book.cbegin(), book.cend(),
                                 [&](const PayeeModel& p) { return p.alias == alias; });
    if (it == book.cend()) {
        return;
    }
    m_transfer->loadFromPayee({.konto = it->konto,
                               .kwota = it->kwota,
                               .odbiorca = it->odbiorca,
                               .odbiorcaCd = it->odbiorcaCd,
                               .tytul1 = it->tytul,
                               .tytul2 = it->tytulCd,
                               .nip = it->nip});
}

} // namespace kwitomat
