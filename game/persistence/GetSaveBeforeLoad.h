// game/persistence/GetSaveBeforeLoad.h — the loader that outlives every scene load.
//
// The program starts in a small loader scene that holds only this component. It decides
// once whether the device is a phone or tablet, keeps itself alive across scene loads and
// loads "GameScene". Its static fields are what a new game scene asks while it is built:
// IsSaveOk() tells every restoring component whether to copy its fields from the record
// handed over, or to start a new game from its own scene data.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace game {

class GetSaveBeforeLoad final : public engine::Component, public engine::SingleInstance<GetSaveBeforeLoad> {
public:
    // The game scene should restore from the loaded record. Set only where a record is
    // actually handed over; cleared by a restart.
    static inline bool HaveAutoSave = false;
    // Read by the layout code (ending screen, header, pages, camera fit).
    static inline bool IsMobile = false;

    void Awake() override;
    void OnDestroy() override;

    // The loader exists and holds a record to restore.
    static bool IsSaveOk();
    // A native phone or tablet build; in a browser, a device that reports itself as
    // handheld or whose system text names a phone or tablet.
    static bool CheckIsMobile();
    static bool IsMobileUserAgent();
    static bool IsMobileUserAgent(std::string_view operatingSystem);
};

}  // namespace game
