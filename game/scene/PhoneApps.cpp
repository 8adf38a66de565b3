/*
 * Gathers the phone's apps out of the scene's entries, so the icon row follows the entry list.
 */
#include "game/scene/PhoneApp.h"

#include <vector>

#include "game/scene/GameScene.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

const std::vector<PhoneApp>& Apps() {
    // Built once on first use and never changed, so pointers from begin() and end() stay valid.
    static const std::vector<PhoneApp> apps = [] {
        std::vector<PhoneApp> found;
        for (const Subsystem* entry : GameScene::Entries()) {
            if (entry->app.IsApp()) found.push_back(entry->app);
        }
        return found;
    }();
    return apps;
}

}  // namespace

const PhoneApp* PhoneApps::begin() { return Apps().data(); }
const PhoneApp* PhoneApps::end() { return Apps().data() + Apps().size(); }

}  // namespace game
