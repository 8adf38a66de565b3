// game/views/PhoneText.h — the one typewriter label on the phone's screen.
//
// The note page's text types itself out through it. A second PhoneText (a page built
// twice) removes its whole node, so callers can rely on PhoneText::instance.
#pragma once

#include "game/views/TextController.h"

namespace game {

class PhoneText final : public TextController {
public:
    static inline PhoneText* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
