#include "game/persistence/SaveManager.h"

#include "engine/core/Scene.h"
#include "game/persistence/GetSaveBeforeLoad.h"
#include "game/phone/Feedback.h"

namespace game {

void SaveManager::LoadData(const std::string& /*key*/) {
    // No record has been written under any key yet, so every key is an empty slot.
    Feedback::Refuse(IconType::game, "未找到游戏存档！", 2.0f);
}

void SaveManager::GameEndLoadAutoSave() {
    Feedback::Play("Ok");
    LoadData(kAutoSaveKey);
}

void SaveManager::GameEndRestartGame() {
    Feedback::Play("Ok");
    GetSaveBeforeLoad::HaveAutoSave = false;
    scene().LoadScene(kGameScene);
}

}  // namespace game
