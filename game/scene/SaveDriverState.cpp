/*
 * Fills the driver's `state` with saves, settings, the introduction and the notice banner, read
 * afresh from the live scene. The subsystem entry ties SavesState to the step that builds the
 * banner. Slots are gathered by walking the node tree, while settings and introduction come from
 * component lookups and the banner from a shared instance.
 */
#include "game/scene/SaveDriverState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/persistence/SaveButton.h"
#include "game/persistence/SaveNotice.h"
#include "game/scene/GameParts.h"
#include "game/scene/Subsystem.h"
#include "game/views/IntroContent.h"
#include "game/views/GameSetting.h"
#include "game/state/Money.h"

namespace game {

namespace {

// Visits a node before its children, so the array follows tree order. Activity is not tested here,
// and a slot without a record adds nothing but its children are still searched.
void CollectSlots(const engine::Node& node, nlohmann::json& out) {
    if (const SaveButton* slot = node.GetComponent<SaveButton>(); slot && slot->HaveLoad()) {
        out.push_back({{"key", slot->SaveKey},
                       {"day", slot->saveData._cTime.Days()},
                       {"money", Money::FromYuan(slot->saveData.statues.Money).ToYuan()}});
    }
    for (const auto& child : node.children()) CollectSlots(*child, out);
}

const char* StepName(IntroContent::Step step) {
    switch (step) {
        case IntroContent::Step::Conversation:
            return "conversation";
        case IntroContent::Step::Transition:
            return "transition";
        case IntroContent::Step::Guide:
            return "guide";
        // Any other step has no name, which leaves `intro` null in SavesState.
        default:
            return nullptr;
    }
}

void BuildSaves(GameParts& parts) { SaveNotice::Build(*parts.scene); }

}  // namespace

const Subsystem kSavesEntry{.name = "saves", .build = &BuildSaves, .state = &SavesState};

void SavesState(engine::Scene& scene, nlohmann::json& s) {
    nlohmann::json saves = nlohmann::json::array();
    CollectSlots(scene.root(), saves);
    s["saves"] = std::move(saves);

    // Set to null first, so the key exists even when the scene has no GameSetting.
    s["settings"] = nullptr;
    if (const GameSetting* setting = scene.FindComponent<GameSetting>()) {
        s["settings"] = {{"naturalPass", setting->IsTimeNaturalPassingSetting},
                         {"statusCheck", setting->IsStatusCheckOn()},
                         {"music", setting->BGMvolume()},
                         {"effects", setting->SFXVolume()}};
    }

    s["intro"] = nullptr;
    if (const IntroContent* intro = scene.FindComponent<IntroContent>()) {
        if (const char* step = StepName(intro->CurrentStep())) {
            s["intro"] = {{"step", step}, {"bubbles", intro->ShownBubbles()}, {"page", intro->guidNum}};
        }
    }
    s["notice"] = nullptr;
    if (SaveNotice::instance && SaveNotice::instance->IsShowing()) s["notice"] = SaveNotice::instance->Shown();
}

}  // namespace game
