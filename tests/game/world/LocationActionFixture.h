// tests/game/world/LocationActionFixture.h — a status manager, a feed, a sound player and
// action cards wired by hand, the way the card builder wires them.
//
// The weather is flattened to a constant 18 degrees with the temperature spring at rest,
// so hotness stays put and energy does not drift; water loses 2 an hour. A pass runs at
// 75 game minutes per real second, so a 0.1 s frame moves the clock 7.5 minutes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayout.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/feedback/MessageManager.h"
#include "game/state/GameState.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "tests/game/core/TestSound.h"

namespace game_test {

struct Notice {
    int icon = 0;
    std::string text;
    float time = -1.0f;
    bool operator==(const Notice&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Notice& n) {
    return os << "{icon " << n.icon << ", \"" << n.text << "\", " << n.time << "}";
}

// Colours whose notice digits are easy to read.
inline constexpr engine::Color kTimeColor{0.2f, 0.4f, 0.6f, 1.0f};   // 336699FF
inline constexpr engine::Color kPriceColor{1.0f, 0.5f, 0.0f, 1.0f};  // FF7F00FF

struct ActionScene {
    TestSound sound;
    game::GameState state;  // for the rules that keep their part in it; outlives the scene
    engine::Scene scene;
    game::MessageManager* feed = nullptr;
    game::StatusManager* sm = nullptr;
    game::LocationActionManager* manager = nullptr;
    engine::Node* list = nullptr;

    explicit ActionScene(std::uint32_t seed = 1) : scene("Test", nullptr, seed) {
        sound.Attach(scene, {"CantTip", "Ok", "Spend_Money", "Earn_Money", "SetStall", "Bath", "Drink", "Eat",
                             "Sleep"});
        feed = scene.CreateNode("Feed")->AddComponent<game::MessageManager>();
        sm = scene.CreateNode("Statue")->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->TimeMulti = 15.0f;
        sm->BasicHotness = 18.0f;
        sm->Body().hotVelocity = 0.0f;
        sm->TemperatureBasicMaxEvent.Add([](float&, float& plusMax) { plusMax -= 12.0f; });
        list = scene.CreateNode("Actions");
        list->rect.sizeDelta = {600.0f, 0.0f};
        auto* layout = list->AddComponent<engine::VerticalLayout>();
        layout->controlChildWidth = true;
        layout->fitHeight = true;
        manager = list->AddComponent<game::LocationActionManager>();
        manager->statusManager = sm;
    }

    // A card with every control the component touches; the marks sit in groups of their
    // own so that expanding can hide the groups.
    template <class T = game::LocationAction>
    T* AddCard(const std::string& name, int index) {
        engine::Node* card = list->CreateChild("Card_" + name);
        card->rect.sizeDelta = {600.0f, 180.0f};
        auto* back = card->AddComponent<engine::Image>();
        auto* button = card->AddComponent<engine::Button>();
        const auto label = [](engine::Node* parent, const char* n) {
            return parent->CreateChild(n)->AddComponent<engine::Label>();
        };
        T* a = card->AddComponent<T>();
        a->index = index;
        a->ActionName = name;
        a->detail = name + " detail";
        a->backImage = back;
        a->backbutton = button;
        a->nameUI = label(card, "Name");
        a->detailUI = label(card, "Detail");
        a->timeUI = label(card, "Time");
        a->timeUI->color = kTimeColor;
        a->priceUI = label(card, "Price");
        a->priceUI->color = kPriceColor;
        a->property = card->CreateChild("Property");
        a->hotUI = label(card->CreateChild("HotMark"), "Mark");
        a->energyUI = label(card->CreateChild("EnergyMark"), "Mark");
        a->waterUI = label(card->CreateChild("WaterMark"), "Mark");
        a->yesButton = card->CreateChild("ConfirmButton")->AddComponent<engine::Button>();
        a->noButton = card->CreateChild("CancelButton")->AddComponent<engine::Button>();
        a->timeCost = {1, 0};
        return a;
    }

    void Begin() {
        scene.Begin();
        scene.Tick(0.0f);
        TakeNotices();
        sound.Played();
    }

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
    // Frames until the running pass (if any) has stopped; the pass starts on the frame
    // after the confirm, so one frame always runs.
    void RunPass(float dt = 0.1f) {
        int guard = 0;
        do {
            scene.Tick(dt);
        } while (sm->IsTimeAtPassing && ++guard < 100000);
    }

    int Minutes() const { return sm->NowTime().TransToMinutes(); }
    // Moves the clock to a time without running anything (no events).
    void SetClock(const game::ClockTime& t) { sm->Set_cTime(t); }

    std::vector<Notice> TakeNotices() {
        std::vector<Notice> out;
        for (const auto& m : feed->TakePosted()) out.push_back({m.icon, m.text, m.time});
        return out;
    }
    std::vector<std::string> Played() { return sound.Played(); }
};

inline constexpr int kMapIcon = 4;
inline constexpr int kMoneyIcon = 6;
inline constexpr int kHealthIcon = 7;

}  // namespace game_test
