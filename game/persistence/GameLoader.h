// game/persistence/GameLoader.h — the loader that outlives every scene load.
//
// The program starts in a small loader scene that holds only this component. It decides
// once whether the device is a phone or tablet, opens the store the game saves into,
// reads the player's settings (the language takes effect at once), chooses the game to
// start from, keeps itself alive across scene loads and loads "GameScene". The game to
// start from is where the player left off (the resume record, ResumeRecord.h) when that
// is the newest moment, else the automatic save, else none (a new game).
// Its static fields are what a new game scene asks while it is built: IsSaveOk() tells
// every restoring component whether to copy its fields from autoSave, or to start a new
// game from its own scene data.
//
// The store lives exactly as long as the loader: for the game that is the whole run.
// Where it is opened can be changed before the loader is built (tests, tools); by
// default it is engine::OpenDefaultStore (HEATWAVE_DATA_DIR or the user's data folder
// on the desktop, localStorage in a browser).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/store/DefaultStore.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SettingsRecord.h"

namespace engine {
class Store;
}

namespace game {

class GameLoader final : public engine::Component, public engine::SingleInstance<GameLoader> {
public:
    // The record handed to the next game scene.
    static inline SaveData autoSave;
    // The game scene should restore from autoSave. Set only where a record is actually
    // handed over; cleared by a restart.
    static inline bool HaveAutoSave = false;
    // Read by the layout code (ending screen, header, pages, camera fit).
    static inline bool IsMobile = false;
    // How the store is opened; empty: engine::OpenDefaultStore.
    static inline std::function<engine::OpenedStore()> openStore;

    void Awake() override;
    void OnDestroy() override;

    // The loader exists and holds a record to restore.
    static bool IsSaveOk();
    // A native phone or tablet build; in a browser, a device that reports itself as
    // handheld or whose system text names a phone or tablet.
    static bool CheckIsMobile();
    static bool IsMobileUserAgent();
    static bool IsMobileUserAgent(std::string_view operatingSystem);

    // For tools that play games of their own (the simulator, benchmarks, fuzzing): every
    // loader from now on keeps its saves in memory, so the player's saves are neither
    // read nor written and no game starts from another's autosave.
    static void PlayWithoutSaves();

    // The store of this run; null before the loader is built and after it is gone.
    static engine::Store* Store();
    // The store could not be opened: nothing is read from it and every save fails, and the
    // slots say their saves cannot be reached. False while there is no loader.
    static bool StoreOutOfReach();
    // A store file is on disk that could not be opened: the player has played before.
    static bool SavesLeftOnDisk();
    // Hands a record to the next game scene; `key` is where it was read from.
    static void HandOver(const SaveData& record, std::string key);
    // The key autoSave was read from (empty when none was handed over).
    static const std::string& HandedOverKey() { return handedOverKey_; }
    // Sentences the player must see once the game scene is up (the store fell back to
    // memory, the autosave was damaged); each is taken once.
    static void AddNotice(std::string text);
    static std::vector<std::string> TakeNotices();

    // A damaged record is told once a run, when it is first found, however many readers
    // (the loader, a slot's face on every scene build, a load) come across it: true the
    // first time for this key and this damaged text (named by its copy's key).
    static bool FirstTelling(const std::string& key, const std::string& copyKey);
    // Keys whose damaged text could not be copied aside: nothing is written over them
    // until a copy succeeds (SaveManager tries again before each write).
    static void Guard(const std::string& key);
    static void Unguard(const std::string& key);
    static bool IsGuarded(const std::string& key);
    // The player's settings as stored: read at start, kept up to date by StoreSettings.
    // Every game scene lays them over its own (SaveManager).
    static const StoredSettings& PlayerSettings() { return settings_; }
    // The settings page changed something: the settings and the language now in force
    // are written under the settings key at once. A write the store refuses tells the
    // player once a run; the choices still hold for this run.
    static void StoreSettings(const Settings& settings);

private:
    // Chooses the record the first game scene starts from.
    void ChooseStart(engine::Store& store);

    engine::OpenedStore opened_;
    static inline std::vector<std::string> notices_;
    static inline std::string handedOverKey_;
    static inline std::vector<std::string> told_;
    static inline std::vector<std::string> guarded_;
    static inline StoredSettings settings_;
    static inline bool settingsWriteFailed_ = false;
};

}  // namespace game
