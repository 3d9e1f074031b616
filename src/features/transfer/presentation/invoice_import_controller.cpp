// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/transfer/presentation/invoice_import_controller.h"

#include "core/invoice/bill_input.h"
#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "core/utils/iban_validator.h"
#include "features/transfer/domain/bill_fill.h"
#include "features/transfer/domain/print_values.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// The source a KSeF reading names; a payment code names its own.
const QString kKsefSource = u"e-faktura KSeF"_s;

InvoiceValueRow row(const QString& label, const QString& value, const QString& source) {
    return {.label = label, .value = value, .source = source};
}

} // namespace

InvoiceImportController::InvoiceImportController(QObject* parent) : QObject(parent) {}

void InvoiceImportController::setForm(TransferFormController* form) {
    if (m_form != form) {
        m_form = form;
        emit formChanged();
    }
}

void InvoiceImportController::setPayeeNotifier(PayeeNotifier* notifier) {
    if (m_payees != notifier) {
        m_payees = notifier;
        emit payeeNotifierChanged();
    }
}

void InvoiceImportController::setBillReader(BillReader* reader) {
    if (m_reader == reader) {
        return;
    }
    // Drops every connection from the old reader to this controller, so its busy state no longer
    // signals here.
    if (!m_reader.isNull()) {
        disconnect(m_reader, nullptr, this, nullptr);
    }
    m_reader = reader;
    if (!m_reader.isNull()) {
        connect(m_reader, &BillReader::busyChanged, this, &InvoiceImportController::busyChanged);
    }
    emit billReaderChanged();
    // The new reader may be busy when the old one was not, and neither signals that on being
    // swapped, so it is announced here.
    emit busyChanged();
}

QString InvoiceImportController::sourceText() const {
    if (!m_found) {
        return {};
    }
    // A KSeF invoice read from "faktura.xml" gives "e-faktura KSeF · faktura.xml".
    return m_fileName.isEmpty() ? m_found->source : m_found->source + u" · "_s + m_fileName;
}

TransferFormState::Fields InvoiceImportController::fieldsToFill() const {
    if (!m_found) {
        return {};
    }
    // Works on a copy, so the account picked by the user goes into the form fields while m_found
    // keeps the reading as it came.
    FoundTransfer chosen = *m_found;
    chosen.konto = chosenKonto();
    return formFieldsFromBill(chosen);
}

// The lookup takes two steps: m_accountIndex is a position in m_choices, which holds positions in
// the bill's accounts. With accounts "", A and B, m_choices is [1, 2], and index 1 leads to
// account 2, which is B. setFound() and setAccountIndex() keep the index within m_choices whenever
// that list is not empty.
QString InvoiceImportController::chosenKonto() const {
    if (!m_found || m_choices.isEmpty()) {
        return {};
    }
    return m_found->accounts.at(m_choices.at(m_accountIndex)).konto;
}

QList<InvoiceValueRow> InvoiceImportController::values() const {
    if (!m_found) {
        return {};
    }
    const FoundTransfer& f = *m_found;
    // The title row is built from these fields, so it shows the text as split for the form rather
    // than the bill's raw data.
    const TransferFormState::Fields fill = fieldsToFill();
    const bool ksef = f.source == kKsefSource;
    // For a payment code every value is the code's; an e-invoice says which part it took.
    const auto from = [&](const QString& part) { return ksef ? part : f.source; };
    const QString party = f.factorPayee ? u"faktor"_s : u"sprzedawca"_s;
    QString accountSource;
    if (!m_choices.isEmpty()) {
        // The flag comes from the chosen account, so the source named beside the number changes
        // with the user's choice. It is independent of factorPayee, which names the party behind
        // the name and address.
        const bool factor = f.accounts.at(m_choices.at(m_accountIndex)).factor;
        accountSource = from(factor ? u"rachunek faktora"_s : u"rachunek sprzedawcy"_s);
    }
    const QString title = fill.tytul2.isEmpty() ? fill.tytul1 : fill.tytul1 + u'\n' + fill.tytul2;
    // The test is for a missing amount, not for zero, so an amount of 0 is still formatted.
    const QString amount = f.grosze ? formatGrosze(*f.grosze) : QString();
    // The nine rows are returned even when the bill lacks some values. A missing address, amount,
    // title, NIP, date or invoice number leaves an empty value and names no source.
    return {
        row(u"Odbiorca"_s, f.odbiorca.simplified(), from(u"nazwa: "_s + party)),
        row(u"Adres"_s, f.adres.join(u'\n'),
            f.adres.isEmpty() ? QString() : from(u"adres: "_s + party)),
        row(u"Nr konta"_s, IbanValidator::format(chosenKonto()), accountSource),
        row(u"Waluta"_s, f.waluta, from(u"waluta faktury"_s)),
        row(u"Kwota"_s, amount,
            amount.isEmpty() ? QString()
                             : from(f.has(BillNoteKind::PartlyPaid) ? u"pozostało do zapłaty"_s
                                                                    : u"kwota do zapłaty"_s)),
        row(u"Tytułem"_s, title, title.isEmpty() ? QString() : from(u"numer faktury"_s)),
        row(u"NIP odbiorcy"_s, f.nip, f.nip.isEmpty() ? QString() : from(u"NIP: "_s + party)),
        row(u"Termin płatności"_s,
            f.termin.isValid() ? f.termin.toString(u"dd.MM.yyyy"_s) : QString(),
            f.termin.isValid() ? from(u"termin płatności"_s) : QString()),
        row(u"Numer faktury"_s, f.numer, f.numer.isEmpty() ? QString() : from(u"numer faktury"_s)),
    };
}

