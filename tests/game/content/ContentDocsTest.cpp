// docs/content.md is the rules in words: every rule of every file has its row there, as
// the readers enforce it, so the page cannot drift from the code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/core/ContentSchema.h"
#include "game/possessions/ItemsContent.h"
#include "game/scene/GameContent.h"
#include "game/sidegame/SideGameContent.h"
#include "game/views/IntroScript.h"
#include "game/world/ActionsContent.h"
#include "game/world/MapContent.h"
#include "game/world/WeatherContent.h"

namespace {

// %g prints up to six significant digits and drops trailing zeros: 0.5 stays "0.5" and 100000
// stays "100000", but 1000000 becomes "1e+06". The page must spell its numbers the same way.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// A limit equal to plus or minus kNoLimit counts as open. For an array the range is about its
// number of entries, so min and max both 3 give "entries exactly 3". With both sides open a text
// reads "not empty" and other types leave the cell blank.
std::string Range(const game::ContentRule& r) {
    const bool low = r.min != -game::ContentRule::kNoLimit, high = r.max != game::ContentRule::kNoLimit;
    const std::string what = r.type == game::ContentType::Array ? "entries " : "";
    if (low && high) return r.min == r.max ? what + "exactly " + Number(r.min) : what + Number(r.min) + " to " + Number(r.max);
    if (low) return what + "at least " + Number(r.min);
    if (high) return what + "at most " + Number(r.max);
    return r.type == game::ContentType::Text ? "not empty" : "";
}

// A blank range leaves two spaces between the last bars, and the page's row must have them too, as
// the match is character by character.
std::string Row(const game::ContentRule& r) {
    std::string presence = r.required ? "required" : r.HasDefaultValue() ? "default `" + r.fallback + "`" : "optional: " + r.absent;
    return "| `" + r.path + "` | " + std::string(game::ContentSchema::TypeName(r.type)) + " | " + presence + " | " +
           Range(r) + " |";
}

TEST(ContentDocs, EveryRuleHasItsRowInDocsContent) {
    std::ifstream file(std::string(HEATWAVE_SOURCE_DIR) + "/docs/content.md");
    ASSERT_TRUE(file) << "docs/content.md is missing";
    std::stringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    for (const game::ContentSchema* schema :
         {&game::GameContent::Rules(), &game::MapContent::Rules(), &game::ActionsContent::Rules(),
          &game::ItemsContent::Rules(), &game::WeatherContent::Rules(), &game::SideGameContent::Rules(),
          &game::IntroScript::IntroRules(), &game::IntroScript::NoteRules()}) {
        const std::string heading = "## " + schema->File();
        // The newline keeps a longer heading that starts with the same name from matching.
        const auto section = doc.find(heading + "\n");
        ASSERT_NE(section, std::string::npos) << "no section " << heading;
        const auto end = doc.find("\n## ", section + heading.size());
        // Rows are looked for in this file's section alone, so the same row under another heading
        // does not count. The last section runs to the end of the page.
        const std::string part = doc.substr(section, end == std::string::npos ? std::string::npos : end - section);
        for (const game::ContentRule& r : schema->Rules()) {
            EXPECT_NE(part.find(Row(r) + "\n"), std::string::npos) << heading << " lacks the row\n" << Row(r);
        }
    }
}

}  // namespace
