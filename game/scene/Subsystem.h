// game/scene/Subsystem.h — one subsystem of the game scene, declared once: how it is
// built, wired and placed, which fields of the save record it fills and restores, and
// what it adds to the headless driver's `state`.
//
// Each entry is defined in its builder's file (a phone page's in the page's file) and the
// game scene lists the entries once, in GameScene.cpp. Every phase walks that list in its
// order: building, wiring, placing, the record's sections (fill, content rules, restore)
// and the driver's state. A member left empty is a phase the subsystem takes no part in,
// so an entry may own only its saved fields or only a placing step; where it stands in
// the list is where that step runs. A phone app is an entry with `app` set: its one line
// in the list places its icon and its restore alike.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/scene/PhoneApp.h"

namespace engine {
class Scene;
}

namespace game {

struct GameParts;
struct SaveData;
struct SaveContentRules;

struct Subsystem {
    const char* name = "";
    // A phone app: its icon, caption and page builder. The icons stand in the order their
    // entries have in the scene's list; every page is built with the phone's pages (the
    // "phone pages" entry), the app's other phases run where its entry stands.
    PhoneApp app = {};
    // Phase 1: makes its parts and records them in GameParts; reads only parts made before.
    void (*build)(GameParts& parts) = nullptr;
    // Phase 2: the references between its parts and parts of others.
    void (*wire)(GameParts& parts) = nullptr;
    // Phase 3: puts its parts where parts.layout wants them; runs again on a relayout.
    void (*place)(GameParts& parts) = nullptr;
    // The record's keys it writes (SaveData's JSON names), its fill, its restore and what
    // of the scene's content a record must fit. The restore runs before the scene starts.
    std::vector<const char*> keys = {};
    void (*save)(const GameParts& parts, SaveData& record) = nullptr;
    void (*restore)(GameParts& parts, const SaveData& record, std::vector<std::string>& problems) = nullptr;
    void (*rules)(const GameParts& parts, SaveContentRules& rules) = nullptr;
    // Its members of the driver's `state` (docs/driver.md), read from the live scene.
    void (*state)(engine::Scene& scene, nlohmann::json& state) = nullptr;
};

}  // namespace game