QStringList InvoiceImportController::notes() const {
    QStringList texts;
    if (m_found) {
        for (const BillNote& note : m_found->notes) {
            texts.append(note.text);
        }
    }
    return texts;
}

QStringList InvoiceImportController::accounts() const {
    QStringList list;
    if (!m_found) {
        return list;
    }
    // The list follows m_choices, so a position in it is the index setAccountIndex() expects, not
    // a position among all accounts of the bill.
    for (const qsizetype i : m_choices) {
        const BillAccount& a = m_found->accounts.at(i);
        const QString grouped = IbanValidator::format(a.konto);
        list.append(a.factor ? grouped + u" (rachunek faktora)"_s : grouped);
    }
    return list;
}

void InvoiceImportController::setAccountIndex(int index) {
    if (index < 0 || index >= m_choices.size() || index == m_accountIndex) {
        return;
    }
    m_accountIndex = index;
    // A waiting payee question was built with the previous account, and confirming it now would
    // save that one.
    setPendingPayee(std::nullopt);
    emit valuesChanged();
}

bool InvoiceImportController::needsPaidConfirmation() const {
    return m_found && m_found->has(BillNoteKind::Paid);
}

void InvoiceImportController::setPaidConfirmed(bool confirmed) {
    if (m_paidConfirmed != confirmed) {
        m_paidConfirmed = confirmed;
        emit valuesChanged();
    }
}

// A bill marked as paid needs the user's tick first; other bills pass as they are. The lack of an
// account does not block filling the form.
bool InvoiceImportController::canConfirm() const {
    return m_found && (!needsPaidConfirmation() || m_paidConfirmed);
}

// The one place where the shown bill changes. The file name, choices, index and paid tick belong
// to a single bill, so they are reset together; std::nullopt leaves them all empty.
void InvoiceImportController::setFound(std::optional<FoundTransfer> found, const QString& name) {
    m_found = std::move(found);
    m_fileName = m_found ? name : QString();
    m_choices.clear();
    m_accountIndex = 0;
    m_paidConfirmed = false;
    if (m_found) {
        // Accounts without a number are left out, but their positions still count, because
        // m_choices refers to the full list.
        for (qsizetype i = 0; i < m_found->accounts.size(); ++i) {
            if (!m_found->accounts.at(i).konto.isEmpty()) {
                m_choices.append(i);
            }
        }
        // The reader's own choice (the factor's, else the first Polish one) comes first.
        const auto chosen = std::ranges::find_if(m_choices, [this](qsizetype i) {
            return m_found->accounts.at(i).konto == m_found->konto;
        });
        // With accounts A, "" and B and B as the reader's choice, m_choices is [0, 2] and the
        // index becomes 1. When no entry matches, the first is selected.
        m_accountIndex = chosen != m_choices.end() ? int(chosen - m_choices.begin()) : 0;
    }
    // Done before the two signals below, so their listeners do not meet a question about the
    // former bill.
    setPendingPayee(std::nullopt);
    emit foundChanged();
    emit valuesChanged();
}

// Only reports. A bill already on show stays unless the caller clears it, so a file that cannot be
// opened does not remove the earlier one.
void InvoiceImportController::refuse(const QString& why) {
    m_notices.postError(why);
}

void InvoiceImportController::openFile(const QUrl& file) {
    if (!file.isLocalFile()) {
        refuse(u"Można wczytać tylko plik z tego komputera"_s);
        return;
    }
    const QString path = file.toLocalFile();
    QByteArray bytes;
    try {
        bytes = readRegularFile(path, kMaxBillBytes);
    } catch (const Error& e) {
        refuse(e.text());
        return;
    }
    // Just the name goes on, without the folders, since sourceText() shows it to the user.
    readBytes(bytes, QFileInfo(path).fileName());
}

