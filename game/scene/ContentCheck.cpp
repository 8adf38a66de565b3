/*
 * Checks the game's JSON content files against their rules and against each other, gathering one
 * line of text per problem. Folder reads the files from disk and hands their texts to Check, which
 * parses each one, runs its rules and its reader, and lets Merge drop what both reported. The
 * order inside Check matters: the map gives the place ids the cards are read with, and the map and
 * cards together give the names the items are tested against. Report turns the resulting lines
 * into the message shown when the game does not start.
 */
#include "game/scene/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/DataFiles.h"
#include "game/possessions/ItemsContent.h"
#include "game/scene/GameContent.h"
#include "game/sidegame/SideGameContent.h"
#include "game/views/IntroScript.h"
#include "game/world/ActionsContent.h"
#include "game/world/MapContent.h"
#include "game/world/WeatherContent.h"

namespace game {

namespace {

// Null means the file was not given, which differs from a file given with empty text. The pointer
// leads into the caller's map, so it holds only while that map is unchanged.
const std::string* Text(const ContentCheck::Texts& texts, const std::string& file) {
    const auto it = texts.find(file);
    return it == texts.end() ? nullptr : &it->second;
}

// The names items.json gives the cards and the map.
void CheckItemsAgainst(const ItemsContent& items, const ActionsContent& actions, const MapContent& city,
                       std::vector<std::string>& problems) {
    // An item with an empty action names no card and is passed over; only a name that is written
    // has to match.
    for (std::size_t i = 0; i < items.items.size(); ++i) {
        const DurableItemData& d = items.items[i];
        if (!d.action.empty() && actions.IndexOf(d.action) < 0) {
            problems.push_back("items.json: items id " + std::to_string(d.id) + " \"" + d.key + "\": member \"action\" \"" +
                               d.action + "\" is not a card of actions.json");
        }
    }
    if (city.IndexOf(items.homePlace) < 0) {
        problems.push_back("items.json: member \"home.place\" \"" + items.homePlace + "\" is not a place of map.json");
    }
    const int bed = actions.IndexOf(items.sleepAction);
    if (bed < 0) {
        problems.push_back("items.json: member \"home.sleepAction\" \"" + items.sleepAction +
                           "\" is not a card of actions.json");
        // The checks below use bed as an index, and a negative one cast to size_t would point far
        // outside the actions.
        return;
    }
    const ActionCardData& card = actions.actions[static_cast<std::size_t>(bed)];
    if (card.place != items.homePlace) {
        problems.push_back("items.json: member \"home.sleepAction\" \"" + items.sleepAction + "\" is a card of \"" +
                           card.place + "\", not of the home \"" + items.homePlace + "\"");
    }
    // A sleep action puts off the bedtime when it starts and saves the game when it ends;
    // the bed at home must be one.
    if (!card.sleep) {
        problems.push_back("actions.json: card \"" + items.sleepAction + "\" (home.sleepAction of items.json): "
                           "member \"sleep\" must be true; without it a night in the bed at home puts off no "
                           "bedtime and saves no game");
    }
}

// The rules' problems, then the reader's own that they do not already name: a member the
// rules found missing or mistyped is one line, not one from each.
void Merge(std::vector<std::string>& out, const std::vector<std::string>& broken,
           const std::vector<std::string>& seen) {
    struct Named {
        std::string entry;   // "items.json: foods[2]" (without the entry's name), or "items.json"
        std::string member;  // "change.Energy"
    };
    // Only lines holding a quoted member name are collected here. For example, `items.json:
    // foods[2] "rice": member "change.Energy" is missing` gives the entry `items.json: foods[2]`
    // and the member `change.Energy`.
    std::vector<Named> named;
    for (const std::string& line : broken) {
        const auto m = line.find("member \"");
        if (m == std::string::npos) continue;
        // The search text `member "` is 8 characters long, so m + 8 is the first letter of the
        // name and the next quote ends it.
        const auto close = line.find('"', m + 8);
        std::string entry = line.substr(0, m);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == ':')) entry.pop_back();
        // Cuts the entry's own name off, because the comparison below is by prefix and a reader's
        // line may word that part differently.
        if (const auto label = entry.find(" \""); label != std::string::npos) entry.resize(label);
        named.push_back({entry, line.substr(m + 8, close - m - 8)});
    }
    // The rules' lines all go out unchanged, including those that gave no member name above; only
    // the reader's lines are filtered.
    out.insert(out.end(), broken.begin(), broken.end());
    for (const std::string& line : seen) {
        const bool again = std::any_of(named.begin(), named.end(), [&](const Named& n) {
            // The line must begin with the entry, and the entry must end there: a colon, a space
            // or the end of the line has to follow, so `home` does not match `homes`. An entry
            // that is only the file name fits every line starting with that name and a colon, and
            // then the member name alone decides.
            if (line.compare(0, n.entry.size(), n.entry) != 0) return false;
            const char next = line.size() > n.entry.size() ? line[n.entry.size()] : ':';
            if (next != ':' && next != ' ') return false;
            // The outermost part of the member, `change` for `change.Energy`. A reader that
            // complains about the whole of `change` is speaking of the same trouble, so its line
            // is dropped too. A name without a dot or bracket is kept whole.
            const std::string first = n.member.substr(0, n.member.find_first_of(".["));
            return line.find(n.member + ":") != std::string::npos || line.find("\"" + first + "\"") != std::string::npos ||
                   line.find(" " + first + " ") != std::string::npos || line.find(" " + first + ":") != std::string::npos;
        });
        if (!again) out.push_back(line);
    }
}

}  // namespace

