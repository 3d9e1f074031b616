#include "features/payees/presentation/payee_import.h"

#include "core/utils/error.h"
#include "features/payees/data/payee_csv.h"
#include "features/payees/data/payee_repository.h"
#include "features/payees/presentation/payee_form_controller.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

struct Candidate {
    PayeeModel payee;
    QString where; // "wiersz 7" or "odbiorca „ALIAS”"
    int line = 0;  // 0 for a book file
    QString problem;
};

// A spreadsheet never starts with a bracket; JSON of any shape goes to the book reader, which
// says what is wrong with it.
bool looksLikeJson(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return c == '{' || c == '[';
        }
    }
    return false;
}

QList<Candidate> readCandidates(const QByteArray& bytes, const QString& fileName) {
    QList<Candidate> out;
    if (looksLikeJson(bytes)) {
        for (const PayeeModel& payee : readPayeeBook(bytes, fileName)) {
            out.append({payee, u"odbiorca „%1”"_s.arg(payee.alias), 0, {}});
        }
        return out;
    }
    for (const payee_csv::Row& row : payee_csv::read(bytes)) {
        out.append({row.payee, u"wiersz %1"_s.arg(row.line), row.line, row.problem});
    }
    return out;
}

} // namespace

bool PayeeImportPlan::canApply() const {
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
                                const QString& fileName) {
    PayeeImportPlan plan;
    QList<Candidate> candidates;
    try {
        candidates = readCandidates(bytes, fileName);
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
        inBook.insert(payee.alias, &payee);
    }
    QHash<QString, int> firstLineOf;
    for (const Candidate& c : std::as_const(candidates)) {
        if (!c.problem.isEmpty()) {
            plan.problems.append(c.where + u": "_s + c.problem);
            continue;
        }
        QStringList messages = PayeeFormController::lengthMessages(c.payee);
        for (const QString& m : {PayeeFormController::aliasMessage(c.payee.alias),
                                 PayeeFormController::kontoMessage(c.payee.konto)}) {
            if (!m.isEmpty()) {
                messages.append(m);
            }
        }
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
