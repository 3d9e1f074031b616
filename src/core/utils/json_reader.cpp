#include "core/utils/json_reader.h"

#include "core/utils/error.h"

#include <QString>
#include <unordered_set>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::json {

namespace {

struct TooDeep {};

// The offending number as the library quotes it: "number overflow parsing '1e999'".
QString quotedToken(const char* what) {
    const std::string_view text(what);
    const auto open = text.find('\'');
    const auto close = text.rfind('\'');
    if (open == std::string_view::npos || close <= open) {
        return {};
    }
    return QString::fromUtf8(text.substr(open + 1, close - open - 1));
}

// Runs the library's parser with a depth guard; onTopKey sees every name of the top-level object.
template <typename OnTopKey>
nlohmann::json parseGuarded(std::string_view text, int maxDepth, OnTopKey onTopKey) {
    const nlohmann::json::parser_callback_t guard = [&](int depth,
                                                        nlohmann::json::parse_event_t event,
                                                        nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) {
            throw TooDeep{};
        }
        if (event == Event::key && depth == 1) {
            onTopKey(parsed.get_ref<const std::string&>());
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), guard);
    } catch (const TooDeep&) {
        throw Error(u"niepoprawny JSON: zbyt głębokie zagnieżdżenie (limit: %1)"_s.arg(maxDepth));
    } catch (const nlohmann::json::parse_error& e) {
        throw Error(u"niepoprawny JSON (błąd składni w bajcie %1)"_s.arg(e.byte));
    } catch (const nlohmann::json::out_of_range& e) {
        const QString number = quotedToken(e.what());
        throw Error(number.isEmpty() ? u"niepoprawny JSON: liczba poza zakresem"_s
                                     : u"niepoprawny JSON: liczba %1 poza zakresem"_s.arg(number));
    } catch (const nlohmann::json::exception&) {
        throw Error(u"niepoprawny JSON"_s);
    }
}

} // namespace

nlohmann::json parse(std::string_view text, int maxDepth) {
    return parseGuarded(text, maxDepth, [](const std::string&) {});
}

std::optional<std::vector<Member>> parseObjectMembers(std::string_view text, int maxDepth) {
    std::vector<std::string> order;
    nlohmann::json doc =
        parseGuarded(text, maxDepth, [&order](const std::string& name) { order.push_back(name); });
    if (!doc.is_object()) {
        return std::nullopt;
    }
    std::vector<Member> members;
    members.reserve(doc.size());
    std::unordered_set<std::string_view> seen;
    seen.reserve(doc.size());
    for (const std::string& name : order) {
        if (!seen.insert(name).second) {
            continue;
        }
        const auto it = doc.find(name);
        members.emplace_back(name, std::move(*it));
    }
    return members;
}

} // namespace kwitomat::json
