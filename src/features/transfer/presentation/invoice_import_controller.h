// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/invoice/found_transfer.h"
#include "core/utils/notice_board.h"
#include "features/payees/data/payee_model.h"
#include "features/payees/domain/payee_notifier.h"
#include "features/transfer/domain/bill_reader.h"
#include "features/transfer/domain/transfer_form_state.h"
#include "features/transfer/presentation/transfer_form_controller.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQmlIntegration>
#include <optional>
#include <utility>

class QMimeData;

namespace kwitomat {

// One value of the bill as the dialog shows it, with the part of the bill it came from.
class InvoiceValueRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString source MEMBER source CONSTANT)

public:
    QString label;
    QString value;
    QString source;
    friend bool operator==(const InvoiceValueRow&, const InvoiceValueRow&) = default;
};

// "Wczytaj z faktury": reads a bill (a KSeF e-invoice, a PDF, a picture, the clipboard), shows
// what was found and where each value came from, and fills the form only once the user
// confirms, through the same edits as typing. Refusals are one message each and leave the form
// as it was. It can also put the bill's payee into the address book, matched by account number;
// a change to a payee already there is shown before it is written.
class InvoiceImportController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The form page's controller, whose edits fill the fields; the payee book; the reader.
    Q_PROPERTY(kwitomat::TransferFormController* form READ form WRITE setForm NOTIFY formChanged)
    Q_PROPERTY(kwitomat::NoticeBoard* notices READ notices WRITE setNotices NOTIFY noticesChanged)
    Q_PROPERTY(kwitomat::PayeeNotifier* payeeNotifier READ payeeNotifier WRITE setPayeeNotifier
                   NOTIFY payeeNotifierChanged)
    Q_PROPERTY(kwitomat::BillReader* billReader READ billReader WRITE setBillReader NOTIFY
                   billReaderChanged)
    // A picture or a PDF is being searched for its code.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

    // A transfer was found and waits for the user.
    Q_PROPERTY(bool hasFound READ hasFound NOTIFY foundChanged)
    // "e-faktura KSeF · faktura.xml".
    Q_PROPERTY(QString sourceText READ sourceText NOTIFY foundChanged)
    // What goes into the form (the title as its lines) and what the bill only tells (due date,
    // invoice number); an empty value was not given.
    Q_PROPERTY(QList<kwitomat::InvoiceValueRow> values READ values NOTIFY valuesChanged)
    // The readers' notes, one sentence each, in their order.
    Q_PROPERTY(QStringList notes READ notes NOTIFY foundChanged)
    // The Polish accounts the bill names, grouped as they are shown ("… (rachunek faktora)"),
    // the factor's first; the user picks one by its index when there are several.
    Q_PROPERTY(QStringList accounts READ accounts NOTIFY foundChanged)
    Q_PROPERTY(int accountIndex READ accountIndex WRITE setAccountIndex NOTIFY valuesChanged)
    // A paid invoice fills the form only after the user confirmed they mean to pay it again.
    Q_PROPERTY(bool needsPaidConfirmation READ needsPaidConfirmation NOTIFY foundChanged)
    Q_PROPERTY(bool paidConfirmed READ paidConfirmed WRITE setPaidConfirmed NOTIFY valuesChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY valuesChanged)

    // "Zapisz odbiorcę" that would change a payee of the book waits for the user: while it
    // does, the question and both payees (maps of their texts) are set.
    Q_PROPERTY(bool askingPayeeUpdate READ askingPayeeUpdate NOTIFY payeeUpdateChanged)
    Q_PROPERTY(QString payeeUpdateQuestion READ payeeUpdateQuestion NOTIFY payeeUpdateChanged)
    Q_PROPERTY(kwitomat::PayeeModel payeeBefore READ payeeBefore NOTIFY payeeUpdateChanged)
    Q_PROPERTY(kwitomat::PayeeModel payeeAfter READ payeeAfter NOTIFY payeeUpdateChanged)

