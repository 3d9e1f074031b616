// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/presentation/payee_exchange_controller.h"

#include "core/utils/error.h"
#include "core/utils/file_reader.h"
#include "core/utils/whole_file.h"
#include "features/payees/data/payee_csv.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/domain/payee_notifier.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// The same bound as the book itself: an import is never larger than a book could be.
constexpr qint64 kMaxImportBytes = 32LL * 1024 * 1024;

QString localPath(const QUrl& file) {
    return file.isLocalFile() ? file.toLocalFile() : file.toString();
}

// Everything but the alias, so a replacement shows each text that would change.
QString describe(const PayeeModel& payee) {
    // Empty fields are left out so that no separators double up: a payee with only the name "Jan"
    // and the tax number "123" reads "Jan · NIP 123".
    QStringList parts;
    for (const QString& part :
         {payee.odbiorca, payee.odbiorcaCd, payee.konto, payee.kwota, payee.tytul, payee.tytulCd,
          payee.nip.isEmpty() ? QString() : u"NIP "_s + payee.nip}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(u" · "_s);
}

} // namespace

// The folder is held as a function and asked again on each read of the two URL properties, so
// setDocumentsFolder can replace it after construction.
PayeeExchangeController::PayeeExchangeController(QObject* parent)
    : QObject(parent), m_documents(&PayeeRepository::defaultDocumentsDir) {}

void PayeeExchangeController::setPayeeNotifier(PayeeNotifier* notifier) {
    if (m_notifier == notifier) {
        return;
    }
    // The pointer is a QPointer: it turns null by itself when the notifier is destroyed, without
    // payeeNotifierChanged. That is why export, planning and confirming each test it again.
    m_notifier = notifier;
    emit payeeNotifierChanged();
}

QUrl PayeeExchangeController::documentsFolder() const {
    const QString dir = m_documents ? m_documents() : QString();
    return dir.isEmpty() ? QUrl() : QUrl::fromLocalFile(dir);
}

QUrl PayeeExchangeController::suggestedExportFile() const {
    const QString dir = m_documents ? m_documents() : QString();
    // Without the empty check the name would be joined to nothing and suggest
    // "/baza_adresowa.csv", a file in the root folder.
    return dir.isEmpty() ? QUrl() : QUrl::fromLocalFile(dir + u"/baza_adresowa.csv"_s);
}

QList<ImportAddedRow> PayeeExchangeController::addedRows() const {
    QList<ImportAddedRow> rows;
    for (const PayeeModel& payee : m_plan.added) {
        rows.append({.alias = payee.alias, .details = describe(payee)});
    }
    return rows;
}

QList<ImportReplacedRow> PayeeExchangeController::replacedRows() const {
    QList<ImportReplacedRow> rows;
    for (const PayeeImportPlan::Replacement& r : m_plan.replaced) {
        rows.append(
            {.alias = r.after.alias, .before = describe(r.before), .after = describe(r.after)});
    }
    return rows;
}

QList<EncodingChoice> PayeeExchangeController::encodingChoices() const {
    QList<EncodingChoice> choices;
    // Past this check m_plan.unsureLikely holds a value, which the dereference in the loop relies
    // on.
    if (!encodingQuestion()) {
        return choices;
    }
    constexpr int kPreviewLines = 3;
    // Each encoding is tried on the bytes already in memory. One that cannot decode them stays in
    // the list with readable false and a fixed text as its preview, so the user sees why it is no
    // choice.
    for (const text_encoding::Encoding encoding : text_encoding::all()) {
        const std::optional<QString> preview = previewLines(m_bytes, encoding, kPreviewLines);
        choices.append({
            .code = text_encoding::optionName(encoding),
            .name = text_encoding::displayName(encoding),
            .preview = preview.value_or(u"(to nie jest tekst w tym kodowaniu)"_s),
            .readable = preview.has_value(),
            .likely = encoding == *m_plan.unsureLikely,
        });
    }
    return choices;
}

QString PayeeExchangeController::chosenEncoding() const {
    // Only chooseEncoding supplies an encoding, so a file planned straight from prepareImport
    // gives an empty text here.
    return m_planned && m_encoding ? text_encoding::displayName(*m_encoding) : QString();
}

