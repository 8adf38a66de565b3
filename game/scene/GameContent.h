// game/scene/GameContent.h — the numbers, pictures and texts the game scene is built from,
// read from content/game.json.
//
// The file is outside input: Load checks it against Rules() (every member required), and
// Parse reads what it can, keeping the game's own value for a member that is missing or
// wrong; each problem is one line naming the file and the member. The program refuses to
// start on shipped content with problems (ContentCheck); a test's partial text still reads.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/ContentSchema.h"
#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/state/TimeSchedule.h"

namespace game {

struct GameContent {
    // The status manager's start of a new game.
    float TimeMulti = 15.0f;
    int TimePassingMulti = 5;
    float BasicHotness = 18.0f;
    ClockTime start{0, 5, 0};
    FourStatuses statues{200.0f, 18.0f, 100.0f, 100.0f};

    // Header colours.
    engine::Color energyColor = engine::Color::Hex(0x2EC27E);
    engine::Color HotColor = engine::Color::Hex(0xE8553D);
    engine::Color waterColor = engine::Color::Hex(0x3A86FF);
    engine::Color lowColor = engine::Color::Hex(0xB01C08);

    // The face icon: thresholds (highest first) and one more sprite than thresholds.
    std::vector<float> faceValues{34, 30, 26, 20, 15};
    std::vector<std::string> faceSprites{"face_dizzy", "face_hot", "face_tired",
                                         "face_happy", "face_ok", "face_cold"};

    TimeSchedule dayStart{6, 0};
    TimeSchedule dayEnd{19, 0};
    std::string daySprite = "day";
    std::string nightSprite = "night";

    float faintAppearTime = 2.0f;
    std::string faintPicture = "face_dizzy";
    std::string faintText = "眼前一黑，你倒了下去……";

    static constexpr int kEndingCount = 6;
    float endAppearTime = 2.0f;
    std::array<std::string, kEndingCount> endSprites{"end_0", "end_1", "end_2",
                                                     "end_3", "end_4", "end_5"};
    std::array<std::string, kEndingCount> endTexts{};

    // Every member of game.json: all of them are required (docs/content.md).
    static const ContentSchema& Rules();

    // Reads <contentDir>/game.json against its rules; problems get one line each (file and
    // member named).
    static GameContent Load(const std::string& contentDir, std::vector<std::string>& problems);
    // The same from text, for tests; `file` names the source in problems.
    static GameContent Parse(const std::string& text, const std::string& file,
                             std::vector<std::string>& problems);
    // The same for a document already parsed (a JSON object).
    static GameContent Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);
};

}  // namespace game
