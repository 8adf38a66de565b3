// game/sidegame/SideGameContent.h — the side game's numbers, quests and cards, read from
// content/sidegame.json.
//
// The file is outside input. Load checks it against Rules() first. A bad member keeps the game's own value; a bad quest or
// card is left out; each problem is one line naming the file and the entry. When nothing
// usable is left (no file, no cards) a small built-in set keeps the side game playable.
#pragma once

#include <string>
#include <vector>

#include "game/core/ContentSchema.h"
#include "game/state/TimeSchedule.h"
#include "game/state/Character.h"
#include "game/sidegame/StoneManager.h"

namespace game {

struct QuestContent {
    std::string id;      // node name: Quest_<id>
    std::string name;
    std::string detail;  // a line of flavour under the name
    TimeSchedule CostTime{1, 0};
    int costStrength = 30;
    int stoneReceive = 100;
};

struct SideGameContent {
    int startStone = 3200;
    TimeSchedule SignInReSetTime{5, 0};
    int signIn = 160;
    int monthCardSignIn = 250;
    StoneOffer firstCharge{6, 1600};
    StoneOffer monthCard{30, 300};
    StoneOffer little{68, 800};
    StoneOffer middle{198, 2400};
    StoneOffer big{648, 10000};

    float startStrength = 160.0f;
    float MaxStrengthValue = 160.0f;
    float IncreasePerHour = 8.0f;
    std::vector<QuestContent> quests;

    TimeSchedule towerTime{1, 0};
    int towerStone = 300;

    float EffectTime = 1.0f;
    std::vector<int> leftToRight;
    std::vector<int> rightToLeft;

    // In id order: id is the position; icon card_<card>_icon, large card_<card>_large.
    std::vector<Character> cards;

    // Every member of sidegame.json: all of them are required (docs/content.md).
    static const ContentSchema& Rules();

    // Reads <contentDir>/sidegame.json against its rules.
    static SideGameContent Load(const std::string& contentDir, std::vector<std::string>& problems);
    static SideGameContent Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems);
    // The same for a document already parsed (a JSON object).
    static SideGameContent Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);
    // What the game plays with when the file gives nothing usable.
    static SideGameContent Fallback();
};

}  // namespace game
