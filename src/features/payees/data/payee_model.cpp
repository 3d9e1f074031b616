// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/payees/data/payee_model.h"

#include "core/utils/error.h"
#include "core/utils/iban_validator.h"

using namespace Qt::Literals::StringLiterals;

namespace kwitomat {

namespace {

// Converts one payee between its JSON value and a PayeeModel. Both fromJson() overloads go through
// the read() template, which takes the alias from the member's name and fills the other fields
// with helpers of differing strictness: twoLines() turns anything unusable into empty texts, while
// textOrNull() throws. toJson() goes the other way and leaves the alias to its caller.
QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStd(const QString& text) {
    return text.toStdString();
}

// The pointer leads into the object itself, so it is valid only as long as the object lives
// unchanged.
template <typename Json> const Json* member(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A pair of lines: both members as texts, or the first member split at line feeds.
template <typename Json>
std::pair<QString, QString> twoLines(const Json& object, const char* first, const char* second) {
    // Without a text here both lines come back empty, even when the second member holds one.
    const Json* line1 = member(object, first);
    if (!line1 || !line1->is_string()) {
        return {};
    }
    const QString text = fromStd(line1->template get_ref<const std::string&>());
    const Json* line2 = member(object, second);
    if (line2 && line2->is_string()) {
        return {text, fromStd(line2->template get_ref<const std::string&>())};
    }
    // "Jan\nKraków" gives "Jan" and "Kraków"; with no line feed value(1) is an empty text, and
    // lines after the second are dropped.
    const QStringList lines = text.split(u'\n');
    return {lines.value(0), lines.value(1)};
}

// A missing member and null both read as an empty text; a number such as 12.5 throws, naming the
// alias and the field.
template <typename Json>
QString textOrNull(const Json& object, const char* name, const QString& alias) {
    const Json* value = member(object, name);
    if (!value || value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        throw Error(u"odbiorca „%1”: pole „%2” nie jest tekstem"_s.arg(alias, QLatin1String(name)));
    }
    return fromStd(value->template get_ref<const std::string&>());
}

template <typename Json> PayeeModel read(const QString& name, const Json& value) {
    PayeeModel payee;
    // Set before the first check, so that every error can name the payee.
    payee.alias = name.toUpper();
    if (!value.is_object()) {
        throw Error(u"odbiorca „%1” nie jest obiektem JSON"_s.arg(payee.alias));
    }
    std::tie(payee.odbiorca, payee.odbiorcaCd) = twoLines(value, "odbiorca", "odbiorcaCd");
    std::tie(payee.tytul, payee.tytulCd) = twoLines(value, "tytul", "tytulCd");
    payee.konto = textOrNull(value, "konto", payee.alias);
    payee.kwota = textOrNull(value, "kwota", payee.alias);
    payee.nip = textOrNull(value, "nip", payee.alias);
    return payee;
}

} // namespace

nlohmann::ordered_json PayeeModel::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["odbiorca"] = toStd(odbiorca);
    json["odbiorcaCd"] = toStd(odbiorcaCd);
    // Spaces typed or pasted between digit groups never reach the file: "12 3456" is written as
    // "123456".
    json["konto"] = toStd(IbanValidator::withoutWhitespace(konto));
    json["kwota"] = toStd(kwota);
    json["tytul"] = toStd(tytul);
    json["tytulCd"] = toStd(tytulCd);
    if (!nip.isEmpty()) {
        json["nip"] = toStd(nip);
    }
    return json;
}

PayeeModel PayeeModel::fromJson(const QString& name, const nlohmann::json& value) {
    return read(name, value);
}

PayeeModel PayeeModel::fromJson(const QString& name, const nlohmann::ordered_json& value) {
    return read(name, value);
}

} // namespace kwitomat
