// game/sidegame/CardShowPage.h — keeps the shared quit button off the side-game page while
// one of its card panels is open.
//
// Closing the whole page from under an open panel would leave the panel (and a draw's
// held clock) behind; so while a panel is open the quit button closes nothing, and once
// the panel starts to close the button closes the side-game page again.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BasicShowPage;
class CurrentUI;
class SwitchUI;

class CardShowPage final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    BasicShowPage* basicPage = nullptr;
    CurrentUI* currentUI = nullptr;
    SwitchUI* gameUI = nullptr;

    // The panel it keeps the quit button away from while open, and the phone's pages.
    void Guard(BasicShowPage* panel, CurrentUI* pages, SwitchUI* game);

    void Start() override;
    void OnDestroy() override;

    void OnShowAction();
    void OnUnShowAction();
};

}  // namespace game
