// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/utils/notice_board.h"
#include "features/payees/data/payee_model.h"
#include "features/payees/domain/payee_notifier.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>
#include <optional>
#include <utility>

namespace kwitomat {

// Everything the payee sheet does besides drawing: it holds the seven texts, runs the alias and
// account checks when the user saves (never while typing), builds the stored record and saves
// it through the payee holder. One per open sheet.
//
// The sheet closes itself on closeRequested; messages go to the notice board the sheet gives it,
// so the controller stays free of the window.
class PayeeFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where its messages go (QML: Notifications).
    Q_PROPERTY(kwitomat::NoticeBoard* notices READ notices WRITE setNotices NOTIFY noticesChanged)
    // The payee holder (QML: PayeeState).
    Q_PROPERTY(kwitomat::PayeeNotifier* payeeNotifier READ payeeNotifier WRITE setPayeeNotifier
                   NOTIFY payeeNotifierChanged)
    // The payee to edit; until one is set (or after clearPayee) the sheet is for a new one.
    // Setting it fills the texts and clears the messages.
    Q_PROPERTY(kwitomat::PayeeModel payee READ payee WRITE setPayee NOTIFY payeeChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY payeeChanged)
    Q_PROPERTY(QString title READ title NOTIFY payeeChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY payeeChanged)

    Q_PROPERTY(QString alias READ alias WRITE setAlias NOTIFY textsChanged)
    Q_PROPERTY(QString odbiorca READ odbiorca WRITE setOdbiorca NOTIFY textsChanged)
    Q_PROPERTY(QString odbiorcaCd READ odbiorcaCd WRITE setOdbiorcaCd NOTIFY textsChanged)
    Q_PROPERTY(QString konto READ konto WRITE setKonto NOTIFY textsChanged)
    Q_PROPERTY(QString kwota READ kwota WRITE setKwota NOTIFY textsChanged)
    Q_PROPERTY(QString tytul READ tytul WRITE setTytul NOTIFY textsChanged)
    Q_PROPERTY(QString tytulCd READ tytulCd WRITE setTytulCd NOTIFY textsChanged)
    Q_PROPERTY(QString nip READ nip WRITE setNip NOTIFY textsChanged)

    // The messages under the checked fields, from the last save; empty when it passed.
    Q_PROPERTY(QString aliasError READ aliasError NOTIFY errorsChanged)
    Q_PROPERTY(QString kontoError READ kontoError NOTIFY errorsChanged)
    Q_PROPERTY(QString nipError READ nipError NOTIFY errorsChanged)

    // A save that would write over another payee of the same alias waits for the user: while
    // it does, the question and both payees (as stored) are set.
    Q_PROPERTY(bool askingToReplace READ askingToReplace NOTIFY replaceChanged)
    Q_PROPERTY(QString replaceQuestion READ replaceQuestion NOTIFY replaceChanged)
    Q_PROPERTY(kwitomat::PayeeModel existingPayee READ existingPayee NOTIFY replaceChanged)
    Q_PROPERTY(kwitomat::PayeeModel replacingPayee READ replacingPayee NOTIFY replaceChanged)

public:
    explicit PayeeFormController(QObject* parent = nullptr);
    explicit PayeeFormController(PayeeNotifier* notifier, QObject* parent = nullptr);

    // The field checks, each giving the message to show beneath its field or an empty text.
    static QString aliasMessage(const QString& alias);
    static QString kontoMessage(const QString& konto);
    // The tax number is optional; a given one must pass its check digit.
    static QString nipMessage(const QString& nip);
    // One message for each text longer than a field may hold; empty when all fit.
    static QStringList lengthMessages(const PayeeModel& texts);
    // The record as stored: every text trimmed, the alias upper-cased in full Unicode, the
    // account without any whitespace but otherwise as typed ("pl" stays lower-case), the tax
    // number as its ten digits.
    static PayeeModel buildPayee(const PayeeModel& typed);

