// game/scene/GameParts.h — every part of the game scene, as the builders made them.
//
// The game scene is built in three phases, each walking the scene's list of subsystem
// entries (game/scene/Subsystem.h, listed in GameScene.cpp):
//   1. build: each builder makes its part from content and the layout decision and
//      records it here; a builder reads only parts made before it (the systems first,
//      then the phone and its apps, then the world, then the overlays);
//   2. wire: each entry sets the references between its parts and those of others;
//   3. place: the parts are put where the layout wants them (parents, rectangles, the
//      camera). Placing can run again on the live scene when the layout changes.
// The save record's sections and the driver's state are read from the same entries.
//
// A subsystem that adds a part adds its pointer here, one line, next to its kind.
#pragma once

#include <string>
#include <vector>

#include "game/scene/ActionCards.h"
#include "game/views/TravelPanel.h"
#include "game/ui/ScreenLayout.h"

namespace engine {
class Camera;
class Node;
class Scene;
}  // namespace engine

namespace engine {
class Label;
}

namespace game {

class ClockFace;
class DayNightIcon;
class StatusHeader;
class AudioManager;
class CurrentUI;
class FaintManager;
class GameEnd;
class HealthFigures;
class GameSetting;
class HistoryView;
class MonthHistory;
class MessageManager;
class PlayerItemManager;
class HomeLevels;
class RentCollector;
struct ItemsContent;
class SaveButton;
class SaveManager;
class WeatherSystem;
class StatusManager;
class StoneManager;
class DailyQuestManager;
class DrawCardManager;
class CardBox;
class Tower;
class CameraFit;
class HealthPanel;
struct GameContent;
struct GameState;
struct MapContent;

// What the phone's header made that follows the status manager's events.
struct PhoneHeader {
    engine::Label* money = nullptr;
    StatusHeader* statuses = nullptr;  // the balance, the bars, the face, the clock face
    ClockFace* clockFace = nullptr;
    DayNightIcon* dayNight = nullptr;
};

struct GameParts {
    engine::Scene* scene = nullptr;
    const GameContent* content = nullptr;
    std::string contentDir;
    // Problems found in content/ while building; each builder adds its own lines.
    std::vector<std::string>* problems = nullptr;
    ScreenLayout layout;
    // The game's state (game/state/GameState.h), owned by the scene's GameStateHolder.
    GameState* state = nullptr;

    // Systems.
    engine::Camera* camera = nullptr;
    CameraFit* cameraFit = nullptr;
    AudioManager* sound = nullptr;
    StatusManager* statues = nullptr;
    FaintManager* faint = nullptr;
    GameEnd* gameEnd = nullptr;
    SaveManager* save = nullptr;
    MonthHistory* history = nullptr;

    // The phone: its world canvas, the screen inside the frame, and what is on it.
    engine::Node* background = nullptr;
    engine::Node* phone = nullptr;
    engine::Node* frame = nullptr;
    engine::Node* screen = nullptr;
    engine::Node* header = nullptr;
    PhoneHeader headerParts;
    engine::Node* feed = nullptr;
    MessageManager* messages = nullptr;
    engine::Node* apps = nullptr;
    engine::Node* pages = nullptr;
    CurrentUI* currentUI = nullptr;

    // Landscape homes beside the phone (built in every layout, empty in portrait).
    engine::Node* play = nullptr;    // the travel panel's canvas
    engine::Node* beside = nullptr;  // the health page's canvas
    // Portrait home of the travel panel inside the phone screen.
    engine::Node* phoneTravel = nullptr;

    // Pages of the phone's apps that other parts talk to.
    WeatherSystem* weather = nullptr;
    HealthPanel* health = nullptr;
    HealthFigures* healthFigures = nullptr;
    // The side game's wallet, stamina pool, tower, card box and draw page.
    StoneManager* stones = nullptr;
    DailyQuestManager* quests = nullptr;
    Tower* tower = nullptr;
    CardBox* box = nullptr;
    DrawCardManager* draw = nullptr;
    SaveButton* autoSave = nullptr;   // the automatic slot, which the sleep schedule writes
    GameSetting* setting = nullptr;   // the settings and note pages
    HistoryView* historyView = nullptr;

    // Possessions: the items.json content (only while building), the item registry, the
    // home levels and the rent.
    const ItemsContent* itemsContent = nullptr;
    PlayerItemManager* items = nullptr;
    HomeLevels* home = nullptr;
    RentCollector* rent = nullptr;

    // The world.
    const MapContent* city = nullptr;
    TravelPanelParts travel;
    ActionCardsBuilt cards;

    // Full-screen overlays.
    engine::Node* faintScreen = nullptr;
    engine::Node* endScreen = nullptr;
};

}  // namespace game
