// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/error.h"
#include "core/utils/json_reader.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>
#include <string>

using namespace Qt::Literals::StringLiterals;
namespace json = kwitomat::json;

namespace {

// "[[[…]]]" or {"a":{"a":…}} nested `levels` deep.
std::string nestedArrays(int levels) {
    // Holds no values, so the text is exactly two characters per level.
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}
// The innermost value is the number 1, so the depth counts objects alone.
std::string nestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += R"({"a":)";
    }
    text += "1";
    text += std::string(static_cast<std::size_t>(levels), '}');
    return text;
}

// Returns an empty text when the parser accepts the input, which matches no expected sentence. An
// exception of another type is not caught, so it fails the test instead of passing for a proper
// message.
QString errorOf(const std::string& text) {
    try {
        json::parse(text);
    } catch (const kwitomat::Error& e) {
        return e.text();
    }
    return {};
}

} // namespace

// Every way the library can fail comes back as one Polish sentence; none of its English text
// ("parse error", "number overflow", "syntax error") reaches the user.
TEST(JsonReader, RefusesBadTextWithAPolishMessage) {
    struct Case {
        const char* name;
        std::string text;
        QString expected;
    };
    // Byte positions count from 1 and point just past a text that ends too early: the first case
    // has 13 bytes and fails at byte 14, the empty one at byte 1. Nesting of 40 000 levels must
    // end in the same sentence as one level too many. The limit of 32 is written out in the
    // sentences, so changing json::kMaxDepth means changing them as well.
    const Case cases[] = {
        {"syntax", R"({"odbiorca": )", u"niepoprawny JSON (błąd składni w bajcie 14)"_s},
        {"empty", "", u"niepoprawny JSON (błąd składni w bajcie 1)"_s},
        {"overflow", R"({"shift_x": 1e999})", u"niepoprawny JSON: liczba 1e999 poza zakresem"_s},
        {"negativeOverflow", R"([-1e400])", u"niepoprawny JSON: liczba -1e400 poza zakresem"_s},
        {"deepArrays", nestedArrays(40000),
         u"niepoprawny JSON: zbyt głębokie zagnieżdżenie (limit: 32)"_s},
        {"deepObjects", nestedObjects(40000),
         u"niepoprawny JSON: zbyt głębokie zagnieżdżenie (limit: 32)"_s},
        {"oneTooDeep", nestedArrays(json::kMaxDepth + 1),
         u"niepoprawny JSON: zbyt głębokie zagnieżdżenie (limit: 32)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.text), c.expected);
    }
}

TEST(JsonReader, AcceptsNestingUpToTheLimitAndTinyNumbers) {
    // A compact dump adds no spaces, so 32 levels come back as 64 brackets, which shows that no
    // level was lost.
    EXPECT_EQ(json::parse(nestedArrays(json::kMaxDepth)).dump().size(),
              static_cast<std::size_t>(2 * json::kMaxDepth));
    // Underflow is not an error: the value is zero, which the range checks of the readers see.
    EXPECT_EQ(json::parse("[1e-400]")[0].get<double>(), 0.0);
}

TEST(JsonReader, ObjectMembersKeepDocumentOrderAndTakeTheLaterDuplicate) {
    const auto members = json::parseObjectMembers(R"({"z":1,"a":{"k":[2]},"m":3,"z":4})");
    ASSERT_TRUE(members.has_value());
    // Four members are written but z occurs twice. It keeps its first place and takes the later
    // value, 4.
    ASSERT_EQ(members->size(), 3u);
    EXPECT_EQ((*members)[0].first, "z");
    EXPECT_EQ((*members)[0].second, 4);
    EXPECT_EQ((*members)[1].first, "a");
    EXPECT_EQ((*members)[1].second.dump(), R"({"k":[2]})");
    EXPECT_EQ((*members)[2].first, "m");

    // Valid JSON that is not an object gives an empty optional, while text that cannot be accepted
    // throws, so callers have two failures to handle.
    EXPECT_FALSE(json::parseObjectMembers("[1,2]").has_value());
    EXPECT_FALSE(json::parseObjectMembers("\"text\"").has_value());
    EXPECT_THROW(json::parseObjectMembers(nestedObjects(100)), kwitomat::Error);
}

// Many members: the order is the document's, whatever the names sort as.
TEST(JsonReader, ManyMembersComeBackInOrder) {
    std::string text = "{";
    constexpr int kCount = 5000;
    // Counting down makes the document order differ from the sorted one, where k1 would come first
    // and k999 last.
    for (int i = kCount; i > 0; --i) {
        // The comma goes before each member but the first, so no trailing comma spoils the JSON.
        text += (i == kCount ? "" : ",") + ("\"k" + std::to_string(i) + "\":" + std::to_string(i));
    }
    text += "}";
    const auto members = json::parseObjectMembers(text);
    ASSERT_TRUE(members.has_value());
    ASSERT_EQ(members->size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(members->front().first, "k5000");
    EXPECT_EQ(members->back().first, "k1");
    EXPECT_EQ(members->back().second, 1);
}
