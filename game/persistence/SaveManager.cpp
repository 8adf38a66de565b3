#include "game/persistence/SaveManager.h"

#include "engine/core/Scene.h"
#include "game/persistence/GetSaveBeforeLoad.h"
#include "game/phone/AudioManager.h"
#include "game/phone/MessageManager.h"

namespace game {

namespace {

void PlaySound(const char* name) {
    if (AudioManager::instance) AudioManager::instance->PlaySFXByName(name);
}

}  // namespace

void SaveManager::LoadData(const std::string& /*key*/) {
    // No record has been written under any key yet, so every key is an empty slot.
    PlaySound("CantTip");
    if (MessageManager::instance) MessageManager::instance->AddMessage(IconType::game, "未找到游戏存档！", 2.0f);
}

void SaveManager::GameEndLoadAutoSave() {
    PlaySound("Ok");
    LoadData(kAutoSaveKey);
}

void SaveManager::GameEndRestartGame() {
    PlaySound("Ok");
    GetSaveBeforeLoad::HaveAutoSave = false;
    scene().LoadScene(kGameScene);
}

}  // namespace game