    PayeeNotifier* payeeNotifier() const { return m_notifier; }
    void setPayeeNotifier(PayeeNotifier* notifier);
    PayeeModel payee() const { return m_payee.value_or(PayeeModel()); }
    void setPayee(const PayeeModel& payee);
    // Back to a new payee, with empty texts.
    Q_INVOKABLE void clearPayee();
    bool editing() const { return m_payee.has_value(); }
    QString title() const;
    QString buttonText() const;

    const QString& alias() const { return m_texts.alias; }
    const QString& odbiorca() const { return m_texts.odbiorca; }
    const QString& odbiorcaCd() const { return m_texts.odbiorcaCd; }
    const QString& konto() const { return m_texts.konto; }
    const QString& kwota() const { return m_texts.kwota; }
    const QString& tytul() const { return m_texts.tytul; }
    const QString& tytulCd() const { return m_texts.tytulCd; }
    const QString& nip() const { return m_texts.nip; }
    void setAlias(const QString& text) { setText(m_texts.alias, text); }
    void setOdbiorca(const QString& text) { setText(m_texts.odbiorca, text); }
    void setOdbiorcaCd(const QString& text) { setText(m_texts.odbiorcaCd, text); }
    void setKonto(const QString& text) { setText(m_texts.konto, text); }
    void setKwota(const QString& text) { setText(m_texts.kwota, text); }
    void setTytul(const QString& text) { setText(m_texts.tytul, text); }
    void setTytulCd(const QString& text) { setText(m_texts.tytulCd, text); }
    void setNip(const QString& text) { setText(m_texts.nip, text); }

    const QString& aliasError() const { return m_aliasError; }
    const QString& kontoError() const { return m_kontoError; }
    const QString& nipError() const { return m_nipError; }

    bool askingToReplace() const { return m_pending.has_value(); }
    QString replaceQuestion() const;
    PayeeModel existingPayee() const;
    PayeeModel replacingPayee() const;

    // Runs the checks; when they pass, stores the record and asks for the sheet to close.
    // Returns whether the payee was stored. A failed write keeps the sheet open with its texts.
    // A record whose alias belongs to another payee of the book is not stored: the controller
    // asks (askingToReplace) and waits for confirmReplace or cancelReplace.
    Q_INVOKABLE bool save();
    // The user agreed to write over the other payee: stores what is typed now.
    Q_INVOKABLE bool confirmReplace();
    // The user declined: nothing is stored and the texts stay as typed.
    Q_INVOKABLE void cancelReplace();

    [[nodiscard]] NoticeBoard* notices() const { return m_notices.board(); }
    void setNotices(NoticeBoard* notices) {
        if (m_notices.setBoard(notices)) {
            emit noticesChanged();
        }
    }

signals:
    void payeeNotifierChanged();
    void payeeChanged();
    void textsChanged();
    void errorsChanged();
    void replaceChanged();
    void closeRequested();
    void noticesChanged();

private:
    void edit(std::optional<PayeeModel> payee);
    void setText(QString& field, const QString& text);
    // The payee of the book that storing `payee` would write over without the user meaning
    // to: one of the same alias, unless it is the very payee being edited.
    std::optional<PayeeModel> otherPayeeUnder(const PayeeModel& payee) const;
    void setPending(std::optional<std::pair<PayeeModel, PayeeModel>> pending);

    QPointer<PayeeNotifier> m_notifier;
    NoticeTarget m_notices;
    // The payee being edited; none for a new one. An alias may be empty in a hand-written
    // book, so the alias alone cannot tell.
    std::optional<PayeeModel> m_payee;
    // The texts as typed, in the record's shape.
    PayeeModel m_texts;
    QString m_aliasError;
    QString m_kontoError;
    QString m_nipError;
    // While asking: the payee in the book and the record that would replace it.
    std::optional<std::pair<PayeeModel, PayeeModel>> m_pending;
    bool m_replaceConfirmed = false;
};

} // namespace kwitomat