void InvoiceImportController::openLocation(const QString& location) {
    const QUrl url(location);
    // A plain path such as "/tmp/a.xml" has no scheme and is made a file URL. Text with a scheme
    // is kept, so a web address is refused by openFile() instead of being taken for a path.
    openFile(url.scheme().isEmpty() ? QUrl::fromLocalFile(location) : url);
}

void InvoiceImportController::readImage(const QImage& image) {
    if (image.isNull()) {
        refuse(u"Schowek nie zawiera obrazu"_s);
        return;
    }
    // The scanner takes the picture as a file would hold it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    readBytes(png, u"obraz ze schowka"_s);
}

// The order matters, because one copy can offer several formats: a file copied in a file manager
// often brings its path as text as well. True means that something was handed on for reading, not
// that a bill was found in it.
bool InvoiceImportController::readMimeData(const QMimeData& data) {
    if (data.hasUrls()) {
        const QList<QUrl> urls = data.urls();
        // Only the first local file is taken. If none of the URLs is local, the image and text are
        // still tried.
        const auto local = std::ranges::find_if(urls, &QUrl::isLocalFile);
        if (local != urls.end()) {
            openFile(*local);
            return true;
        }
    }
    if (data.hasImage()) {
        readImage(qvariant_cast<QImage>(data.imageData()));
        return true;
    }
    // The text of a payment code, as a phone's scanner app copies it.
    if (data.hasText() && data.text().count(u'|') >= 5) {
        readBytes(data.text().toUtf8(), u"tekst ze schowka"_s);
        return true;
    }
    // Clipboard content of no use here also clears the bill shown before, unlike a refused file.
    setFound(std::nullopt);
    refuse(u"Schowek nie zawiera obrazu, pliku faktury ani tekstu kodu QR płatności"_s);
    return false;
}

bool InvoiceImportController::paste() {
    // The clipboard owns this object, so it is used within the call and not deleted.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) {
        refuse(u"Schowek jest pusty"_s);
        return false;
    }
    return readMimeData(*data);
}

void InvoiceImportController::readBytes(const QByteArray& bytes, const QString& name) {
    // Cleared before reading starts, so the earlier bill cannot be confirmed while the new one is
    // awaited, and a refusal leaves no bill on show.
    setFound(std::nullopt);
    if (m_reader.isNull()) {
        refuse(u"Nie można teraz wczytać faktury"_s);
        return;
    }
    // The reader is the application's and outlives this page: an answer that comes after the
    // page has closed has nobody to go to.
    m_reader->read(bytes, [self = QPointer(this), name](const BillReading& reading) {
        if (self) {
            self->onReading(reading, name);
        }
    });
}

void InvoiceImportController::onReading(const BillReading& reading, const QString& name) {
    // A reading without a transfer carries the reason in refusal, which goes straight to the user.
    if (!reading.transfer) {
        refuse(reading.refusal);
        return;
    }
    setFound(reading.transfer, name);
}

bool InvoiceImportController::confirm() {
    if (!canConfirm() || m_form.isNull()) {
        return false;
    }
    // The values are taken once, before the first edit, so the eight calls below all work from the
    // same set.
    const TransferFormState::Fields f = fieldsToFill();
    // The edits of typing: the account is grouped, counters and field messages follow.
    m_form->editOdbiorca(f.odbiorca);
    // The edits are made unconditionally, so an empty field is passed to the form like any other.
    m_form->editOdbiorcaCd(f.odbiorcaCd);
    m_form->editKonto(f.konto);
    m_form->editWaluta(f.waluta);
    m_form->editKwota(f.kwota);
    m_form->editTytul1(f.tytul1);
    m_form->editTytul2(f.tytul2);
    m_form->editNip(f.nip);
    // The bill is dropped before filled is emitted, so its listeners find the import finished, and
    // a second confirm() returns false.
    setFound(std::nullopt);
    emit filled();
    m_notices.post(u"Formularz wypełniony danymi z faktury"_s, NoticeBoard::kConfirmationMs);
    return true;
}

void InvoiceImportController::cancel() {
    if (!m_reader.isNull()) {
        m_reader->cancel();
    }
    // Clearing comes last, so nothing the reader might answer during cancel() stays on show.
    setFound(std::nullopt);
}

// Goes through fieldsToFill(), so the payee gets the chosen account and the same name lines as the
// form. The default amount and titles are left unset, as the bill gives none for future transfers.
PayeeModel InvoiceImportController::payeeFromBill() const {
    const TransferFormState::Fields f = fieldsToFill();
    return PayeeModel{.alias = TransferFormController::aliasForName(f.odbiorca),
                      .odbiorca = f.odbiorca,
                      .odbiorcaCd = f.odbiorcaCd,
                      .konto = f.konto,
                      .nip = f.nip};
}

