/*
 * Turns the player's settings into one JSON text in the store and back. Every choice is optional
 * on the way: reading fills only the members that were usable, and ApplyTo then overrides only
 * those in the game's settings. Read wraps FromJson with the store access and copies a text with
 * problems aside before returning, so a caller can Write afterwards.
 */
#include "game/persistence/SettingsRecord.h"

#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/store/DamagedRecords.h"
#include "engine/store/Store.h"

namespace game {

namespace {

// Sets `out` only on a successful read, so a missing or unusable member stays empty instead of
// becoming T's zero value.
template <class T, class... Bounds>
void ReadChoice(engine::JsonReader& r, const char* key, std::optional<T>& out, Bounds... bounds) {
    T value{};
    if (r.Read(key, value, bounds...)) out = value;
}

}  // namespace

// The language is not laid over here, since Settings does not receive it; the caller takes it from
// `language`.
void StoredSettings::ApplyTo(Settings& settings) const {
    if (naturalPass) settings.naturalPass = *naturalPass;
    if (checkBeforeAction) settings.checkBeforeAction = *checkBeforeAction;
    if (musicVolume) settings.musicVolume = *musicVolume;
    if (effectsVolume) settings.effectsVolume = *effectsVolume;
}

StoredSettings StoredSettings::Of(const Settings& settings, LanguageEnum language) {
    StoredSettings s;
    s.naturalPass = settings.naturalPass;
    s.checkBeforeAction = settings.checkBeforeAction;
    s.musicVolume = settings.musicVolume;
    s.effectsVolume = settings.effectsVolume;
    s.language = language;
    return s;
}

// An empty choice is left out of the text, so it reads back as empty.
std::string SettingsRecord::ToJson(const StoredSettings& s) {
    engine::JsonWriter w;
    if (s.naturalPass) w.Write("IsTimeNaturalPass", *s.naturalPass);
    if (s.checkBeforeAction) w.Write("IsCheckStatueBeforeAction", *s.checkBeforeAction);
    if (s.musicVolume) w.Write("BGMvolume", *s.musicVolume);
    if (s.effectsVolume) w.Write("sfxVolume", *s.effectsVolume);
    if (s.language) w.Write("language", *s.language);
    return w.Text();
}

SettingsRead SettingsRecord::FromJson(std::string_view text) {
    SettingsRead out;
    out.found = true;
    engine::JsonReader r = engine::JsonReader::Parse(text);
    if (!r.Ok()) {
        // Unparsable text yields no choices at all, whereas one bad member further down costs only
        // itself.
        out.problems.push_back(r.Error());
        return out;
    }
    StoredSettings& s = out.settings;
    ReadChoice(r, "IsTimeNaturalPass", s.naturalPass);
    ReadChoice(r, "IsCheckStatueBeforeAction", s.checkBeforeAction);
    ReadChoice(r, "BGMvolume", s.musicVolume, 0.0f, 1.0f);
    ReadChoice(r, "sfxVolume", s.effectsVolume, 0.0f, 1.0f);
    ReadChoice(r, "language", s.language, LanguageEnum::english, LanguageEnum::chinese);
    out.problems = r.Problems();
    return out;
}

SettingsRead SettingsRecord::Read(engine::Store& store) {
    if (!store.HasKey(kKey)) return {};
    const std::string text = store.GetString(kKey);
    SettingsRead out = FromJson(text);
    if (out.problems.empty()) return out;
    // What could not be read takes the game's own choice; the text is kept first, as a
    // damaged save's is, so the next change written over it loses nothing.
    const engine::CopyResult copy = engine::DamagedRecords::CopyAside(store, kKey, text);
    // The readable choices are returned even when the copy fails; only the notice and the problem
    // list differ.
    out.notice = copy.ok ? kDamagedNotice : kDamagedNoCopyNotice;
    if (!copy.ok) out.problems.push_back("the text could not be copied aside: " + copy.error);
    return out;
}

// Replaces the whole text without merging: a choice empty in `settings` is gone from the store
// afterwards.
bool SettingsRecord::Write(engine::Store& store, const StoredSettings& settings) {
    return store.SetString(kKey, ToJson(settings));
}

}  // namespace game
