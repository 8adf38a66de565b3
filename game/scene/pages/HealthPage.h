// game/scene/pages/HealthPage.h — the health figures: body and surrounding temperature,
// energy, water, the next compulsory bedtime and the faints so far.
//
// An app page on an upright phone (Phone/Screen/Pages/HealthPage, opened from
// Phone/Screen/Apps/HealthButton); everywhere else it stands beside the phone
// (Beside/HealthPage), always on screen, and its icon is hidden. The scene's placing
// phase moves it between the two homes (Place).
#pragma once

#include "engine/core/Math.h"

namespace game {

struct Subsystem;

struct GameParts;
struct PhoneAppBuild;

class HealthPage {
public:
    // Its figures read the bio clock the world builds; placing moves it between homes.
    static const Subsystem kEntry;

    static constexpr engine::Vector2 kLandscapeSize{420.0f, 548.0f};

    static void Build(PhoneAppBuild& app);
    // Puts the page in its home for parts.layout and gives it that layout's look.
    static void Place(GameParts& parts);
};

}  // namespace game
