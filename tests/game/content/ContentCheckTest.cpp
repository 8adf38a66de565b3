// The check before the game starts, on the shipped folder with one edit each: the slips
// that used to pass with a line on stderr at most, and how the problems are told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/DataFiles.h"
#include "game/core/ContentSchema.h"
#include "game/scene/ContentCheck.h"

namespace {

using nlohmann::json;

// Runs the content check on the shipped texts after spoiling them in memory, and compares the
// problems with the exact sentences expected. The texts travel as a map from file name to JSON
// text: a test parses one, edits it, writes it back as text and hands the map to Check, whose list
// can then go to Report. One test writes files to a temporary folder instead, to go through
// Folder. The last test leaves the shipped content alone and tries path matching on a small schema
// of its own.
game::ContentCheck::Texts Shipped() {
    const std::string folder = engine::DataFiles::Folder("content");
    game::ContentCheck::Texts texts;
    for (const char* file : game::ContentCheck::kFiles) {
        // A file that cannot be read is left out of the map and not entered as empty text, so a
        // later at() for it throws.
        if (const auto t = engine::DataFiles::ReadText(folder + "/" + file)) texts.emplace(file, *t);
    }
    return texts;
}

bool Says(const std::vector<std::string>& problems, const std::string& text) {
    // The whole sentence must be equal; finding the expected text inside a longer problem is not
    // enough.
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p == text; });
}

TEST(ContentCheck, NamesTheFileTheEntryAndTheMemberOfEachSlip) {
    struct Case {
        const char* name;
        const char* file;
        // Changes the parsed document in place; the test gives it a fresh one for each case.
        std::function<void(json&)> edit;
        const char* says;
    };
    // The expected sentences name positions and entries of the shipped files, such as foods[2]
    // being "Cola". Reordering or renaming those entries means changing the cases too.
    const Case cases[] = {
        {"a food's minutes deleted", "items.json", [](json& d) { d["foods"][2].erase("minutes"); },
         "items.json: foods[2] \"Cola\": member \"minutes\" is missing"},
        {"an item's price negated", "items.json", [](json& d) { d["items"][0]["price"] = -129; },
         "items.json: items[0] \"Fan\": member \"price\" is -129, outside 0 to 100000"},
        {"a home level's energy deleted", "items.json", [](json& d) { d["home"]["levels"][1].erase("energy"); },
         "items.json: home.levels[1]: member \"energy\" is missing"},
        {"a card's icon deleted", "actions.json", [](json& d) { d["actions"][1].erase("icon"); },
         "actions.json: actions[1] \"HomeHotWater\": member \"icon\" is missing"},
        {"the bed at home no longer sleep", "actions.json", [](json& d) { d["actions"][0].erase("sleep"); },
         "actions.json: card \"HomeSleep\" (home.sleepAction of items.json): member \"sleep\" must be true; without "
         "it a night in the bed at home puts off no bedtime and saves no game"},
        {"a clock member retyped", "game.json", [](json& d) { d["statueManager"]["start"]["_hours"] = "5"; },
         "game.json: member \"statueManager.start._hours\" should be a whole number, found a text"},
        {"a place's hours misspelt", "actions.json",
         [](json& d) { d["places"]["bath"]["clsoe"] = d["places"]["bath"]["close"]; },
         "actions.json: member \"places.bath\" has an unknown member \"clsoe\" (a misspelt name is read as missing)"},
        {"a fraction where a whole number goes", "sidegame.json", [](json& d) { d["stones"]["signIn"] = 1.5; },
         "sidegame.json: member \"stones.signIn\" should be a whole number, found 1.5"},
        {"a list of the wrong length", "weather.json", [](json& d) { d["bigIcons"].erase(2); },
         "weather.json: member \"bigIcons\" has 2 entries, outside 3 to 3"},
        {"an empty name", "map.json", [](json& d) { d["places"][3]["name"] = ""; },
         "map.json: places[3] \"bath\": member \"name\" is empty"},
        {"a colour that is none", "actions.json", [](json& d) { d["colors"]["plus"] = "orange"; },
         "actions.json: member \"colors.plus\" \"orange\" is not a colour like \"#RRGGBB\""},
    };
    const game::ContentCheck::Texts shipped = Shipped();
    for (const Case& c : cases) {
        // A copy for each case, so one slip does not carry over into the next.
        game::ContentCheck::Texts texts = shipped;
        json doc = json::parse(texts.at(c.file));
        c.edit(doc);
        texts[c.file] = doc.dump();
        const std::vector<std::string> problems = game::ContentCheck::Check(texts);
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        // Asks only that the expected problem is among those found, as one edit may cause several.
        // The full list is printed when it is not.
        EXPECT_TRUE(Says(problems, c.says)) << c.name << ":" << all;
    }
}

