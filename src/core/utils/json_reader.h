// SPDX-FileCopyrightText: 2026 Zespół Kwitomat <kontakt@kwitomat.pl>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kwitomat::json {

// Deeper nesting is refused while parsing, before anything recurses over it (the library's
// writer does). None of our own data nests more than two levels, so a text that goes deeper
// is damaged or hostile.
inline constexpr int kMaxDepth = 32;

using Member = std::pair<std::string, nlohmann::json>;

// Parses a JSON text. Throws kwitomat::Error with a Polish message ("niepoprawny JSON …")
// on a syntax error, a number outside the range of a double, or nesting deeper than maxDepth.
nlohmann::json parse(std::string_view text, int maxDepth = kMaxDepth);

// The members of a text whose top level is an object, in document order. A name that occurs
// twice keeps its first place and takes the later value. Lookups stay logarithmic however many
// members there are (an ordered_json object searches its members one by one on every insert).
// Returns nothing when the text is valid JSON but not an object; throws like parse().
std::optional<std::vector<Member>> parseObjectMembers(std::string_view text,
                                                      int maxDepth = kMaxDepth);

} // namespace kwitomat::json
