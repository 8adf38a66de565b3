/*
 * Keeps the stamina pool in the side game's progress: quests spend from it, passing game time
 * refills it up to the cap, and each change after Awake rewrites the label. Bind must come before
 * Tune, which already writes into the progress.
 */
#include "game/sidegame/DailyQuestManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/sidegame/SideGameContent.h"

namespace game {

void DailyQuestManager::Bind(StoneManager* stones, StatusManager* status, SideGameProgress* sideGame) {
    stoneManager = stones;
    statusManager = status;
    progress = sideGame;
}

void DailyQuestManager::Tune(const SideGameContent& content) {
    Progress().strengthValue = content.startStrength;
    MaxStrengthValue = content.MaxStrengthValue;
    IncreasePerHour = content.IncreasePerHour;
}

void DailyQuestManager::Awake() {
    WriteLabel();
    if (statusManager) statusManager->TimeChangeEvent.Add(this, &DailyQuestManager::OnTimeChange);
}

void DailyQuestManager::OnDestroy() {
    if (statusManager) statusManager->TimeChangeEvent.Remove(this, &DailyQuestManager::OnTimeChange);
}

bool DailyQuestManager::Restore(float savedStrength) {
    // A NaN would pass both the below-zero test and std::min, so it needs the isfinite check;
    // infinity is refused too, not capped.
    if (!std::isfinite(savedStrength) || savedStrength < 0.0f) return false;
    Progress().strengthValue = std::min(savedStrength, MaxStrengthValue);
    WriteLabel();
    return true;
}

// Spending down to exactly zero is allowed. The test uses the unrounded value: 29.6 shows as 30
// but can't pay a cost of 30.
bool DailyQuestManager::ChangeStrengthValue(float value) {
    const float next = Progress().strengthValue + value;
    if (next < 0.0f) return false;
    Progress().strengthValue = std::min(next, MaxStrengthValue);
    WriteLabel();
    return true;
}

void DailyQuestManager::OnTimeChange(ClockTime differ) {
    // At 8 per hour, 1.5 hours add 12, so 100 becomes 112 and 155 stops at a cap of 160.
    Progress().strengthValue = std::min(Progress().strengthValue + differ.TransToFloatHours() * IncreasePerHour, MaxStrengthValue);
    WriteLabel();
}

void DailyQuestManager::WriteLabel() {
    if (!strengthText) return;
    // Halves round away from zero.
    const long current = std::lround(Progress().strengthValue);
    const long maximum = std::lround(MaxStrengthValue);
    strengthText->text = "(" + std::to_string(current) + "/" + std::to_string(maximum) + ")";
}

}  // namespace game
