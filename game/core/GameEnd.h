// game/core/GameEnd.h — the five endings and the epilogue after the time-limit ending.
//
// Ending index (into EndSpritesList and EndTextList):
//   0  the air conditioner comes into the player's possession
//   1  the clock enters day 30; followed by the epilogue, index 5
//   2  the fourth faint
//   3  the card collection is complete
//   4  a lucky date
// Only the first ending of a game is shown. Time stops for good, the screen waits five
// seconds (already blocking input), fades in and types its text with a typewriter tick
// per character; then its two buttons (wired by the scene builder to
// SaveManager::GameEndLoadAutoSave and GameEndRestartGame) become usable.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class AudioClip;
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class ScreenMessageLayout;
class StatusManager;

class GameEnd final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    engine::CanvasGroup* cg = nullptr;
    engine::Node* canvasObj = nullptr;
    std::vector<std::string> EndSpritesList;  // sprite names, one per index 0..5
    engine::Image* EndImage = nullptr;
    std::vector<std::string> EndTextList;  // one per index 0..5
    engine::Label* EndText = nullptr;
    float AppearTime = 2.0f;
    // The possession event of the air conditioner (item id 7), which raises ending 0; it is
    // connected to OnGetAirConditioner. Set by the scene builder once the item registry is
    // filled; none: that ending never comes.
    engine::Event<int>* airConditionerPossessed = nullptr;
    StatusManager* statusManager = nullptr;
    // Short typewriter ticks; one of them, at random, is played once per typed character
    // on the sound player's effect source.
    std::vector<const engine::AudioClip*> typeList;
    // Places the screen for the view it is on; ChangeLayoutByMobile sets what it aims for.
    ScreenMessageLayout* layout = nullptr;
    // The layout the game is placed for: an upright phone aims for smaller text and
    // picture. Set by the placing of the scene.
    bool portraitLayout = false;

    bool IsEnd = false;
    // The ending being shown (-1 before any); reported by the headless driver.
    int EndIndex = -1;

    static constexpr float kWaitBeforeShow = 5.0f;
    static constexpr float kTypeSeconds = 0.15f;
    static constexpr float kWaitBeforeEpilogue = 1.0f;
    static constexpr int kEpilogueIndex = 5;
    static constexpr int kAirConditionerId = 7;

    // The ending screen starts hidden, transparent and letting input through.
    // Also listens for the air conditioner coming into the player's possession.
    void Awake() override;
    void OnDestroy() override;

    void StartGameEnd(int index);
    // Item-possession handler; the item id is not needed, only the air conditioner is
    // subscribed.
    void OnGetAirConditioner(int index);
    // Upright phones aim for a smaller text and picture; the screen's layout then fits
    // them to the view.
    void ChangeLayoutByMobile();

private:
    engine::Sequence Ending(int index);
    engine::Sequence Epilogue();
    void PlayTypeSound();
};

}  // namespace game
