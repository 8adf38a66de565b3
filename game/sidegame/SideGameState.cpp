/*
 * Writes a snapshot of the side game into a JSON object, reading the scene's components without
 * changing them. Some values go straight into s, while the rest gather in a second object that is
 * stored under sideGame at the end. A component looked up singly and not found leaves its keys
 * out.
 */
#include "game/sidegame/SideGameState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/sidegame/DailyQuest.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/DrawCardManager.h"
#include "game/sidegame/StoneManager.h"
#include "game/sidegame/CardBox.h"
#include "game/sidegame/Tower.h"
#include "game/sidegame/TopUpConfirmation.h"
#include "game/ui/BasicShowPage.h"

namespace game {

namespace {

// Gives the same words the content file uses for rarity. The return after the switch serves
// normal.
const char* RarityName(CardType type) {
    switch (type) {
        case CardType::rare: return "rare";
        case CardType::ssr: return "ssr";
        case CardType::normal: break;
    }
    return "normal";
}

}  // namespace

// s must be an object or null, as nlohmann's json throws on a text key otherwise. Keys already
// there under other names are kept.
void SideGameState(engine::Scene& scene, nlohmann::json& s) {
    using nlohmann::json;
    if (const StoneManager* stones = scene.FindComponent<StoneManager>()) {
        s["stones"] = stones->StoneNumber();
        s["signedToday"] = stones->Progress().IsSignToday;
        s["monthCard"] = stones->Progress().IsMonthCard;
        s["firstCharge"] = stones->Progress().IsFirstCharge;
    }
    if (const DailyQuestManager* pool = scene.FindComponent<DailyQuestManager>()) s["stamina"] = pool->Strength();
    json side = json::object();
    if (const Tower* tower = scene.FindComponent<Tower>()) {
        s["layer"] = tower->Layer();
        side["tower"] = {{"running", tower->Running()}, {"minutesLeft", tower->MinutesLeft()}};
    }
    if (const CardBox* box = scene.FindComponent<CardBox>()) {
        json collection = json::array();
        // Cards are listed whatever their amount, in the box's own order.
        for (const Character& c : box->characterList) {
            collection.push_back({{"id", c.id}, {"name", c.name}, {"rarity", RarityName(c.type)}, {"amount", c.amount}});
        }
        s["collection"] = std::move(collection);
        s["backImageId"] = box->BackImageId();
    }
    // Made as arrays outright, so with no quest or open panel they are written as [] and not null.
    json quests = json::array();
    json panels = json::array();
    // A scene can hold several quests and pages, so one pass over the components gathers both.
    for (const engine::Component* c : scene.components()) {
        if (const auto* quest = dynamic_cast<const DailyQuest*>(c)) {
            quests.push_back({{"path", quest->node->Path()},
                              {"running", quest->Running()},
                              {"minutesLeft", quest->MinutesLeft()}});
        } else if (const auto* panel = dynamic_cast<const BasicShowPage*>(c); panel && panel->isShow) {
            panels.push_back(panel->node->name);
        }
    }
    side["quests"] = std::move(quests);
    side["panels"] = std::move(panels);
    if (const DrawCardManager* draw = scene.FindComponent<DrawCardManager>()) {
        side["flashing"] = draw->IsFlashing();
        side["result"] = draw->IsResultShown();
        side["sliding"] = draw->IsSliding();
    }
    if (const TopUpConfirmation* topUp = scene.FindComponent<TopUpConfirmation>()) {
        // Null means no top-up is being asked about. Both arms are wrapped in json to give the
        // conditional one type.
        side["topUp"] = topUp->Asked().empty() ? json(nullptr) : json(topUp->Asked());
    }
    s["sideGame"] = std::move(side);
}

}  // namespace game
