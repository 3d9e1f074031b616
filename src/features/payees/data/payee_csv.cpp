// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/data/payee_csv.h"

#include "core/utils/csv.h"
#include "core/utils/error.h"
#include "core/utils/iban_validator.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::payee_csv {

namespace {

using Member = QString PayeeModel::*;

// The tax number came last, after files without it were written: they still read.
constexpr std::array<Member, 8> kMembers{
    &PayeeModel::alias, &PayeeModel::odbiorca, &PayeeModel::odbiorcaCd, &PayeeModel::konto,
    &PayeeModel::kwota, &PayeeModel::tytul,    &PayeeModel::tytulCd,    &PayeeModel::nip,
};

} // namespace

QStringList columns() {
    return {u"alias"_s, u"odbiorca"_s, u"odbiorcaCd"_s, u"konto"_s,
            u"kwota"_s, u"tytul"_s,    u"tytulCd"_s,    u"nip"_s};
}

QByteArray write(const QList<PayeeModel>& book) {
    // A book without tax numbers is written as before the column existed, for the programs
    // that read those files.
    const bool withNip =
        std::ranges::any_of(book, [](const PayeeModel& payee) { return !payee.nip.isEmpty(); });
    const qsizetype count = withNip ? qsizetype(kMembers.size()) : qsizetype(kMembers.size()) - 1;
    QList<QStringList> rows;
    rows.reserve(book.size() + 1);
    rows.append(columns().first(count));
    for (const PayeeModel& payee : book) {
        QStringList row;
        for (qsizetype k = 0; k < count; ++k) {
            row.append(payee.*kMembers.at(std::size_t(k)));
        }
        // Grouped digits stay text in a spreadsheet; 26 bare digits would turn into a rounded
        // number. Reading the file back removes the spaces again.
        row[3] = IbanValidator::format(payee.konto);
        rows.append(row);
    }
    return csv::write(rows, u';', true);
}

QList<Row> read(const QByteArray& bytes, std::optional<text_encoding::Encoding> encoding) {
    const csv::Table table = csv::read(bytes, encoding);
    qsizetype headerAt = 0;
    while (headerAt < table.records.size() && table.records.at(headerAt).isBlank()) {
        ++headerAt;
    }
    if (headerAt == table.records.size()) {
        throw Error(u"plik nie zawiera żadnego wiersza"_s);
    }

    const csv::Record& header = table.records.at(headerAt);
    const QStringList known = columns();
    // For every column of the file, the member it fills.
    QList<Member> memberOf;
    QStringList titles = header.fields;
    while (!titles.isEmpty() && titles.constLast().trimmed().isEmpty()) {
        titles.removeLast();
    }
    for (const QString& title : std::as_const(titles)) {
        const QString name = title.trimmed();
        qsizetype index = -1;
        for (qsizetype k = 0; k < known.size(); ++k) {
            if (known.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                index = k;
            }
        }
        if (index < 0) {
            throw Error(u"wiersz %1: nieznana kolumna „%2” (znane: %3)"_s.arg(header.line)
                            .arg(name, known.join(u", "_s)));
        }
        const Member member = kMembers.at(std::size_t(index));
        if (memberOf.contains(member)) {
            throw Error(u"wiersz %1: kolumna „%2” powtarza się"_s.arg(header.line).arg(name));
        }
        memberOf.append(member);
    }
    if (!memberOf.contains(&PayeeModel::alias)) {
        throw Error(u"wiersz %1: brak kolumny „alias”"_s.arg(header.line));
    }

    QList<Row> out;
    for (qsizetype r = headerAt + 1; r < table.records.size(); ++r) {
        const csv::Record& record = table.records.at(r);
        if (record.isBlank()) {
            continue;
        }
        // Fields past the header's columns are allowed only when empty (a trailing separator).
        bool extra = false;
        for (qsizetype f = memberOf.size(); f < record.fields.size(); ++f) {
            extra = extra || !record.fields.at(f).isEmpty();
        }
        Row row;
        row.line = record.line;
        if (extra) {
            row.problem = u"więcej pól (%1) niż kolumn w nagłówku (%2)"_s.arg(record.fields.size())
                              .arg(memberOf.size());
            out.append(row);
            continue;
        }
        for (qsizetype f = 0; f < memberOf.size() && f < record.fields.size(); ++f) {
            row.payee.*memberOf.at(f) = csv::unguardFormula(record.fields.at(f));
        }
        out.append(row);
    }
    return out;
}

} // namespace kwitomat::payee_csv
