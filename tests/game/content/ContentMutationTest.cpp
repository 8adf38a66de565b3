// Every member of every shipped content file, deleted, given the wrong JSON type, and
// (numbers) negated, one at a time: the content check must either name the member in a
// problem of its file, or the rules must say the change is fine, and then the reader must
// do what they say: a deleted member reads as the file with its documented default written
// in, a negated number inside its range is read as written. Nothing passes in silence.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "ContentDump.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/DataFiles.h"
#include "game/possessions/ItemsContent.h"
#include "game/scene/ContentCheck.h"
#include "game/scene/GameContent.h"
#include "game/sidegame/SideGameContent.h"
#include "game/views/IntroScript.h"
#include "game/world/ActionsContent.h"
#include "game/world/MapContent.h"
#include "game/world/WeatherContent.h"

namespace {

using nlohmann::json;

const game::ContentSchema& RulesOf(const std::string& file) {
    if (file == "game.json") return game::GameContent::Rules();
    if (file == "map.json") return game::MapContent::Rules();
    if (file == "actions.json") return game::ActionsContent::Rules();
    if (file == "items.json") return game::ItemsContent::Rules();
    if (file == "weather.json") return game::WeatherContent::Rules();
    if (file == "sidegame.json") return game::SideGameContent::Rules();
    if (file == "intro.json") return game::IntroScript::IntroRules();
    return game::IntroScript::NoteRules();
}

enum class Change { Delete, Retype, Negate };

const char* Name(Change c) { return c == Change::Delete ? "deleted" : c == Change::Retype ? "retyped" : "negated"; }

struct Mutation {
    std::string path;      // "foods[3].minutes"
    std::string key;       // the member's own name, or its list's for an element: "minutes"
    json::json_pointer at;
    Change change = Change::Delete;
};

// A value of another JSON type than `v`.
json Retyped(const json& v) {
    if (v.is_string()) return 7;
    if (v.is_number()) return "7";
    return "x";
}

// Every member the rules or the reader could care about: notes ("_why") are left alone
// unless a rule names them (a clock's "_days").
void Walk(const json& v, const std::string& path, const std::string& key, const json::json_pointer& at,
          const game::ContentSchema& rules, std::vector<Mutation>& out, bool member) {
    if (!path.empty()) {
        if (member) out.push_back({path, key, at, Change::Delete});
        out.push_back({path, key, at, Change::Retype});
        if (v.is_number() && v.get<double>() != 0.0) out.push_back({path, key, at, Change::Negate});
    }
    if (v.is_object()) {
        for (const auto& [name, child] : v.items()) {
            const std::string p = path.empty() ? name : path + "." + name;
            if (name.starts_with("_") && !rules.Find(p)) continue;
            Walk(child, p, name, at / name, rules, out, true);
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            Walk(v[i], path + "[" + std::to_string(i) + "]", key, at / i, rules, out, false);
        }
    }
}

game::ContentCheck::Texts Shipped() {
    const std::string folder = engine::DataFiles::Folder("content");
    game::ContentCheck::Texts texts;
    for (const char* file : game::ContentCheck::kFiles) {
        // The sounds have their own reader and tests; leaving them out keeps this fast.
        if (std::string(file) == "sounds.json") continue;
        if (const auto t = engine::DataFiles::ReadText(folder + "/" + file)) texts.emplace(file, *t);
    }
    return texts;
}

// The check of the changed file with the files whose names it uses or that use its names
// (the cards, the items and the map name each other), the other shipped files left out.
std::vector<std::string> ProblemsWith(const game::ContentCheck::Texts& shipped, const std::string& file,
                                      const json& doc) {
    game::ContentCheck::Texts texts;
    texts[file] = doc.dump();
    // The cards cannot be read without the places; a problem of the file alone is its own,
    // so the names between the files are looked at only when there is none (it is faster).
    if (file == "actions.json") texts.emplace("map.json", shipped.at("map.json"));
    std::vector<std::string> problems = game::ContentCheck::Check(texts);
    if (!problems.empty() || (file != "actions.json" && file != "items.json")) return problems;
    for (const char* other : {"map.json", "actions.json", "items.json"}) texts.emplace(other, shipped.at(other));
    return game::ContentCheck::Check(texts);
}

// The changes of a big file are split into shards that run side by side.
struct Shard {
    const char* file;
    int index;
    int count;
};

class EveryMemberChanged : public ::testing::TestWithParam<Shard> {};

TEST_P(EveryMemberChanged, IsNamedOrReadAsTheRulesSay) {
    const std::string file = GetParam().file;
    const game::ContentCheck::Texts shipped = Shipped();
    ASSERT_TRUE(shipped.contains(file));
    const json doc = json::parse(shipped.at(file));
    const game::ContentSchema& rules = RulesOf(file);
    const std::string& map = shipped.at("map.json");
    ASSERT_TRUE(ProblemsWith(shipped, file, doc).empty()) << "the shipped files must pass first";
    const json asShipped = game::test::ReadAs(file, doc.dump(), map);

    std::vector<Mutation> cases;
    Walk(doc, "", "", json::json_pointer(), rules, cases, false);
    int named = 0, defaulted = 0, absent = 0, asWritten = 0;
    std::size_t mine = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (static_cast<int>(i % static_cast<std::size_t>(GetParam().count)) != GetParam().index) continue;
        ++mine;
        const Mutation& m = cases[i];
        json changed = doc;
        if (m.change == Change::Delete) {
            changed[m.at.parent_pointer()].erase(m.key);
        } else if (m.change == Change::Retype) {
            changed[m.at] = Retyped(doc[m.at]);
        } else {
            changed[m.at] = doc[m.at].is_number_float() ? json(-doc[m.at].get<double>())
                                                          : json(-doc[m.at].get<std::int64_t>());
        }
        const std::string what = file + " " + m.path + " " + Name(m.change);
        const std::vector<std::string> problems = ProblemsWith(shipped, file, changed);
        if (!problems.empty()) {
            const bool says = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
                return p.starts_with(file + ":") && p.find(m.key) != std::string::npos;
            });
            EXPECT_TRUE(says) << what << ": the problems do not name it; first: " << problems.front();
            ++named;
            continue;
        }
        // No problem: the rules must allow exactly this, and the reader do what they say.
        const game::ContentRule* rule = rules.Find(m.path);
        if (!rule) {
            ADD_FAILURE() << what << ": accepted in silence, and no rule names it";
            continue;
        }
        switch (m.change) {
            case Change::Delete:
                if (rule->required) {
                    ADD_FAILURE() << what << ": required, but its absence passed in silence";
                } else if (rule->HasDefaultValue()) {
                    json withDefault = doc;
                    withDefault[m.at] = json::parse(rule->fallback);
                    EXPECT_EQ(game::test::ReadAs(file, changed.dump(), map),
                              game::test::ReadAs(file, withDefault.dump(), map))
                        << what << ": does not read as its documented default " << rule->fallback;
                    ++defaulted;
                } else {
                    EXPECT_FALSE(rule->absent.empty()) << what;
                    ++absent;
                }
                break;
            case Change::Retype: ADD_FAILURE() << what << ": a wrong type passed in silence"; break;
            case Change::Negate: {
                const double v = changed[m.at].get<double>();
                EXPECT_TRUE(v >= rule->min && v <= rule->max) << what << ": outside its range, in silence";
                EXPECT_NE(game::test::ReadAs(file, changed.dump(), map), asShipped)
                    << what << ": inside its range, but the reader did not take it";
                ++asWritten;
                break;
            }
        }
    }
    std::printf("%s, shard %d of %d: %zu changes: %d named in a problem, %d read as the documented default, %d absent as documented, "
                "%d numbers inside their range read as written\n",
                file.c_str(), GetParam().index + 1, GetParam().count, mine, named, defaulted, absent, asWritten);
    EXPECT_GT(named, 0);
}