std::vector<std::string> ContentCheck::Folder(const std::string& folder) {
    Texts texts;
    std::vector<std::string> unreadable;
    for (const char* file : kFiles) {
        if (const auto text = engine::DataFiles::ReadText(folder + "/" + file)) {
            texts.emplace(file, *text);
        } else {
            // A file that cannot be read gets its line here and stays out of texts, so Check
            // passes over it instead of reporting it again.
            unreadable.push_back(std::string(file) + ": cannot be read at " + folder + "/" + file);
        }
    }
    const std::vector<std::string> problems = Check(texts);
    unreadable.insert(unreadable.end(), problems.begin(), problems.end());
    return unreadable;
}

std::vector<std::string> ContentCheck::Check(const Texts& texts) {
    std::vector<std::string> problems;
    // Each file is parsed once, for its rules and its reader; text that is no JSON object
    // goes to the reader, which says so and what it falls back to.
    const auto read = [&](const char* file, const ContentSchema& rules, auto&& fromText, auto&& fromDoc) {
        const std::string* t = Text(texts, file);
        // The result tells whether the file was given, not whether it was sound: text that fails
        // to parse still returns true below.
        if (!t) return false;
        std::vector<std::string> broken, seen;
        // With exceptions turned off, broken syntax gives a discarded value, which is no object.
        // It takes the same path as valid JSON of another kind, such as `[1]`.
        const nlohmann::json doc = nlohmann::json::parse(*t, nullptr, false);
        if (doc.is_object()) {
            rules.Check(doc, broken);
            fromDoc(doc, seen);
        } else {
            fromText(*t, seen);
        }
        Merge(problems, broken, seen);
        return true;
    };
    using Lines = std::vector<std::string>;
    // Only the messages matter here, so the content that the reader returns is thrown away.
    read(
        "game.json", GameContent::Rules(), [](const std::string& t, Lines& p) { GameContent::Parse(t, "game.json", p); },
        [](const nlohmann::json& d, Lines& p) { GameContent::Read(d, "game.json", p); });
    // The cards name the map's places; without a map they are read against the one-room
    // city, and the names of the other files are checked only where both files are given.
    MapContent city = MapContent::Fallback();
    const bool hasMap = read(
        "map.json", MapContent::Rules(), [&](const std::string& t, Lines& p) { city = MapContent::Parse(t, "map.json", p); },
        [&](const nlohmann::json& d, Lines& p) { city = MapContent::Read(d, "map.json", p); });
    // Collected after the map was read, since the callbacks above replace city.
    std::vector<std::string> placeIds;
    for (const MapPlace& place : city.places) placeIds.push_back(place.id);
    // Needs a city with at least one place and a startIndex inside its list.
    const std::string home = city.places[static_cast<std::size_t>(city.startIndex)].id;
    ActionsContent actions = ActionsContent::BuiltIn(home);
    // A card's place is the map's to know: without the map that is no problem yet.
    const auto placesKnown = [&](Lines& p) {
        if (hasMap) return;
        // Works by the reader's wording: if that message changes, this text must change with it,
        // or checking cards without a map reports every such place. It runs before Merge and
        // touches only the reader's lines.
        std::erase_if(p, [](const std::string& line) { return line.find("not a place of the map") != std::string::npos; });
    };
    const bool hasActions = read(
        "actions.json", ActionsContent::Rules(),
        [&](const std::string& t, Lines& p) {
            actions = ActionsContent::Parse(t, "actions.json", p, placeIds, home);
            placesKnown(p);
        },
        [&](const nlohmann::json& d, Lines& p) {
            actions = ActionsContent::Read(d, "actions.json", p, placeIds, home);
            placesKnown(p);
        });
    // The comparison with cards and map happens only when items.json is a JSON object. Its lines
    // join the reader's own, so they pass through Merge as well.
    read(
        "items.json", ItemsContent::Rules(), [](const std::string& t, Lines& p) { ItemsContent::Parse(t, "items.json", p); },
        [&](const nlohmann::json& d, Lines& p) {
            const ItemsContent items = ItemsContent::Read(d, "items.json", p);
            if (hasMap && hasActions) CheckItemsAgainst(items, actions, city, p);
        });
    // From here on each file is checked by itself, so the order decides only the order of the
    // problems.
    read(
        "weather.json", WeatherContent::Rules(),
        [](const std::string& t, Lines& p) { WeatherContent::Parse(t, "weather.json", p); },
        [](const nlohmann::json& d, Lines& p) { WeatherContent::Read(d, "weather.json", p); });
    read(
        "sidegame.json", SideGameContent::Rules(),
        [](const std::string& t, Lines& p) { SideGameContent::Parse(t, "sidegame.json", p); },
        [](const nlohmann::json& d, Lines& p) { SideGameContent::Read(d, "sidegame.json", p); });
    read(
        "intro.json", IntroScript::IntroRules(),
        [](const std::string& t, Lines& p) { IntroScript::ParseIntro(t, "intro.json", p); },
        [](const nlohmann::json& d, Lines& p) { IntroScript::ReadIntro(d, "intro.json", p); });
    read(
        "notes.json", IntroScript::NoteRules(),
        [](const std::string& t, Lines& p) { IntroScript::ParseNote(t, "notes.json", p); },
        [](const nlohmann::json& d, Lines& p) { IntroScript::ReadNote(d, "notes.json", p); });
    // The sound library checks the raw text and returns finished lines, so there is no second list
    // to merge.
    if (const std::string* t = Text(texts, "sounds.json")) {
        const std::vector<std::string> sounds = engine::SoundLibrary::Check(*t, "sounds.json");
        problems.insert(problems.end(), sounds.begin(), sounds.end());
    }
    return problems;
}

// Meant for a list that is not empty, as the text says in any case that the game does not start.
// With 5 problems and shown at 3, it prints three lines and then "and 2 more".
std::string ContentCheck::Report(const std::vector<std::string>& problems, const std::string& folder,
                                 std::size_t shown) {
    const std::size_t n = problems.size();
    std::string text = "The game's content breaks its rules (" + std::to_string(n) +
                       (n == 1 ? " problem" : " problems") + "), so the game does not start.\n";
    for (std::size_t i = 0; i < n && i < shown; ++i) text += "  " + problems[i] + "\n";
    if (n > shown) text += "  … and " + std::to_string(n - shown) + " more.\n";
    // The path is tidied as text only, without looking at the disk: `game/../content` becomes
    // `content`.
    const std::string where = folder.empty() ? std::string("content/") : std::filesystem::path(folder).lexically_normal().string();
    text += "Fix the files in " + where +
            " (docs/content.md has the rules) and start the game again.\n";
    return text;
}

}  // namespace game