public:
    explicit InvoiceImportController(QObject* parent = nullptr);

    [[nodiscard]] NoticeBoard* notices() const { return m_notices.board(); }
    void setNotices(NoticeBoard* notices) {
        if (m_notices.setBoard(notices)) {
            emit noticesChanged();
        }
    }

    [[nodiscard]] TransferFormController* form() const { return m_form; }
    void setForm(TransferFormController* form);
    [[nodiscard]] PayeeNotifier* payeeNotifier() const { return m_payees; }
    void setPayeeNotifier(PayeeNotifier* notifier);
    [[nodiscard]] BillReader* billReader() const { return m_reader; }
    void setBillReader(BillReader* reader);
    [[nodiscard]] bool busy() const { return !m_reader.isNull() && m_reader->busy(); }

    [[nodiscard]] bool hasFound() const { return m_found.has_value(); }
    [[nodiscard]] QString sourceText() const;
    [[nodiscard]] QList<InvoiceValueRow> values() const;
    [[nodiscard]] QStringList notes() const;
    [[nodiscard]] QStringList accounts() const;
    [[nodiscard]] int accountIndex() const { return m_accountIndex; }
    void setAccountIndex(int index);
    [[nodiscard]] bool needsPaidConfirmation() const;
    [[nodiscard]] bool paidConfirmed() const { return m_paidConfirmed; }
    void setPaidConfirmed(bool confirmed);
    [[nodiscard]] bool canConfirm() const;

    [[nodiscard]] bool askingPayeeUpdate() const { return m_pendingPayee.has_value(); }
    [[nodiscard]] QString payeeUpdateQuestion() const;
    [[nodiscard]] PayeeModel payeeBefore() const;
    [[nodiscard]] PayeeModel payeeAfter() const;

    // The form's fields the confirmation would fill, for the chosen account.
    [[nodiscard]] TransferFormState::Fields fieldsToFill() const;

    // Reads a file chosen, dropped or copied in the file manager.
    void openFile(const QUrl& file);
    // The same for QML, which hands over a file's URL ("file:///…") or its path as a text.
    Q_INVOKABLE void openLocation(const QString& location);
    // Reads what the clipboard holds: a copied file, a picture, or a payment code's text.
    // Returns false, having said why, when it holds none of them.
    Q_INVOKABLE bool paste();
    bool readMimeData(const QMimeData& data);
    void readImage(const QImage& image);
    void readBytes(const QByteArray& bytes, const QString& name);

    // Fills the form with what was found and forgets it; false (nothing filled) while a paid
    // invoice is not confirmed.
    Q_INVOKABLE bool confirm();
    // Forgets what was found; the form stays as it was. A running scan is stopped.
    Q_INVOKABLE void cancel();

    // Adds the bill's payee to the book, or asks before it changes the payee of the same
    // account number (or one whose alias it would take).
    Q_INVOKABLE void savePayee();
    Q_INVOKABLE bool confirmPayeeUpdate();
    Q_INVOKABLE void cancelPayeeUpdate();

signals:
    void formChanged();
    void busyChanged();
    void foundChanged();
    void valuesChanged();
    void payeeUpdateChanged();
    // The form was filled from the bill.
    void filled();
    void noticesChanged();
    void payeeNotifierChanged();
    void billReaderChanged();

private:
    NoticeTarget m_notices;
    void onReading(const BillReading& reading, const QString& name);
    void refuse(const QString& why);
    void setFound(std::optional<FoundTransfer> found, const QString& name = {});
    [[nodiscard]] QString chosenKonto() const;
    [[nodiscard]] PayeeModel payeeFromBill() const;
    bool writePayee(const PayeeModel& payee);
    void setPendingPayee(std::optional<std::pair<PayeeModel, PayeeModel>> pending);

    QPointer<TransferFormController> m_form;
    QPointer<PayeeNotifier> m_payees;
    QPointer<BillReader> m_reader;
    std::optional<FoundTransfer> m_found;
    QString m_fileName;
    // The indexes into m_found->accounts of the Polish ones, the choices offered.
    QList<qsizetype> m_choices;
    int m_accountIndex = 0;
    bool m_paidConfirmed = false;
    // While asking: the payee in the book and the one that would replace it.
    std::optional<std::pair<PayeeModel, PayeeModel>> m_pendingPayee;
};

} // namespace kwitomat
