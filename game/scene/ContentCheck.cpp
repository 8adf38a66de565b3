#include "game/scene/ContentCheck.h"

#include <algorithm>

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

const std::string* Text(const ContentCheck::Texts& texts, const std::string& file, std::vector<std::string>& problems) {
    const auto it = texts.find(file);
    if (it == texts.end()) {
        problems.push_back(file + ": cannot be read");
        return nullptr;
    }
    return &it->second;
}

// The names items.json gives the cards and the map.
void CheckItemsAgainst(const ItemsContent& items, const ActionsContent& actions, const MapContent& city,
                       std::vector<std::string>& problems) {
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
        return;
    }
    const ActionCardData& card = actions.actions[static_cast<std::size_t>(bed)];
    if (card.place != items.homePlace) {
        problems.push_back("items.json: member \"home.sleepAction\" \"" + items.sleepAction + "\" is a card of \"" +
                           card.place + "\", not of the home \"" + items.homePlace + "\"");
    }
    // The bed at home is where the game saves by itself: a night there must be sleep.
    if (!card.sleep) {
        problems.push_back("actions.json: card \"" + items.sleepAction + "\" (home.sleepAction of items.json): "
                           "member \"sleep\" must be true; without it the bed is no sleep and the game never saves "
                           "by itself");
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
            unreadable.push_back(std::string(file) + ": cannot be read at " + folder + "/" + file);
        }
    }
    std::vector<std::string> problems = Check(texts);
    // Check names a missing file without its place; the folder's own line says where.
    std::erase_if(problems, [](const std::string& p) { return p.ends_with(": cannot be read"); });
    unreadable.insert(unreadable.end(), problems.begin(), problems.end());
    return unreadable;
}

std::vector<std::string> ContentCheck::Check(const Texts& texts) {
    std::vector<std::string> problems;
    if (const std::string* t = Text(texts, "game.json", problems)) {
        GameContent::Rules().CheckText(*t, problems);
        GameContent::Parse(*t, "game.json", problems);
    }
    MapContent city = MapContent::Fallback();
    if (const std::string* t = Text(texts, "map.json", problems)) {
        MapContent::Rules().CheckText(*t, problems);
        city = MapContent::Parse(*t, "map.json", problems);
    }
    std::vector<std::string> placeIds;
    for (const MapPlace& place : city.places) placeIds.push_back(place.id);
    const std::string home = city.places[static_cast<std::size_t>(city.startIndex)].id;
    ActionsContent actions = ActionsContent::BuiltIn(home);
    if (const std::string* t = Text(texts, "actions.json", problems)) {
        ActionsContent::Rules().CheckText(*t, problems);
        actions = ActionsContent::Parse(*t, "actions.json", problems, placeIds, home);
    }
    if (const std::string* t = Text(texts, "items.json", problems)) {
        ItemsContent::Rules().CheckText(*t, problems);
        const ItemsContent items = ItemsContent::Parse(*t, "items.json", problems);
        CheckItemsAgainst(items, actions, city, problems);
    }
    if (const std::string* t = Text(texts, "weather.json", problems)) {
        WeatherContent::Rules().CheckText(*t, problems);
        WeatherContent::Parse(*t, "weather.json", problems);
    }
    if (const std::string* t = Text(texts, "sidegame.json", problems)) {
        SideGameContent::Rules().CheckText(*t, problems);
        SideGameContent::Parse(*t, "sidegame.json", problems);
    }
    if (const std::string* t = Text(texts, "intro.json", problems)) {
        IntroScript::IntroRules().CheckText(*t, problems);
        IntroScript::ParseIntro(*t, "intro.json", problems);
    }
    if (const std::string* t = Text(texts, "notes.json", problems)) {
        IntroScript::NoteRules().CheckText(*t, problems);
        IntroScript::ParseNote(*t, "notes.json", problems);
    }
    if (const std::string* t = Text(texts, "sounds.json", problems)) {
        const std::vector<std::string> sounds = engine::SoundLibrary::Check(*t, "sounds.json");
        problems.insert(problems.end(), sounds.begin(), sounds.end());
    }
    return problems;
}

std::string ContentCheck::Report(const std::vector<std::string>& problems, const std::string& folder,
                                 std::size_t shown) {
    const std::size_t n = problems.size();
    std::string text = "The game's content breaks its rules (" + std::to_string(n) +
                       (n == 1 ? " problem" : " problems") + "), so the game does not start.\n";
    for (std::size_t i = 0; i < n && i < shown; ++i) text += "  " + problems[i] + "\n";
    if (n > shown) text += "  … and " + std::to_string(n - shown) + " more.\n";
    text += "Fix the files in " + (folder.empty() ? std::string("content/") : folder) +
            " (docs/content.md has the rules) and start the game again.\n";
    return text;
}

}  // namespace game
