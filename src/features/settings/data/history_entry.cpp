#include "features/settings/data/history_entry.h"

#include <nlohmann/json.hpp>

namespace kwitomat {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString jsonValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return fromStd(value.get_ref<const std::string&>());
    }
    if (value.is_null()) {
        return {};
    }
    return fromStd(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

HistoryEntry decodeDelimited(const QString& stored) {
    const QStringList pieces = stored.split(u'|');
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
        if (!map.contains(k)) {
            map.insert(k, v);
        }
    }
    return map;
}

HistoryEntry HistoryEntry::decode(const QString& stored) {
    const QByteArray utf8 = stored.toUtf8();
    auto json = nlohmann::ordered_json::parse(utf8.cbegin(), utf8.cend(), nullptr, false);
    if (!json.is_object()) {
        return decodeDelimited(stored);
    }
    HistoryEntry entry;
    entry.fields.reserve(static_cast<qsizetype>(json.size()));
    for (const auto& [key, value] : json.items()) {
        entry.fields.append({fromStd(key), jsonValueText(value)});
    }
    return entry;
}

QString HistoryEntry::encode() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [k, v] : fields) {
        json[k.toStdString()] = v.toStdString();
    }
    return fromStd(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace kwitomat