std::vector<Shard> Shards() {
    std::vector<Shard> all;
    for (const auto& [file, count] : std::initializer_list<std::pair<const char*, int>>{
             {"game.json", 1}, {"map.json", 2}, {"actions.json", 10}, {"items.json", 5}, {"weather.json", 1},
             {"sidegame.json", 1}, {"intro.json", 1}, {"notes.json", 1}}) {
        for (int i = 0; i < count; ++i) all.push_back({file, i, count});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, EveryMemberChanged, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                             const std::string name = info.param.file;
                             return name.substr(0, name.find('.')) + "_" + std::to_string(info.param.index + 1);
                         });

}  // namespace

namespace {

// The sounds have a reader of their own, as strict: every member given the wrong JSON type
// is named in a problem of sounds.json (its notes, "about" and "_…", are never read).
class SoundsChanged : public ::testing::TestWithParam<int> {};

constexpr int kSoundShards = 6;

TEST_P(SoundsChanged, EveryMemberOfTheWrongTypeIsNamed) {
    const std::string folder = engine::DataFiles::Folder("content");
    const auto text = engine::DataFiles::ReadText(folder + "/sounds.json");
    ASSERT_TRUE(text);
    const json doc = json::parse(*text);
    ASSERT_TRUE(engine::SoundLibrary::Check(*text, "sounds.json").empty());
    const game::ContentSchema none("sounds.json", {});
    std::vector<Mutation> cases;
    Walk(doc, "", "", json::json_pointer(), none, cases, false);
    int named = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Mutation& m = cases[i];
        if (m.change != Change::Retype || m.key == "about") continue;
        if (static_cast<int>(i % kSoundShards) != GetParam()) continue;
        json changed = doc;
        changed[m.at] = Retyped(doc[m.at]);
        const std::vector<std::string> problems = engine::SoundLibrary::Check(changed.dump(), "sounds.json");
        const bool says = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.starts_with("sounds.json:") && p.find(m.key) != std::string::npos;
        });
        EXPECT_TRUE(says) << "sounds.json " << m.path << " retyped: "
                          << (problems.empty() ? std::string("accepted in silence") : "first problem: " + problems.front());
        ++named;
    }
    std::printf("sounds.json, shard %d of %d: %d members retyped, each named in a problem\n", GetParam() + 1,
                kSoundShards, named);
}

INSTANTIATE_TEST_SUITE_P(ShippedSounds, SoundsChanged, ::testing::Range(0, kSoundShards));

}  // namespace
