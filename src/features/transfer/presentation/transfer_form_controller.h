#pragma once

#include "features/transfer/data/transfer_repository.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

namespace kwitomat {

class HistoryListNotifier;
class PayeeNotifier;
class SettingsNotifier;
class TransferNotifier;

// Everything the transfer form page does besides drawing: it forwards edits to the holders,
// keeps the payer fields in step with the settings, offers the payee aliases, the recent
// transfers and the calibration values, and runs the page's actions. One per page; the holders
// it works on belong to the application container.
//
// Navigation and notifications are left to the page: the controller only asks for them through
// previewRequested and notificationRequested, so it stays free of the window.
class TransferFormController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* transferNotifier READ transferNotifierObject WRITE setTransferNotifier
                   NOTIFY formChanged)
    Q_PROPERTY(QObject* settingsNotifier READ settingsNotifierObject WRITE setSettingsNotifier
                   NOTIFY senderChanged)
    Q_PROPERTY(
        QObject* payeeNotifier READ payeeNotifierObject WRITE setPayeeNotifier NOTIFY payeesChanged)
    Q_PROPERTY(QObject* historyList READ historyListObject WRITE setHistoryList NOTIFY
                   recentHistoryChanged)

    // The transfer record as texts: odbiorca, odbiorcaCd, konto, waluta, kwota, tytul1, tytul2,
    // odcinek.
    Q_PROPERTY(QVariantMap form READ form NOTIFY formChanged)
    Q_PROPERTY(QString senderNazwa READ senderNazwa NOTIFY senderChanged)
    Q_PROPERTY(QString senderAdres READ senderAdres NOTIFY senderChanged)
    Q_PROPERTY(QString senderKonto READ senderKonto NOTIFY senderChanged)
    Q_PROPERTY(bool wplataGotowkowa READ wplataGotowkowa NOTIFY senderChanged)
    Q_PROPERTY(QStringList payeeAliases READ payeeAliases NOTIFY payeesChanged)
    // At most five maps with "data", "odbiorca" and "kwota" (empty where the entry lacks one).
    Q_PROPERTY(QVariantList recentHistory READ recentHistory NOTIFY recentHistoryChanged)
    // One map per slider: key, label, min, max, value (the stored real or the default).
    Q_PROPERTY(QVariantList calibration READ calibration NOTIFY calibrationChanged)

public:
    static constexpr int kRecentHistoryCount = 5;
    static constexpr int kAliasLength = 20;
    static constexpr int kErrorDurationMs = 4000;
    static constexpr int kSavedDurationMs = 3000;
    static constexpr int kMissingNameDurationMs = 2000;
    // After a failed payer save, edits wait this long before the store is tried again.
    static constexpr int kSaveRetryMs = 2000;

    explicit TransferFormController(QObject* parent = nullptr);
    TransferFormController(TransferNotifier* transfer, SettingsNotifier* settings,
                           PayeeNotifier* payees, HistoryListNotifier* history,
                           QObject* parent = nullptr);

    [[nodiscard]] QObject* transferNotifierObject() const;
    [[nodiscard]] QObject* settingsNotifierObject() const;
    [[nodiscard]] QObject* payeeNotifierObject() const;
    [[nodiscard]] QObject* historyListObject() const;
    void setTransferNotifier(QObject* notifier);
    void setSettingsNotifier(QObject* notifier);
    void setPayeeNotifier(QObject* notifier);
    void setHistoryList(QObject* list);

    [[nodiscard]] QVariantMap form() const;
    [[nodiscard]] const QString& senderNazwa() const { return m_local.nazwa; }
    [[nodiscard]] const QString& senderAdres() const { return m_local.adres; }
    [[nodiscard]] const QString& senderKonto() const { return m_local.konto; }
    [[nodiscard]] bool wplataGotowkowa() const { return m_local.gotowka; }
    [[nodiscard]] QStringList payeeAliases() const;
    [[nodiscard]] QVariantList recentHistory() const;
    [[nodiscard]] QVariantList calibration() const;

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
    Q_INVOKABLE void chooseOdcinek(const QString& value);

    // Edits of the payer's data; each stores the four payer keys at once.
    Q_INVOKABLE void editSenderNazwa(const QString& text);
    Q_INVOKABLE void editSenderAdres(const QString& text);
    Q_INVOKABLE void editSenderKonto(const QString& text);
    Q_INVOKABLE void toggleWplataGotowkowa();

    // The five checks; one error notification listing every failure, or previewRequested.
    Q_INVOKABLE void validateAndProceed();
    // Stores the typed payee under the first characters of its name, upper-cased.
    Q_INVOKABLE void quickSavePayee();
    // Empties the transfer; the payer's data and everything stored stay.
    Q_INVOKABLE void clearAll();
    // Reloads the recent transfer at the index into the form; false when there is none.
    Q_INVOKABLE bool loadFromHistory(int index);
    // Reloads it and asks for the preview without the checks.
    Q_INVOKABLE void openFromHistory(int index);
    // Fills the six payee fields from the book; an unknown alias does nothing.
    Q_INVOKABLE void pickPayee(const QString& alias);
    // Stores one calibration value; a failed write leaves the slider where the store is.
    Q_INVOKABLE void setCalibration(const QString& key, double value);

    // The value beside a slider: one decimal, a decimal point.
    Q_INVOKABLE static QString formatCalibrationValue(double value);
    // The alias a quick save stores for a payee name (already trimmed).
    static QString aliasForName(const QString& name);

signals:
    void formChanged();
    void senderChanged();
    void payeesChanged();
    void recentHistoryChanged();
    void calibrationChanged();
    void previewRequested();
    void notificationRequested(const QString& text, int durationMs, bool isError);

private:
    struct Payer {
        QString nazwa;
        QString adres;
        QString konto;
        bool gotowka = true;
        friend bool operator==(const Payer&, const Payer&) = default;
    };

    [[nodiscard]] Payer storedPayer() const;
    void onSettingsPublished();
    void saveSender();
    // saveSender, unless a failed save's retry is due: then the retry stores the typed data.
    void saveSenderSoon();

    QPointer<TransferNotifier> m_transfer;
    QPointer<SettingsNotifier> m_settings;
    QPointer<PayeeNotifier> m_payees;
    QPointer<HistoryListNotifier> m_history;
    TransferRepository m_repository;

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
};

} // namespace kwitomat
