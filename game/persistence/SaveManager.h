// game/persistence/SaveManager.h — the game scene's save and load actions.
//
// Saving gathers the record from the components that own its fields and writes it, whole,
// under a key of the store; loading hands a stored record to the loader and rebuilds the
// game scene from it, so every component starts afresh from the record. The ending screen
// has its two choices here too: back to the automatic save, or a new game.
//
// Restoring happens in this component's creation step. The scene builder creates the
// SaveManager right after the StatusManager (whose creation step makes the new-game
// values the record then replaces) and before everything else that keeps state, whose
// creation steps then see the record's values.
//
// The manager holds no pointer per component: the scene hands it its record sections, one
// per subsystem that saves (game/scene/Subsystem.h), each filling and restoring its own
// fields; sections fill in their order and restore in their order.
//
// Fields of components that the scene does not have (or that this build does not know)
// are carried: the record the game was loaded from is kept, and its members are written
// back unchanged by every save, so no part of a saved game is lost on the way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveDataReader.h"

namespace game {

class PlayerBioClock;
class StatusManager;

// One subsystem's part of the record: the keys it writes (as in SaveData's JSON), how it
// fills them from the scene, how it gives them back, and what of the scene's content a
// record has to fit (the points, the items, the cards). Every member may be empty.
struct RecordSection {
    const char* name = "";
    std::vector<const char*> keys;
    std::function<void(SaveData&)> fill;
    std::function<void(const SaveData&, std::vector<std::string>&)> restore;
    std::function<void(SaveContentRules&)> rules;
};

class SaveManager final : public engine::Component {
public:
    static constexpr const char* kAutoSaveKey = "AutoSave";
    static constexpr const char* kGameScene = "GameScene";
    static constexpr const char* kNotFound = "未找到游戏存档！";
    static constexpr const char* kWriteFailed = "存档失败，该位置的旧存档保持不变。";
    static constexpr const char* kOutOfReach = "存档空间无法打开，读不到存档。";

    // The record's sections, in the order they fill and restore; set by the scene builder.
    std::vector<RecordSection> sections;
    // A scene with no sections (a test's few components) names its status manager here
    // and gets the clock-and-body section made from it.
    StatusManager* statusManager = nullptr;

    // The record this game was restored from (a fresh record for a new game); the source
    // of every field no component of this scene fills.
    game::SaveData carried;

    // A loaded game: copies the handed-over record into the components. Then, in every
    // game, the player's stored settings are laid over the game's (SettingsRecord.h).
    void Awake() override;
    // Tells the player what the loader or the restore found wrong.
    void Start() override;

    // A fresh record under `key`, filled and written.
    game::SaveData SaveData(const std::string& key);
    game::SaveData SaveData(game::SaveData data, const std::string& key);
    // Fills every field, writes the record under its key and plays "Ok"; when the store
    // refuses the write the old text stays, "CantTip" plays and the player is told.
    game::SaveData SaveData(game::SaveData data);
    static void SetDataKey(game::SaveData& data, const std::string& key);
    // Whether the last SaveData call reached the store.
    bool LastSaveWritten() const { return lastWritten_; }

    // The player is leaving (the page hidden or closed, the window closed, the driver's
    // input at its end): the whole record, as a save taken now would write it, goes under
    // the resume key at once, quietly (nobody is there to hear a sound or read a notice).
    // A game that has ended, or a new one still in its introduction, is written marked
    // not to resume, so the next start is the autosave or a new game (ResumeRecord.h).
    // Returns whether the store took it.
    bool WriteResume();
    // The game has ended: an ending is under way or on show.
    bool GameHasEnded() const;
    // A new game whose introduction still holds the clock: nothing has been played yet.
    bool InIntroduction() const;

    // Restores the game stored under key by rebuilding the game scene from it; a key with
    // nothing usable under it is refused with a notice and the game goes on.
    void LoadData(const std::string& key);
    // The ending screen: back to the automatic save.
    void GameEndLoadAutoSave();
    // The ending screen: a new game; stored saves stay where they are.
    void GameEndRestartGame();

    // The record's fields from the scene (and `carried`).
    void FillRecord(game::SaveData& data) const;
    // The scene's fields from the record; problems found against the scene's content are
    // added to `problems`.
    void Restore(game::SaveData record, std::vector<std::string>& problems);

    // The clock and the body's fields, shared by the scene's entry and the fallback above.
    static void FillClockAndBody(const StatusManager& statusManager, const PlayerBioClock* bioClock,
                                 game::SaveData& data);
    static void RestoreClockAndBody(StatusManager& statusManager, PlayerBioClock* bioClock,
                                    const game::SaveData& record);
    // The two volumes into the sound, when there is one.
    static void RestoreVolumes(const game::SaveData& record);
    // The record's own keys, which no section writes: filled by FillRecord itself.
    static std::vector<const char*> OwnKeys();

private:
    // What the scene's content checks made of a record about to be played.
    struct ContentCheck {
        bool playable = true;  // false: changed, and its text could not be copied aside
        std::string notice;    // empty when nothing was changed
        std::string copyKey;
    };
    ContentCheck CheckContent(game::SaveData& record, const std::string& key) const;
    SaveContentRules Rules() const;
    std::vector<RecordSection> Sections() const;
    StatusManager* FindStatusManager() const;
    void ApplyStoredSettings();

    bool lastWritten_ = false;
    std::vector<std::string> restoreProblems_;
};

}  // namespace game