TEST(ContentCheck, EveryProblemIsCollectedAndTheReportShowsTheFirstAndACount) {
    game::ContentCheck::Texts texts = Shipped();
    json items = json::parse(texts.at("items.json"));
    // One slip per food, so the number of problems expected can be taken from the list itself.
    for (json& food : items["foods"]) food.erase("minutes");
    texts["items.json"] = items.dump();
    texts.erase("notes.json");
    const std::vector<std::string> problems = game::ContentCheck::Check(texts);
    // The count equals the number of foods exactly, so the notes.json taken out above must not add
    // a problem.
    ASSERT_EQ(problems.size(), items["foods"].size());

    // With 9 problems and a limit of 4, foods[0] to foods[3] are shown, foods[4] is not, and 9 - 4
    // = 5 are left for the closing line. The 9 and the 5 are written out below, so they change
    // with the number of foods.
    const std::string report = game::ContentCheck::Report(problems, "/x/content", 4);
    EXPECT_NE(report.find("(9 problems)"), std::string::npos) << report;
    EXPECT_NE(report.find("foods[3] \"IceTea\": member \"minutes\" is missing"), std::string::npos) << report;
    EXPECT_EQ(report.find("foods[4]"), std::string::npos) << report;
    EXPECT_NE(report.find("… and 5 more."), std::string::npos) << report;
    EXPECT_NE(report.find("/x/content"), std::string::npos) << report;
}

TEST(ContentCheck, AFolderWithAFileMissingSaysWhereItLooked) {
    const std::string folder = ::testing::TempDir() + "content-check-missing";
    std::filesystem::create_directories(folder);
    const game::ContentCheck::Texts shipped = Shipped();
    for (const auto& [file, text] : shipped) {
        if (file == "intro.json") continue;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Folder reads it.
        std::ofstream(folder + "/" + file) << text;
    }
    const std::vector<std::string> problems = game::ContentCheck::Folder(folder);
    // Exactly one problem: the missing file must not set off further complaints about the others.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "intro.json: cannot be read at " + folder + "/intro.json");
}

// The rule paths: a list's elements, members the file names itself, notes, a clock's
// members whose names look like notes.
TEST(ContentSchema, FindsTheRuleOfAConcreteMember) {
    // In a rule path "*" stands for a member name and "[]" for an index, so "list[12].n" falls
    // under "list[].n".
    const game::ContentSchema schema("x.json", {
        game::rule::Required("places", game::ContentType::Object),
        game::rule::Absent("places.*", game::ContentType::Object, "none"),
        game::rule::Required("places.*.open", game::ContentType::Int),
        game::rule::Required("list", game::ContentType::Array),
        game::rule::Required("list[]", game::ContentType::Object),
        game::rule::Default("list[].n", game::ContentType::Int, "3"),
        game::rule::Required("start", game::ContentType::Object),
        game::rule::Required("start._days", game::ContentType::Int),
    });
    struct Case {
        const char* path;
        const char* rule;  // nullptr: none
    };
    // "places._why" starts with an underscore and is a note, so "places.*" must not take it.
    // "start._days" looks the same but has a rule of its own and must be found.
    for (const Case& c : {Case{"places.bath.open", "places.*.open"}, Case{"places.bath", "places.*"},
                          Case{"places._why", nullptr}, Case{"list[12].n", "list[].n"}, Case{"list[0]", "list[]"},
                          Case{"start._days", "start._days"}, Case{"list[0].m", nullptr}}) {
        const game::ContentRule* r = schema.Find(c.path);
        if (!c.rule) {
            EXPECT_EQ(r, nullptr) << c.path;
        } else {
            // Stops the test on a null rule, since the next line reads through the pointer.
            ASSERT_NE(r, nullptr) << c.path;
            EXPECT_EQ(r->path, c.rule) << c.path;
        }
    }
    std::vector<std::string> problems;
    // Three things must pass here: "_why" is a number although "places.*" asks for objects, the
    // second list element lacks "n", which has a default, and "_days" is 0, which still counts as
    // present.
    schema.Check(json::parse(R"({"places": {"_why": 1, "a": {"open": 2}}, "list": [{"n": 1}, {}], "start": {"_days": 0}})"),
                 problems);
    // The message is built only when the check fails, and then the list has a first entry for
    // front() to return.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
