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

const std::string* Text(const ContentCheck::Texts& texts, const std::string& file) {
    const auto it = texts.find(file);
    return it == texts.end() ? nullptr : &it->second;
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
    const std::vector<std::string> problems = Check(texts);
    unreadable.insert(unreadable.end(), problems.begin(), problems.end());
    return unreadable;
}

std::vector<std::string> ContentCheck::Check(const Texts& texts) {
    std::vector<std::string> problems;
    if (const std::string* t = Text(texts, "game.json")) {
        GameContent::Rules().CheckText(*t, problems);
        GameContent::Parse(*t, "game.json", problems);
    }
    // The cards name the map's places; without a map they are read against the one-room
    // city, and the names of the other files are checked only where both files are given.
    const std::string* mapText = Text(texts, "map.json");
    MapContent city = MapContent::Fallback();
    if (mapText) {
        MapContent::Rules().CheckText(*mapText, problems);
        city = MapContent::Parse(*mapText, "map.json", problems);
    }
    std::vector<std::string> placeIds;
    for (const MapPlace& place : city.places) placeIds.push_back(place.id);
    const std::string home = city.places[static_cast<std::size_t>(city.startIndex)].id;
    const std::string* actionsText = Text(texts, "actions.json");
    ActionsContent actions = ActionsContent::BuiltIn(home);
    if (actionsText) {
        std::vector<std::string> own;
        ActionsContent::Rules().CheckText(*actionsText, own);
        actions = ActionsContent::Parse(*actionsText, "actions.json", own, placeIds, home);
        // A card's place is the map's to know: without the map that is no problem yet.
        if (!mapText) std::erase_if(own, [](const std::string& p) { return p.find("is not a place of the map") != std::string::npos; });
        problems.insert(problems.end(), own.begin(), own.end());
    }
    if (const std::string* t = Text(texts, "items.json")) {
        ItemsContent::Rules().CheckText(*t, problems);
        const ItemsContent items = ItemsContent::Parse(*t, "items.json", problems);
        if (mapText && actionsText) CheckItemsAgainst(items, actions, city, problems);
    }
    if (const std::string* t = Text(texts, "weather.json")) {
        WeatherContent::Rules().CheckText(*t, problems);
        WeatherContent::Parse(*t, "weather.json", problems);
    }
    if (const std::string* t = Text(texts, "sidegame.json")) {
        SideGameContent::Rules().CheckText(*t, problems);
        SideGameContent::Parse(*t, "sidegame.json", problems);
    }
    if (const std::string* t = Text(texts, "intro.json")) {
        IntroScript::IntroRules().CheckText(*t, problems);
        IntroScript::ParseIntro(*t, "intro.json", problems);
    }
    if (const std::string* t = Text(texts, "notes.json")) {
        IntroScript::NoteRules().CheckText(*t, problems);
        IntroScript::ParseNote(*t, "notes.json", problems);
    }
    if (const std::string* t = Text(texts, "sounds.json")) {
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