// Ends in one of three ways: a new payee is written at once, a known one with the same data is
// only reported, and anything that would change a stored entry waits in m_pendingPayee for an
// answer.
void InvoiceImportController::savePayee() {
    if (!m_found || m_payees.isNull()) {
        return;
    }
    const PayeeModel bill = payeeFromBill();
    // Checked before the search below, which relies on the bill having an account to compare.
    if (bill.konto.isEmpty()) {
        refuse(u"Bez polskiego numeru konta odbiorcy nie można zapisać w bazie"_s);
        return;
    }
    if (bill.odbiorca.isEmpty()) {
        refuse(u"Faktura nie podaje nazwy odbiorcy"_s);
        return;
    }
    const QList<PayeeModel>& book = m_payees->state();
    // The account is searched before the alias, so a payee kept under another alias is updated
    // instead of being entered twice. Only the stored number is normalised here, so the bill's
    // must already be in that form.
    const auto sameAccount = std::ranges::find_if(book, [&bill](const PayeeModel& p) {
        return !p.konto.isEmpty() && normalizeKonto(p.konto) == bill.konto;
    });
    if (sameAccount != book.end()) {
        // The payee the user already keeps for this account: its alias, default amount and
        // titles stay; what the bill says of the payee replaces the rest.
        PayeeModel updated = *sameAccount;
        updated.odbiorca = bill.odbiorca;
        updated.odbiorcaCd = bill.odbiorcaCd;
        // A bill without a NIP does not erase the stored one, whereas the name lines are replaced
        // as they are.
        if (!bill.nip.isEmpty()) {
            updated.nip = bill.nip;
        }
        // Nothing would change, so neither a question nor a write is needed.
        if (updated == *sameAccount) {
            m_notices.post(u"Odbiorca \"%1\" jest już w bazie z tymi danymi"_s.arg(updated.alias),
                           NoticeBoard::kConfirmationMs);
            return;
        }
        // The pair is the stored entry first and its replacement second; the question and both
        // previews rely on that order.
        setPendingPayee(std::pair{*sameAccount, updated});
        return;
    }
    const auto sameAlias = std::ranges::find(book, bill.alias, &PayeeModel::alias);
    if (sameAlias != book.end()) {
        // No entry has this account, so the alias belongs to a different number. The replacement
        // is the bill's data alone, without the default amount and titles of the stored entry.
        setPendingPayee(std::pair{*sameAlias, bill});
        return;
    }
    writePayee(bill);
}

// Expects m_payees to be set, which both callers check. A failed save is reported here and
// returned as false, so the caller can keep its question open.
bool InvoiceImportController::writePayee(const PayeeModel& payee) {
    try {
        m_payees->save(payee);
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
        return false;
    }
    m_notices.post(u"Odbiorca \"%1\" zapisany"_s.arg(payee.alias), NoticeBoard::kConfirmationMs);
    return true;
}

QString InvoiceImportController::payeeUpdateQuestion() const {
    if (!m_pendingPayee) {
        return {};
    }
    const PayeeModel& before = m_pendingPayee->first;
    // The accounts tell the two cases of savePayee() apart: equal numbers mean an update of a
    // known payee, different ones a clash of aliases.
    if (normalizeKonto(before.konto) == normalizeKonto(m_pendingPayee->second.konto)) {
        return u"Odbiorca %1 ma w bazie ten numer konta — zaktualizować jego dane?"_s.arg(
            before.alias);
    }
    return u"Odbiorca o aliasie %1 już istnieje z innym numerem konta — zastąpić?"_s.arg(
        before.alias);
}

PayeeModel InvoiceImportController::payeeBefore() const {
    return m_pendingPayee ? m_pendingPayee->first : PayeeModel();
}

PayeeModel InvoiceImportController::payeeAfter() const {
    return m_pendingPayee ? m_pendingPayee->second : PayeeModel();
}

bool InvoiceImportController::confirmPayeeUpdate() {
    if (!m_pendingPayee || m_payees.isNull()) {
        return false;
    }
    // A copy, so the payee being saved does not depend on m_pendingPayee staying unchanged during
    // the save.
    const PayeeModel payee = m_pendingPayee->second;
    // After a failed write the question stays, and the user can confirm again.
    if (!writePayee(payee)) {
        return false;
    }
    setPendingPayee(std::nullopt);
    return true;
}

void InvoiceImportController::cancelPayeeUpdate() {
    setPendingPayee(std::nullopt);
}

void InvoiceImportController::setPendingPayee(
    std::optional<std::pair<PayeeModel, PayeeModel>> pending) {
    // setFound() clears the question with every change of bill, so clearing an empty one is passed
    // over without a signal.
    if (!pending && !m_pendingPayee) {
        return;
    }
    m_pendingPayee = std::move(pending);
    emit payeeUpdateChanged();
}

} // namespace kwitomat
