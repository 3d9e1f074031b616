// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/json_reader.h"

#include "core/utils/error.h"

#include <QString>
#include <unordered_set>

using namespace Qt::Literals::StringLiterals;

namespace kwitomat::json {

namespace {

// Parses JSON into nlohmann values with a limit on nesting, and reports failures as Error with
// Polish text. Both public functions go through parseGuarded, which feeds the library's parse
// events to GuardedDom; that class builds the document and passes on the top-level names.
// parseObjectMembers collects those names because the library's default object sorts its keys and
// loses the order of the text. This empty type carries the depth failure from GuardedDom to
// parseGuarded, which words it.
struct TooDeep {};

// The offending number as the library quotes it: "number overflow parsing '1e999'".
QString quotedToken(const char* what) {
    const std::string_view text(what);
    const auto open = text.find('\'');
    const auto close = text.rfind('\'');
    // Also covers a single quote character, where both searches find the same place.
    if (open == std::string_view::npos || close <= open) {
        return {};
    }
    return QString::fromUtf8(text.substr(open + 1, close - open - 1));
}

// The library's own document builder, with a depth guard, and every name of the top-level
// object shown to onTopKey. Its callback parser would do the same, but after every object it
// ends it searches the enclosing object for a discarded member: quadratic in the number of
// payees of a book.
template <typename OnTopKey> class GuardedDom {
public:
    using Json = nlohmann::json;
    // Result and callback are held by reference and must outlive the parse; both are locals of
    // parseGuarded.
    GuardedDom(Json& result, int maxDepth, OnTopKey& onTopKey)
        : m_dom(result), m_maxDepth(maxDepth), m_onTopKey(onTopKey) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return m_dom.number_float(value, text);
    }
    bool string(Json::string_t& value) { return m_dom.string(value); }
    bool binary(Json::binary_t& value) { return m_dom.binary(value); }
    bool start_object(std::size_t size) {
        enter();
        return m_dom.start_object(size);
    }
    bool key(Json::string_t& name) {
        // The depth already includes the object being read, so 1 means the outermost one. In
        // [{"a":1}] the object sits at depth 2 and its name is not reported.
        if (m_depth == 1) {
            m_onTopKey(std::as_const(name));
        }
        return m_dom.key(name);
    }
    bool end_object() {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) {
        enter();
        return m_dom.start_array(size);
    }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        // The library's builder throws the exception here by default, and parseGuarded catches it.
        return m_dom.parse_error(position, token, ex);
    }

private:
    void enter() {
        // Runs before the builder opens the container, so one beyond the limit is never built.
        // With a limit of 2, "[[1]]" passes and "[[[1]]]" throws at the third bracket.
        if (m_depth >= m_maxDepth) {
            throw TooDeep{};
        }
        ++m_depth;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    int m_maxDepth;
    int m_depth = 0;
    OnTopKey& m_onTopKey;
};

template <typename OnTopKey>
nlohmann::json parseGuarded(std::string_view text, int maxDepth, OnTopKey onTopKey) {
    nlohmann::json result;
    GuardedDom<OnTopKey> builder(result, maxDepth, onTopKey);
    try {
        // The returned flag is not needed, as failures arrive as exceptions. The specific handlers
        // must stay before the one for their base class, or their messages would never be used.
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
        return result;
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
    // Valid JSON of another kind gives nothing, while broken JSON has already thrown.
    if (!doc.is_object()) {
        return std::nullopt;
    }
    std::vector<Member> members;
    members.reserve(doc.size());
    // The views point into the strings of order, which must not change while this set is in use.
    std::unordered_set<std::string_view> seen;
    seen.reserve(doc.size());
    for (const std::string& name : order) {
        // A repeated name keeps its first place and its last value: {"a":1,"b":2,"a":3} gives a=3,
        // b=2. Without the skip, the second "a" would be added again from a value already moved
        // out.
        if (!seen.insert(name).second) {
            continue;
        }
        const auto it = doc.find(name);
        members.emplace_back(name, std::move(*it));
    }
    return members;
}

} // namespace kwitomat::json
