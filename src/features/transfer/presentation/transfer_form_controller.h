// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "features/payees/domain/payee_notifier.h"
#include "features/settings/domain/history_list_notifier.h"
#include "features/settings/domain/settings_notifier.h"
#include "features/transfer/data/transfer_repository.h"
#include "features/transfer/domain/transfer_form_state.h"
#include "features/transfer/domain/transfer_notifier.h"
#include "features/transfer/domain/transfer_validation.h"
#include "features/transfer/presentation/calibration_model.h"
#include "features/transfer/presentation/history_list_model.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQmlIntegration>

namespace kwitomat {

// How a field's printed value meets its row, as the field shows it: `counter` at the top right
// of the box (cells used of the row's cells, "31/27", near or past the end), `note` in words
// under it (when it does not simply fit) and `level`: "" (fits), "squeezed", "smaller" or
// "tooLong" (shown in the error colour). All empty: nothing is shown.
class FieldFit {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString counter MEMBER counter CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(QString level MEMBER level CONSTANT)

public:
    QString counter;
    QString note;
    QString level;
    friend bool operator==(const FieldFit&, const FieldFit&) = default;
};

// Everything the transfer form page does besides drawing: it forwards edits to the holders,
// keeps the payer fields in step with the settings, offers the payee aliases, the recent
// transfers and the calibration values, and runs the page's actions. One per page; the holders
// it works on belong to the application container.
//
// Navigation is left to the page: the controller only asks for it through previewRequested, so
// it stays free of the window; its messages go to the notice board the page gives it.
class TransferFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The holders the page works on (QML: TransferForm, SettingsState, PayeeState, HistoryList).
    Q_PROPERTY(kwitomat::TransferNotifier* transferNotifier READ transferNotifier WRITE
                   setTransferNotifier NOTIFY formChanged)
    Q_PROPERTY(kwitomat::SettingsNotifier* settingsNotifier READ settingsNotifier WRITE
                   setSettingsNotifier NOTIFY senderChanged)
    Q_PROPERTY(kwitomat::PayeeNotifier* payeeNotifier READ payeeNotifier WRITE setPayeeNotifier
                   NOTIFY payeesChanged)
    Q_PROPERTY(kwitomat::HistoryListNotifier* historyList READ historyList WRITE setHistoryList
                   NOTIFY historyListChanged)
    // Where its messages go (QML: Notifications).
    Q_PROPERTY(kwitomat::NoticeBoard* notices READ notices WRITE setNotices NOTIFY noticesChanged)

    // The transfer record the fields show.
    Q_PROPERTY(kwitomat::TransferFormState form READ form NOTIFY formChanged)
    // How each field's printed value meets its row (rowLengths, the rule the preview and the
    // page share), indexed by FormField. Fields that fit clear of their row's end have an empty
    // FieldFit.
    Q_PROPERTY(QList<kwitomat::FieldFit> lengths READ lengthsForQml NOTIFY lengthsChanged)
    Q_PROPERTY(QString senderNazwa READ senderNazwa NOTIFY senderChanged)
    Q_PROPERTY(QString senderAdres READ senderAdres NOTIFY senderChanged)
    Q_PROPERTY(QString senderKonto READ senderKonto NOTIFY senderChanged)
    Q_PROPERTY(bool wplataGotowkowa READ wplataGotowkowa NOTIFY senderChanged)
    Q_PROPERTY(QStringList payeeAliases READ payeeAliases NOTIFY payeesChanged)
    // The newest five transfers of the history; opening one asks for the preview.
    Q_PROPERTY(kwitomat::HistoryListModel* recentHistory READ recentHistory CONSTANT)
    // The calibration sliders with their stored values.
    Q_PROPERTY(kwitomat::CalibrationModel* calibration READ calibration CONSTANT)
    // The message under each field that failed the last check, indexed by FormField (an empty
    // text for the others); an error goes as soon as its field is edited into passing, and all
    // go with clearAll.
    Q_PROPERTY(QStringList fieldErrors READ fieldErrorsForQml NOTIFY fieldErrorsChanged)

public:
    static constexpr int kRecentHistoryCount = 5;
    static constexpr int kAliasLength = 20;
    // After a failed payer save, edits wait this long before the store is tried again.
    static constexpr int kSaveRetryMs = 2000;

    // The page's fields from top to bottom.
    static const QList<FormField> kFieldOrder;

    explicit TransferFormController(QObject* parent = nullptr);
    TransferFormController(TransferNotifier* transfer, SettingsNotifier* settings,
                           PayeeNotifier* payees, HistoryListNotifier* history,
                           QObject* parent = nullptr);

    [[nodiscard]] TransferNotifier* transferNotifier() const { return m_transfer; }
    [[nodiscard]] SettingsNotifier* settingsNotifier() const { return m_settings; }
    [[nodiscard]] PayeeNotifier* payeeNotifier() const { return m_payees; }
    [[nodiscard]] HistoryListNotifier* historyList() const { return m_recent.history(); }
    void setTransferNotifier(TransferNotifier* notifier);
    void setSettingsNotifier(SettingsNotifier* notifier);
    void setPayeeNotifier(PayeeNotifier* notifier);
    void setHistoryList(HistoryListNotifier* list);
    [[nodiscard]] NoticeBoard* notices() const { return m_notices.board(); }
    void setNotices(NoticeBoard* notices);

