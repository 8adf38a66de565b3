/*
 * Claims the single instance, settles whether the device is mobile, clears the restore flag, and
 * loads the game scene while staying alive itself. The static fields are set before LoadScene
 * because the new scene reads them.
 */
#include "game/persistence/GetSaveBeforeLoad.h"

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

void GetSaveBeforeLoad::Awake() {
    // A loader built again by a later load of the loader scene leaves the first one be.
    if (!ClaimInstance(this)) return;
    IsMobile = CheckIsMobile();
    HaveAutoSave = false;
    DontDestroyOnLoad();
    scene().LoadScene("GameScene");
}

void GetSaveBeforeLoad::OnDestroy() { ReleaseInstance(this); }

// The flag is static and OnDestroy does not reset it, so the instance check is what makes the
// answer false once no loader is claimed.
bool GetSaveBeforeLoad::IsSaveOk() { return instance != nullptr && HaveAutoSave; }

bool GetSaveBeforeLoad::CheckIsMobile() {
    const engine::DeviceFacts& facts = engine::Device::Current();
    if (facts.nativeHandheldBuild) return true;
    if (facts.webBuild) return facts.reportsHandheld || IsMobileUserAgent();
    return false;
}

bool GetSaveBeforeLoad::IsMobileUserAgent() { return IsMobileUserAgent(engine::Device::Current().operatingSystem); }

bool GetSaveBeforeLoad::IsMobileUserAgent(std::string_view operatingSystem) {
    for (const std::string_view name : {"Android", "iPhone", "iPad", "iPod"}) {
        if (operatingSystem.find(name) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace game
