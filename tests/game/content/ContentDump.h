// tests/game/content/ContentDump.h — what a reader made of a content file, as JSON, so
// two readings can be compared whole: a member left out must read exactly as the same
// file with the member's documented default written in.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::test {

// The reading of `file` (a name of ContentCheck::kFiles, sounds.json aside) from `text`,
// through its reader; the other files it depends on are the shipped ones in `shipped`.
nlohmann::json ReadAs(const std::string& file, const std::string& text, const std::string& shippedMap);

}  // namespace game::test