    [[nodiscard]] TransferFormState form() const;
    // The fields whose printed value comes near or past the end of its row, and how.
    [[nodiscard]] QMap<FormField, FieldFit> lengths() const;
    [[nodiscard]] QList<FieldFit> lengthsForQml() const;
    [[nodiscard]] const QString& senderNazwa() const { return m_local.nazwa; }
    [[nodiscard]] const QString& senderAdres() const { return m_local.adres; }
    [[nodiscard]] const QString& senderKonto() const { return m_local.konto; }
    [[nodiscard]] bool wplataGotowkowa() const { return m_local.gotowka; }
    [[nodiscard]] QStringList payeeAliases() const;
    [[nodiscard]] HistoryListModel* recentHistory() { return &m_recent; }
    [[nodiscard]] CalibrationModel* calibration() { return &m_calibration; }
    [[nodiscard]] const QMap<FormField, QString>& fieldErrors() const { return m_fieldErrors; }
    [[nodiscard]] QStringList fieldErrorsForQml() const;

    // Edits of the transfer fields, each with the field's whole new text.
    Q_INVOKABLE void editOdbiorca(const QString& text);
    Q_INVOKABLE void editOdbiorcaCd(const QString& text);
    // Returns what the account field must show: 26 digits (spaces aside) come back grouped in
    // fours, anything else exactly as typed. The page puts the cursor at the end when the
    // returned text differs from what the field holds.
    Q_INVOKABLE QString editKonto(const QString& text);
    Q_INVOKABLE void editWaluta(const QString& text);
    Q_INVOKABLE void editKwota(const QString& text);
    Q_INVOKABLE void editTytul1(const QString& text);
    Q_INVOKABLE void editTytul2(const QString& text);
    Q_INVOKABLE void editNip(const QString& text);
    Q_INVOKABLE void chooseOdcinek(kwitomat::stubs::Odcinek value);
    // A transfer field's caption on the page: the name its messages and notes use (fieldLabel).
    Q_INVOKABLE QString labelOf(kwitomat::fields::FormField field) const {
        return fieldLabel(field);
    }

    // Edits of the payer's data; each stores the four payer keys at once.
    Q_INVOKABLE void editSenderNazwa(const QString& text);
    Q_INVOKABLE void editSenderAdres(const QString& text);
    Q_INVOKABLE void editSenderKonto(const QString& text);
    Q_INVOKABLE void toggleWplataGotowkowa();

    // The five checks; on failure the fields' messages, checkFailed and one error notification
    // listing every failure, otherwise previewRequested.
    Q_INVOKABLE void validateAndProceed();
    // Stores the typed payee under the first characters of its name, upper-cased.
    Q_INVOKABLE void quickSavePayee();
    // Empties the transfer; the payer's data and everything stored stay.
    Q_INVOKABLE void clearAll();
    // Fills the payee fields from the book; an unknown alias does nothing.
    Q_INVOKABLE void pickPayee(const QString& alias);
    // The alias a quick save stores for a payee name (already trimmed).
    static QString aliasForName(const QString& name);

signals:
    void formChanged();
    void senderChanged();
    // The transfer, the payer's data or the calibration changed.
    void lengthsChanged();
    void payeesChanged();
    void historyListChanged();
    // After the checks passed, or for a recent transfer opened without them.
    void previewRequested();
    // A check failed; `firstField` is the top-most failing field the user can see, to be
    // focused and scrolled to before the notification appears.
    void checkFailed(kwitomat::fields::FormField firstField);
    void fieldErrorsChanged();
    void noticesChanged();

private:
    struct Payer {
        QString nazwa;
        QString adres;
        QString konto;
        bool gotowka = true;
        friend bool operator==(const Payer&, const Payer&) = default;
    };

    [[nodiscard]] Payer storedPayer() const;
    // Every failing check of the transfer and the payer's texts, by the page's field names.
    [[nodiscard]] QList<FieldMessage> failingFields() const;
    // Drops the errors of fields that pass now; the others keep their message until the next
    // check, so an error does not change under the user's hands while they type.
    void dropPassedFieldErrors();
    void onSettingsPublished();
    void saveSender();
    // saveSender, unless a failed save's retry is due: then the retry stores the typed data.
    void saveSenderSoon();

    QPointer<TransferNotifier> m_transfer;
    QPointer<SettingsNotifier> m_settings;
    QPointer<PayeeNotifier> m_payees;
    NoticeTarget m_notices;
    TransferRepository m_repository;
    HistoryListModel m_recent{kRecentHistoryCount, this};
    CalibrationModel m_calibration{this};

    // What the payer fields show; it runs ahead of the store while a save has not succeeded.
    Payer m_local;
    // The payer's data in the last settings map seen.
    Payer m_stored;
    // The last typed payer data has not reached the store yet.
    bool m_senderPending = false;
    bool m_saving = false;
    bool m_retryQueued = false;
    bool m_saveFailureShown = false;
    QTimer m_retryTimer;
    QMap<FormField, QString> m_fieldErrors;
};

} // namespace kwitomat
