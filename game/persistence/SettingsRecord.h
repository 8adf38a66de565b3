// game/persistence/SettingsRecord.h — the player's settings, kept apart from any one game.
//
// What the settings page changes (the time switch, the check before an action, the two
// volumes, the language of the status words) is written under its own key, "Settings",
// the moment it changes, and read back at every start: a new game, the automatic save, a
// continued game, a loaded slot. The save record keeps the same choices as before; on a
// start the stored settings are laid over whatever the record or the new game brought,
// since they are the player's latest word.
//
// The text is one JSON object:
//   {"IsTimeNaturalPass":true,"IsCheckStatueBeforeAction":true,"BGMvolume":0.5,
//    "sfxVolume":0.5,"language":1}
// named as the save record names the same choices; `language` is 0 English, 1 Chinese.
// It is outside input: a member that is missing is no choice (the game keeps its own); a
// member of the wrong type or out of range is no choice either, and then, as with a
// damaged save, the text is copied aside first and the player told.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/Settings.h"
#include "game/ui/Language.h"

namespace engine {
class Store;
}

namespace game {

// The stored choices; an empty member was not stored (or not usable).
struct StoredSettings {
    std::optional<bool> naturalPass;
    std::optional<bool> checkBeforeAction;
    std::optional<float> musicVolume;
    std::optional<float> effectsVolume;
    std::optional<LanguageEnum> language;

    // Each stored choice laid over `settings`.
    void ApplyTo(Settings& settings) const;
    // Every choice stored: the settings and the language given.
    static StoredSettings Of(const Settings& settings, LanguageEnum language);

    bool operator==(const StoredSettings&) const = default;
};

struct SettingsRead {
    bool found = false;  // the store holds the key
    StoredSettings settings;
    std::vector<std::string> problems;
    std::string notice;  // for the player when something could not be read
};

class SettingsRecord {
public:
    static constexpr const char* kKey = "Settings";
    static constexpr const char* kDamagedNotice = "设置有部分内容无法读取，已改用默认值；原样已另存一份。";
    static constexpr const char* kDamagedNoCopyNotice = "设置有部分内容无法读取，已改用默认值。";
    static constexpr const char* kWriteFailedNotice = "设置保存失败，下次打开游戏时会恢复原来的设置。";

    static std::string ToJson(const StoredSettings& settings);
    // Reads the text; problems are listed, nothing is copied (see Read).
    static SettingsRead FromJson(std::string_view text);
    // Reads the key; a text with problems is copied aside before any of it is dropped.
    static SettingsRead Read(engine::Store& store);
    // False when the store refused the write (the old text stays).
    static bool Write(engine::Store& store, const StoredSettings& settings);
};

}  // namespace game
