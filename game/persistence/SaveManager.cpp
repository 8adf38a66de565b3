#include "game/persistence/SaveManager.h"


#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/world/PlayerBioClock.h"
#include "game/core/GameEnd.h"
#include "game/core/StatusManager.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/ResumeRecord.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/SaveNotice.h"
#include "game/persistence/StoredRecord.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/Feedback.h"

namespace game {

namespace {

constexpr float kNoticeSeconds = 3.0f;

}  // namespace

void SaveManager::Awake() {
    if (GameLoader::IsSaveOk()) Restore(GameLoader::autoSave, restoreProblems_);
    ApplyStoredSettings();
}

StatusManager* SaveManager::FindStatusManager() const {
    if (statusManager) return statusManager;
    return node ? scene().FindComponent<StatusManager>() : nullptr;
}

void SaveManager::ApplyStoredSettings() {
    // Before the settings page and the sound wake, so both show the stored choices.
    StatusManager* sm = FindStatusManager();
    if (!sm) return;
    Settings& settings = sm->PlayerSettings();
    GameLoader::PlayerSettings().ApplyTo(settings);
    if (AudioManager::instance) AudioManager::instance->RestoreVolumes(settings.musicVolume, settings.effectsVolume);
}

bool SaveManager::GameHasEnded() const {
    if (const GameEnd* end = node ? scene().FindComponent<GameEnd>() : nullptr; end && (end->IsEnd || end->EndIndex >= 0)) {
        return true;
    }
    const StatusManager* sm = FindStatusManager();
    return sm && sm->Clock().IsHeld(ClockHold::ending);
}

bool SaveManager::InIntroduction() const {
    const StatusManager* sm = FindStatusManager();
    return sm && sm->Clock().IsHeld(ClockHold::intro);
}

bool SaveManager::WriteResume() {
    engine::Store* store = GameLoader::Store();
    if (!store) return false;
    game::SaveData data;
    SetDataKey(data, ResumeRecord::kKey);
    FillRecord(data);
    const bool resumable = !GameHasEnded() && !InIntroduction();
    const bool written = ResumeRecord::Write(*store, std::move(data), resumable);
    if (!written) std::fprintf(stderr, "heatwave: the game could not be kept on leaving: the store refused it\n");
    return written;
}

void SaveManager::Start() {
    std::vector<std::string> notices = GameLoader::TakeNotices();
    if (!restoreProblems_.empty()) {
        for (const std::string& p : restoreProblems_) std::fprintf(stderr, "heatwave: save record: %s\n", p.c_str());
        if (engine::Store* store = GameLoader::Store()) {
            const std::string& key = GameLoader::HandedOverKey();
            const std::string notice = StoredRecord::KeepDamaged(*store, key, nullptr);
            bool known = false;
            for (const std::string& n : notices) known = known || n == notice;
            if (!known) notices.push_back(notice);
        }
        restoreProblems_.clear();
    }
    if (notices.empty()) return;
    // One notice, however many things went wrong.
    std::string text;
    for (const std::string& n : notices) text += (text.empty() ? "" : "\n") + n;
    SaveNotice::Post(IconType::game, text, 5.0f);
}

game::SaveData SaveManager::SaveData(const std::string& key) {
    game::SaveData data;
    SetDataKey(data, key);
    return SaveData(std::move(data));
}

game::SaveData SaveManager::SaveData(game::SaveData data, const std::string& key) {
    SetDataKey(data, key);
    return SaveData(std::move(data));
}

game::SaveData SaveManager::SaveData(game::SaveData data) {
    FillRecord(data);
    engine::Store* store = GameLoader::Store();
    // One SetString: the store replaces the old text whole or leaves it as it was.
    lastWritten_ = store && !data.playerPrefsKey.empty() && store->SetString(data.playerPrefsKey, data.ToJson());
    if (lastWritten_) {
        Feedback::Play("Ok");
    } else {
        Feedback::Play("CantTip");
        SaveNotice::Post(IconType::game, kWriteFailed, kNoticeSeconds);
    }
    return data;
}

void SaveManager::SetDataKey(game::SaveData& data, const std::string& key) { data.playerPrefsKey = key; }

void SaveManager::LoadData(const std::string& key) {
    engine::Store* store = GameLoader::Store();
    if (!store || !store->HasKey(key)) {
        Feedback::Play("CantTip");
        SaveNotice::Post(IconType::game, kNotFound, 2.0f);
        return;
    }
    const StoredRead stored = StoredRecord::Read(*store, key);
    for (const std::string& p : stored.read.problems) std::fprintf(stderr, "heatwave: %s: %s\n", key.c_str(), p.c_str());
    if (!stored.read.ok()) {
        Feedback::Play("CantTip");
        SaveNotice::Post(IconType::game, stored.notice, kNoticeSeconds);
        return;
    }
    Feedback::Play("Ok");
    // A slot the player chose is loaded whether or not its record says it was saved.
    GameLoader::HandOver(stored.read.data, key);
    if (!stored.notice.empty()) GameLoader::AddNotice(stored.notice);
    scene().LoadScene(kGameScene);
}

void SaveManager::GameEndLoadAutoSave() {
    Feedback::Play("Ok");
    LoadData(kAutoSaveKey);
}

void SaveManager::GameEndRestartGame() {
    Feedback::Play("Ok");
    GameLoader::HaveAutoSave = false;
    scene().LoadScene(kGameScene);
}

void SaveManager::FillClockAndBody(const StatusManager& sm, const PlayerBioClock* bioClock, game::SaveData& data) {
    data.TimeMulti = sm.TimeMulti;
    data.TimePassingMulti = sm.TimePassingMulti;
    data.IsTimeNaturalPass = sm.IsTimeSwitchOn();  // the switch, never a hold
    data.IsCheckStatueBeforeAction = sm.IsCheckStatueBeforeAction();
    data.BasicHotness = sm.BasicHotness;
    data.statues = FourStatuses(sm.PlayerMoney(), sm.PlayerHotness(), sm.PlayerEnergy(), sm.PlayerWater());
    data._cTime = sm.NowTime();
    if (bioClock) data.NextForceSleepTime = bioClock->NextForceSleepTime();
}

void SaveManager::RestoreClockAndBody(StatusManager& sm, PlayerBioClock* bioClock, const game::SaveData& record) {
    // TimePassingMulti stays as the scene has it.
    sm.Restore(record._cTime, record.statues, record.TimeMulti, record.IsTimeNaturalPass,
               record.IsCheckStatueBeforeAction, record.BasicHotness);
    if (bioClock) bioClock->NextForceSleepTime() = record.NextForceSleepTime;
}

std::vector<const char*> SaveManager::OwnKeys() { return {"playerPrefsKey", "IsSaved", "IsFirstIntro"}; }

std::vector<RecordSection> SaveManager::Sections() const {
    if (!sections.empty()) return sections;
    std::vector<RecordSection> own;
    if (StatusManager* sm = statusManager) {
        RecordSection clock;
        clock.name = "clock and body";
        clock.fill = [sm](game::SaveData& d) { FillClockAndBody(*sm, nullptr, d); };
        clock.restore = [sm](const game::SaveData& r, std::vector<std::string>&) { RestoreClockAndBody(*sm, nullptr, r); };
        own.push_back(std::move(clock));
    }
    RecordSection sound;
    sound.name = "sound";
    sound.restore = [sm = statusManager](const game::SaveData& r, std::vector<std::string>&) {
        if (sm) sm->RestoreVolumes(r.BGMvolume, r.sfxVolume);
        RestoreVolumes(r);
    };
    own.push_back(std::move(sound));
    return own;
}

void SaveManager::RestoreVolumes(const game::SaveData& record) {
    if (AudioManager::instance) AudioManager::instance->RestoreVolumes(record.BGMvolume, record.sfxVolume);
}

void SaveManager::FillRecord(game::SaveData& data) const {
    // What a part the scene lacks would have written: the record the game came from.
    const game::SaveData& c = carried;
    data.IsSaved = true;
    data.itemsSaveList = c.itemsSaveList;
    data.layer = c.layer;
    data.characterList = c.characterList;
    data.backImageId = c.backImageId;
    data.strengthValue = c.strengthValue;
    data._stoneNumber = c._stoneNumber;
    data.IsSignToday = c.IsSignToday;
    data.IsMonthCard = c.IsMonthCard;
    data.IsFirstCharge = c.IsFirstCharge;
    data.isPaidDebt = c.isPaidDebt;
    data.BGMvolume = c.BGMvolume;
    data.sfxVolume = AudioManager::instance ? AudioManager::instance->sfxVolume : c.sfxVolume;
    data.history = c.history;
    for (const RecordSection& section : Sections()) {
        if (section.fill) section.fill(data);
    }
    // Whoever loads this record has been through the introduction already.
    data.IsFirstIntro = false;
}

void SaveManager::Restore(game::SaveData record, std::vector<std::string>& problems) {
    const std::vector<RecordSection> all = Sections();
    SaveContentRules rules;
    for (const RecordSection& section : all) {
        if (section.rules) section.rules(rules);
    }
    SaveDataReader::CheckAgainstContent(record, rules, problems);
    for (const RecordSection& section : all) {
        if (section.restore) section.restore(record, problems);
    }
    carried = std::move(record);
}

}  // namespace game
