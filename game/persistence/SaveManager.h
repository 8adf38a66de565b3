// game/persistence/SaveManager.h — the game scene's save and load actions.
//
// For now it serves the ending screen's two choices: start a new game, or go back to the
// automatic save. Until records are written there is no automatic save to go back to, so
// loading answers the way a missing save always does.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class SaveManager final : public engine::Component {
public:
    static constexpr const char* kAutoSaveKey = "AutoSave";
    static constexpr const char* kGameScene = "GameScene";

    // Restores the game stored under key by rebuilding the game scene from it; a key
    // with nothing stored under it is refused with a notification.
    void LoadData(const std::string& key);
    // The ending screen: back to the automatic save.
    void GameEndLoadAutoSave();
    // The ending screen: a new game; stored saves stay where they are.
    void GameEndRestartGame();
};

}  // namespace game
