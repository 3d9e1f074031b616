// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/presentation/payee_import.h"

#include "core/utils/amount.h"
#include "core/utils/error.h"
#include "core/utils/iban_validator.h"
#include "features/payees/data/payee_csv.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/presentation/payee_form_controller.h"
#include "features/transfer/domain/print_values.h"
#include "features/transfer/domain/transfer_validation.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Turns the bytes of a chosen file into a plan of changes to the payee book, leaving the book
// itself as it is. The bytes are first read into candidates, and from there a spreadsheet and a
// book file take the same path. planPayeeImport checks each candidate, builds the payee as it
// would be saved and looks its alias up in the book to sort it into added, replaced or unchanged.
// A rejected candidate leaves a line in problems, and one such line blocks the whole plan.
struct Candidate {
    PayeeModel payee;
    QString where; // "wiersz 7" or "odbiorca „ALIAS”"
    int line = 0;  // 0 for a book file
    // Set from the spreadsheet row, empty for a book file. A text here makes the planner report
    // the row and skip the form's checks.
    QString problem;
};

// A spreadsheet never starts with a bracket; JSON of any shape goes to the book reader, which
// says what is wrong with it.
bool looksLikeJson(const QByteArray& bytes) {
    // The first character that is not whitespace decides: "\n [1]" counts as JSON. Empty or blank
    // bytes fall through to false and go to the spreadsheet reader.
    for (const char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return c == '{' || c == '[';
        }
    }
    return false;
}

QList<Candidate> readCandidates(const QByteArray& bytes, const QString& fileName,
                                std::optional<text_encoding::Encoding> encoding) {
    QList<Candidate> out;
    if (looksLikeJson(bytes)) {
        for (const PayeeModel& payee : readPayeeBook(bytes, fileName)) {
            out.append({payee, u"odbiorca „%1”"_s.arg(payee.alias), 0, {}});
        }
        return out;
    }
    for (const payee_csv::Row& row : payee_csv::read(bytes, encoding)) {
        out.append({row.payee, u"wiersz %1"_s.arg(row.line), row.line, row.problem});
    }
    return out;
}

// The form's checks of what a payee fills in: the sheet's own (alias, lengths, the account's
// shape), then what the transfer form would refuse later, on a payee the user took for good.
QStringList payeeMessages(const PayeeModel& payee) {
    QStringList messages = PayeeFormController::lengthMessages(payee);
    for (const QString& m : {PayeeFormController::aliasMessage(payee.alias),
                             PayeeFormController::kontoMessage(payee.konto),
                             PayeeFormController::nipMessage(payee.nip)}) {
        if (!m.isEmpty()) {
            messages.append(m);
        }
    }
    // The check digits are tested only on an account that is filled in and passes validate, so one
    // that fails there does not get this message as well.
    if (!payee.konto.trimmed().isEmpty() && IbanValidator::validate(payee.konto) &&
        !IbanValidator::checkMod97(normalizeKonto(payee.konto))) {
        messages.append(u"Cyfra kontrolna IBAN jest niepoprawna"_s);
    }
    if (!payee.kwota.trimmed().isEmpty()) {
        if (const QString m = kwotaMessage(ParsedAmount::parse(payee.kwota).check());
            !m.isEmpty()) {
            messages.append(m);
        }
    }
    return messages;
}

} // namespace

std::optional<QString> previewLines(const QByteArray& bytes, text_encoding::Encoding encoding,
                                    int lines) {
    // A few kilobytes hold the first rows of any spreadsheet; a multi-byte letter cut at the
    // end is dropped with the last, partial line.
    constexpr qsizetype kHead = 4096;
    const bool cut = bytes.size() > kHead;
    // The cut falls just after the last line break within the first 4096 bytes: with that break at
    // index 4000, left(4001) keeps whole lines only. Cutting mid-letter could make a valid file
    // fail to decode.
    std::optional<QString> text = text_encoding::decode(
        cut ? bytes.left(bytes.lastIndexOf('\n', kHead - 1) + 1) : bytes, encoding);
    if (!text) {
        return std::nullopt;
    }
    QStringList kept;
    for (const QString& line : text->split(u'\n')) {
        const QString shown = QString(line).remove(u'\r');
        if (!shown.trimmed().isEmpty() && kept.size() < lines) {
            kept.append(shown);
        }
    }
    return kept.join(u'\n');
}

bool PayeeImportPlan::canApply() const {
    // A file whose payees are all unchanged has no problems but nothing to save either, so it
    // cannot be applied.
    return problems.isEmpty() && (!added.isEmpty() || !replaced.isEmpty());
}

QList<PayeeModel> PayeeImportPlan::changes() const {
    QList<PayeeModel> out = added;
    for (const Replacement& r : replaced) {
        out.append(r.after);
    }
    return out;
}

PayeeImportPlan planPayeeImport(const QList<PayeeModel>& book, const QByteArray& bytes,
                                const QString& fileName,
                                std::optional<text_encoding::Encoding> encoding) {
    PayeeImportPlan plan;
    QList<Candidate> candidates;
    try {
        candidates = readCandidates(bytes, fileName, encoding);
    } catch (const text_encoding::UnsureEncoding& e) {
        // An unsure encoding is a question for the user, not a problem. The plan returns with its
        // lists empty, so canApply stays false until the file is planned again with an encoding
        // given.
        plan.unsureLikely = e.likely();
        return plan;
    } catch (const Error& e) {
        plan.problems.append(e.text());
        return plan;
    }
    if (candidates.isEmpty()) {
        plan.problems.append(u"plik nie zawiera żadnego odbiorcy"_s);
        return plan;
    }

    QHash<QString, const PayeeModel*> inBook;
    for (const PayeeModel& payee : book) {
        // The pointers refer to elements of book, which must stay unmodified while the plan is
        // worked out. The plan keeps copies, so it does not depend on book afterwards.
        inBook.insert(payee.alias, &payee);
    }
    QHash<QString, int> firstLineOf;
    for (const Candidate& c : std::as_const(candidates)) {
        if (!c.problem.isEmpty()) {
            plan.problems.append(c.where + u": "_s + c.problem);
            continue;
        }
        const QStringList messages = payeeMessages(c.payee);
        if (!messages.isEmpty()) {
            plan.problems.append(c.where + u": "_s + messages.join(u", "_s));
            continue;
        }
        const PayeeModel payee = PayeeFormController::buildPayee(c.payee);
        if (const auto seen = firstLineOf.constFind(payee.alias); seen != firstLineOf.cend()) {
            plan.problems.append(
                u"%1: alias „%2” był już w wierszu %3"_s.arg(c.where, payee.alias).arg(*seen));
            continue;
        }
        // Only candidates that passed the checks are remembered here, under the alias as built. If
        // row 3 fails and row 5 repeats its alias, row 5 is not called a duplicate, but row 3
        // still blocks the import.
        firstLineOf.insert(payee.alias, c.line);

        const PayeeModel* existing = inBook.value(payee.alias, nullptr);
        if (existing == nullptr) {
            plan.added.append(payee);
        } else if (*existing == payee) {
            ++plan.unchanged;
        } else {
            plan.replaced.append({*existing, payee});
        }
    }
    return plan;
}

} // namespace kwitomat