// The order of the cases matters: an open encoding question comes before problems, and problems
// before the counts, because the counts mean something only once the file was read and accepted.
QString PayeeExchangeController::summary() const {
    if (!m_planned) {
        return {};
    }
    if (encodingQuestion()) {
        return u"Plik nie jest zapisany w UTF-8 z polskimi literami. Wybierz kodowanie, "
               u"w którym pierwsze wiersze mają poprawne polskie litery (najpewniej %1)."_s.arg(
                   text_encoding::displayName(*m_plan.unsureLikely));
    }
    if (!m_plan.problems.isEmpty()) {
        return u"Nic nie zostanie zaimportowane: popraw plik i spróbuj ponownie."_s;
    }
    QString text = u"Nowi: %1 · Zastąpieni: %2 · Bez zmian: %3"_s.arg(m_plan.added.size())
                       .arg(m_plan.replaced.size())
                       .arg(m_plan.unchanged);
    // Problems were ruled out above, so a plan that cannot be applied here has nothing to change,
    // and the text says so beneath the counts.
    if (!m_plan.canApply()) {
        text += u"\nBaza ma już wszystkich odbiorców z tego pliku."_s;
    }
    return text;
}

bool PayeeExchangeController::exportTo(const QUrl& file) {
    const QString path = localPath(file);
    try {
        if (m_notifier == nullptr) {
            // Thrown inside the try so that a lacking notifier is reported through the same
            // failure notice as a failed read or write.
            throw Error(u"brak bazy odbiorców"_s);
        }
        // The book is read from the repository, not taken from the notifier's published state. It
        // is loaded and turned into CSV before writeWholeFile is entered, so a book that fails to
        // load leaves the target file untouched.
        writeWholeFile(path, payee_csv::write(m_notifier->repository().loadAll()));
    } catch (const std::exception& e) {
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
        return false;
    }
    m_notices.post(u"Baza wyeksportowana: "_s + QDir::toNativeSeparators(path));
    return true;
}

void PayeeExchangeController::prepareImport(const QUrl& file) {
    // Dropped first, so that a failed read cannot leave the previous file's bytes behind for the
    // new plan.
    m_bytes.clear();
    plan(localPath(file), std::nullopt);
}

void PayeeExchangeController::chooseEncoding(const QString& code) {
    const std::optional<text_encoding::Encoding> encoding = text_encoding::fromOptionName(code);
    // An unknown code, or a choice made when no question is open, is ignored and the current plan
    // stays.
    if (!encodingQuestion() || !encoding) {
        return;
    }
    plan(m_path, encoding);
}

void PayeeExchangeController::plan(const QString& path,
                                   std::optional<text_encoding::Encoding> encoding) {
    const QString name = QFileInfo(path).fileName();
    // When called from chooseEncoding, path is a reference to m_path itself, so m_path must not be
    // cleared or changed before this assignment.
    m_path = path;
    m_encoding = encoding;
    try {
        if (m_notifier == nullptr) {
            throw Error(u"brak bazy odbiorców"_s);
        }
        // The book as stored, not as last published: a damaged book file stops the import
        // here instead of every payee showing up as new.
        const QList<PayeeModel> book = m_notifier->repository().loadAll();
        // A chosen encoding skips the read and uses the bytes of the first one. The plan then
        // matches the previews the user chose from, even if the file has changed on disk since.
        if (!encoding) {
            m_bytes = readRegularFile(path, kMaxImportBytes);
        }
        setPlan(true, name, planPayeeImport(book, m_bytes, path, encoding));
    } catch (const std::exception& e) {
        // A failure becomes a plan holding only its error text. It replaces the earlier plan whole
        // and counts as planned, so the page shows the problem in the place where it would show
        // the rows.
        PayeeImportPlan failed;
        failed.problems.append(errorText(e));
        setPlan(true, name, std::move(failed));
    }
}

bool PayeeExchangeController::confirmImport() {
    if (!canConfirm() || m_notifier == nullptr) {
        return false;
    }
    // A copy, because setPlan empties m_plan before the closing notice reads the counts of added
    // and replaced payees.
    const PayeeImportPlan plan = m_plan;
    try {
        m_notifier->saveAll(plan.changes());
    } catch (const std::exception& e) {
        // A failed write drops the plan as well, so another try starts from prepareImport and is
        // compared with the book as it is then.
        setPlan(false, {}, {});
        m_notices.postFailure(u"Błąd zapisu: "_s, e);
        return false;
    }
    setPlan(false, {}, {});
    m_notices.post(u"Zaimportowano odbiorców — nowi: %1, zastąpieni: %2"_s.arg(plan.added.size())
                       .arg(plan.replaced.size()));
    return true;
}

void PayeeExchangeController::cancelImport() {
    setPlan(false, {}, {});
}

// Every change of the plan goes through here, so the members behind the plan properties are all
// set before the single planChanged is emitted.
void PayeeExchangeController::setPlan(bool planned, const QString& source, PayeeImportPlan plan) {
    m_planned = planned;
    // The bytes and the encoding live as long as a plan does, since an open encoding question
    // still needs them; ending the plan frees them.
    if (!planned) {
        m_bytes.clear();
        m_encoding.reset();
    }
    m_sourceName = source;
    m_plan = std::move(plan);
    emit planChanged();
}

} // namespace kwitomat
