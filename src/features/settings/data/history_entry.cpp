// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/settings/data/history_entry.h"

#include "core/utils/error.h"
#include "core/utils/json_reader.h"

#include <nlohmann/json.hpp>

namespace kwitomat {

namespace {

// Converts history entries between their stored text and an ordered list of key and value pairs.
// decode tries the text as a JSON object and falls back to the fields split at "|" whenever that
// fails, so it has an entry to return for either form. encode writes JSON only, which means an
// entry read from the delimited form is stored as an object once it is saved again. The lookups
// walk the list from the front, so the first pair under a key counts.
QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Texts come out without their JSON quotes, while 12.5 becomes "12.5" and true becomes "true". The
// replace handler matters because dump would otherwise throw on invalid UTF-8.
QString jsonValueText(const nlohmann::json& value) {
    if (value.is_string()) {
        return fromStd(value.get_ref<const std::string&>());
    }
    if (value.is_null()) {
        return {};
    }
    return fromStd(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Only a text that starts like an object can be one: every other stored text is read as
// fields without asking the parser first.
bool mayBeObject(const QByteArray& utf8) {
    for (const char c : utf8) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return c == '{';
        }
    }
    return false;
}

HistoryEntry decodeDelimited(const QString& stored) {
    const QStringList pieces = stored.split(u'|');
    // Missing pieces become empty and pieces after the fourth are dropped: "a|b" gives data "a",
    // odbiorca "b" and empty konto and kwota.
    const auto part = [&pieces](qsizetype i) {
        return i < pieces.size() ? pieces.at(i) : QString();
    };
    HistoryEntry entry;
    entry.fields = {{QStringLiteral("data"), part(0)},
                    {QStringLiteral("odbiorca"), part(1)},
                    {QStringLiteral("konto"), part(2)},
                    {QStringLiteral("kwota"), part(3)}};
    return entry;
}

} // namespace

QString HistoryEntry::value(const QString& key, const QString& fallback) const {
    for (const auto& [k, v] : fields) {
        if (k == key) {
            return v;
        }
    }
    return fallback;
}

bool HistoryEntry::contains(const QString& key) const {
    return std::any_of(fields.cbegin(), fields.cend(),
                       [&key](const auto& field) { return field.first == key; });
}

void HistoryEntry::set(const QString& key, const QString& value) {
    for (auto& field : fields) {
        if (field.first == key) {
            field.second = value;
            return;
        }
    }
    fields.append({key, value});
}

QVariantMap HistoryEntry::toVariantMap() const {
    QVariantMap map;
    for (const auto& [k, v] : fields) {
        // insert would overwrite, so the check keeps the first pair of a repeated key, in
        // agreement with value().
        if (!map.contains(k)) {
            map.insert(k, v);
        }
    }
    return map;
}

HistoryEntry HistoryEntry::decode(const QString& stored) {
    const QByteArray utf8 = stored.toUtf8();
    if (!mayBeObject(utf8)) {
        return decodeDelimited(stored);
    }
    std::optional<std::vector<json::Member>> members;
    try {
        // Bounded nesting: a hostile entry is read as fields instead of being recursed into when
        // its values are turned into text, which would overflow the stack at every start.
        members = json::parseObjectMembers(std::string_view(utf8.constData(), utf8.size()));
    } catch (const Error&) {
        // A text that starts with a brace but is refused by the parser is still kept as an entry,
        // read as fields.
        return decodeDelimited(stored);
    }
    if (!members) {
        return decodeDelimited(stored);
    }
    HistoryEntry entry;
    entry.fields.reserve(static_cast<qsizetype>(members->size()));
    for (const auto& [key, value] : *members) {
        entry.fields.append({fromStd(key), jsonValueText(value)});
    }
    return entry;
}

QString HistoryEntry::encode() const {
    // ordered_json keeps the order of insertion, where the plain json type would sort the keys.
    // Each value is written as a text, so a number 5 that was decoded comes back as "5".
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [k, v] : fields) {
        json[k.toStdString()] = v.toStdString();
    }
    return fromStd(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace kwitomat
