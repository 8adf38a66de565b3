/*
 * Connects the game to the scene director and the headless driver, and turns live scene components
 * into JSON for the driver's `state`. The driver's hooks pass state requests to GameScene and send
 * taps and scrolls through the event system of the node's own scene. The state functions look
 * their components up on each call and keep nothing between calls, but reading the feed drains it.
 * Leaving and going back act on the running scene.
 */
#include "game/scene/Scenes.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FaintManager.h"
#include "game/core/GameEnd.h"
#include "game/world/MonthHistory.h"
#include "game/core/StatusManager.h"
#include "game/persistence/SaveManager.h"
#include "game/views/GameSetting.h"
#include "game/scene/SaveDriverState.h"
#include "game/feedback/MessageManager.h"
#include "game/possessions/PossessionsState.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameScene.h"
#include "game/sidegame/SideGameState.h"
#include "game/ui/CurrentUI.h"
#include "game/ui/SwitchUI.h"
#include "game/world/PlayerBioClock.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "game/world/PointNavigation.h"
#include "game/world/WeatherSystem.h"

namespace game {

namespace {

using nlohmann::json;

json Clock(const ClockTime& t) { return {{"days", t.Days()}, {"hours", t.Hours()}, {"minutes", t.Minutes()}}; }

void DriverState(engine::Scene& scene, json& s) { GameScene::State(scene, s); }

// An empty string means the tap or scroll succeeded. Otherwise error E with detail D reads "E
// (D)", and without a detail just "E".
std::string Reason(const engine::TapResult& r) {
    if (r.ok()) return {};
    return r.detail.empty() ? r.error : r.error + " (" + r.detail + ")";
}

void DescribeNode(const engine::Node& n, json& j) {
    // Visibility is the event system's own verdict. `text` and `sprite` are added only where the
    // node has them, so a missing key means no label or no named sprite.
    j["visible"] = engine::EventSystem::CheckVisible(&n).ok();
    if (const auto* label = n.GetComponent<engine::Label>()) j["text"] = label->text;
    if (const auto* image = n.GetComponent<engine::Image>(); image && !image->sprite.empty()) {
        j["sprite"] = image->sprite;
    }
}

}  // namespace

// Where the player is, what the phone shows, the weather and the cards on offer.
void WorldState(engine::Scene& scene, json& s) {
    if (const PointNavigation* nav = scene.FindComponent<PointNavigation>()) {
        const int i = nav->NowPointIndex();
        // The index is reported as it stands, but a name is read only inside the list: with 5 way
        // points, -1 or 5 gives an empty name instead of an out-of-range read.
        const bool known = i >= 0 && i < static_cast<int>(nav->wayPoints.size());
        s["point"] = {{"index", i}, {"name", known ? nav->wayPoints[static_cast<std::size_t>(i)].name : ""}};
        s["moving"] = nav->Moving();
        s["taxi"] = nav->Taxi();
    }
    s["page"] = nullptr;
    // `page` stays null unless the UI is showing and also has an enabled page.
    if (const CurrentUI* ui = scene.FindComponent<CurrentUI>(); ui && ui->GetIsShow() && ui->GetEnabledUI()) {
        // The page itself ("WeatherPage"), not the icon that carries its switcher.
        const SwitchUI* page = ui->GetEnabledUI();
        s["page"] = page->panelRt ? page->panelRt->node()->name : page->node->name;
    }
    if (const WeatherSystem* weather = scene.FindComponent<WeatherSystem>()) {
        json list = json::array();
        for (const WeatherType t : weather->Month().weatherList) list.push_back(static_cast<int>(t));
        const int today = weather->LastDays();
        // The day doubles as an index into the month's list: with 30 entries, 29 gives the last
        // one and 30 gives null. Both branches are wrapped in json because the conditional needs
        // one common type.
        s["weatherToday"] = today >= 0 && today < static_cast<int>(weather->Month().weatherList.size())
                                ? json(static_cast<int>(weather->Month().weatherList[static_cast<std::size_t>(today)]))
                                : json(nullptr);
        s["weatherList"] = std::move(list);
    }
    if (const PlayerBioClock* bio = scene.FindComponent<PlayerBioClock>()) {
        s["nextForceSleepTime"] = Clock(bio->NextForceSleepTime());
    }
    json cards = json::array();
    if (const LocationActionManager* manager = scene.FindComponent<LocationActionManager>()) {
        for (const LocationAction* a : manager->Actions()) {
            // Cards under an inactive parent are left out too, so a card's place in this array can
            // differ from its `index`; use `index` or `path` to identify it.
            if (!a || !a->node->activeInHierarchy()) continue;
            // `open` needs both flags, while `running` depends only on minutes being left, so the
            // two are independent.
            cards.push_back({{"index", a->index},
                             {"name", a->ActionName},
                             {"path", a->node->Path()},
                             {"open", a->IsOpen && a->IsActive},
                             {"running", a->MinutesLeft() > 0},
                             {"nextUseTime", Clock(a->NextUse())}});
        }
    }
    s["cards"] = std::move(cards);
}

// Without a StatusManager the whole group of clock and body keys is absent, not null;
// `faintNumber` and `ending` likewise depend on their own components.
void ClockAndBodyState(engine::Scene& scene, json& s) {
    if (const StatusManager* sm = scene.FindComponent<StatusManager>()) {
        const ClockTime& t = sm->NowTime();
        s["time"] = Clock(t);
        s["statues"] = {{"Money", sm->Balance().ToYuan()},  // yuan, exact to the fen
                        {"Hotness", sm->PlayerHotness()},
                        {"Energy", sm->PlayerEnergy()},
                        {"Water", sm->PlayerWater()}};
        s["weatherHotness"] = sm->WeatherHotness;
        s["basicHotness"] = sm->BasicHotness;
        s["timeMulti"] = sm->TimeMulti;
        s["timePassingMulti"] = sm->TimePassingMulti;
        s["naturalPass"] = sm->IsTimeNaturalPass();
        s["clockHolds"] = sm->Clock().HeldNames();
        // Inverted: the manager answers whether it is free, the driver reads whether it is busy.
        s["busy"] = !sm->IsNotBusy();
        s["passingMinutes"] = sm->PassingClock.TransToMinutes();
        s["alarms"] = {{"hot", sm->Body().hotAlarmReady}, {"energy", sm->Body().energyAlarmReady}, {"water", sm->Body().waterAlarmReady}};
    }
    if (const FaintManager* fm = scene.FindComponent<FaintManager>()) s["faintNumber"] = fm->FaintNumber();
    if (const GameEnd* ge = scene.FindComponent<GameEnd>()) {
        // A negative index means no ending and becomes null; 0 is a real ending, so test for null
        // and not for zero.
        s["ending"] = ge->EndIndex >= 0 ? json(ge->EndIndex) : json(nullptr);
    }
}

// The month so far, a day each (see MonthHistory).
void MonthHistoryState(engine::Scene& scene, json& s) {
    if (const MonthHistory* h = scene.FindComponent<MonthHistory>()) s["history"] = MonthHistory::ToJson(h->Days());
}

// Call this once per report: the messages and sounds it takes are gone for a second caller.
// `messages` is an empty array, not a missing key, when there is no manager.
void FeedAndSoundState(engine::Scene&, json& s) {
    json messages = json::array();
    if (MessageManager::instance) {
        for (const PostedMessage& m : MessageManager::instance->TakePosted()) {
            messages.push_back({{"icon", m.icon}, {"text", m.text}, {"time", m.time}});
        }
    }
    s["messages"] = std::move(messages);
    s["sounds"] = engine::AudioBackend::Get().TakePlayedNames();
    s["drawCalls"] = engine::RenderStats::LastDrawn().drawCalls;
}

// Only the builder functions are handed over here; no scene is built by this call.
void RegisterScenes(engine::SceneDirector& director) {
    director.Register(kFirstScene, &GameScene::BuildLoader);
    director.Register(GameScene::kName, &GameScene::Build);
}

void ConnectDriver(engine::HeadlessDriver& driver) {
    driver.extendState = &DriverState;
    driver.describeNode = &DescribeNode;
    // The hooks capture nothing and find the event system from the node each time, so they stay
    // valid when the director changes scenes. A scene without one answers with a reason instead of
    // failing.
    driver.tap = [](engine::Node& node) -> std::string {
        engine::EventSystem* events = engine::EventSystem::Of(node.scene());
        if (!events) return "this scene takes no input";
        return Reason(events->Tap(&node));
    };
    driver.scroll = [](engine::Node& node, float dy) -> std::string {
        engine::EventSystem* events = engine::EventSystem::Of(node.scene());
        if (!events) return "this scene takes no input";
        return Reason(events->Scroll(&node, dy));
    };
}

// Safe to call with no current scene. The two steps are looked up separately, so a missing
// settings page does not keep the resume record from being written.
void Leave(engine::SceneDirector& director) {
    engine::Scene* scene = director.current();
    if (!scene) return;
    if (GameSetting* setting = scene->FindComponent<GameSetting>()) setting->StoreNow();
    if (SaveManager* save = scene->FindComponent<SaveManager>()) save->WriteResume();
}

// Goes through a tap, so the button's own handler does the work. The result is dropped, and true
// is returned even when the scene has no event system or no quit button.
bool GoBack(engine::Scene& scene) {
    engine::EventSystem* events = engine::EventSystem::Of(scene);
    engine::Node* quit = scene.Find(GameScene::kQuitButtonPath);
    if (events && quit) events->Tap(quit);  // refused quietly when no page is open
    return true;
}

}  // namespace game
