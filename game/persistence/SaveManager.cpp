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
    if (GameLoader::IsSaveOk()) {
        game::SaveData record = GameLoader::autoSave;
        const std::string key = GameLoader::HandedOverKey();
        // The content checks run before anything of the record is played: a record they would
        // change is copied aside first, and one whose copy cannot be written is not played at
        // all (the game starts anew, the slot's text untouched).
        const ContentCheck check = CheckContent(record, key);
        if (!check.notice.empty() && GameLoader::FirstTelling(key, check.copyKey)) GameLoader::AddNotice(check.notice);
        if (check.playable) {
            Restore(std::move(record), restoreProblems_);
        } else {
            GameLoader::HaveAutoSave = false;
        }
    }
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
            const StoredRead kept = StoredRecord::KeepDamaged(*store, key);
            if (kept.copyFailed) GameLoader::Guard(key);
            if (GameLoader::FirstTelling(key, kept.copyKey)) notices.push_back(kept.notice);
        }
        restoreProblems_.clear();
    }
    if (notices.empty()) return;
    // One notice, however many things went wrong.
    std::string text;
    for (const std::string& n : notices) text += (text.empty() ? "" : "\n") + n;
    SaveNotice::Post(IconType::game, text, 5.0f);
}

SaveManager::ContentCheck SaveManager::CheckContent(game::SaveData& record, const std::string& key) const {
    ContentCheck check;
    std::vector<std::string> problems;
    SaveDataReader::CheckAgainstContent(record, Rules(), problems);
    if (problems.empty()) return check;
    for (const std::string& p : problems) std::fprintf(stderr, "heatwave: %s: %s\n", key.c_str(), p.c_str());
    engine::Store* store = GameLoader::Store();
    if (!store) {
        // Nothing stored, nothing to lose; the player is told all the same.
        check.notice = StoredRecord::RepairedNotice(key);
        return check;
    }
    const StoredRead kept = StoredRecord::KeepDamaged(*store, key);
    check.notice = kept.notice;
    check.copyKey = kept.copyKey;
    if (kept.copyFailed) {
        GameLoader::Guard(key);
        check.playable = false;
    }
    return check;
}

SaveContentRules SaveManager::Rules() const {
    SaveContentRules rules;
    for (const RecordSection& section : Sections()) {
        if (section.rules) section.rules(rules);
    }
    return rules;
}

// Inside this class the name SaveData means these methods, so the type has to be written
// game::SaveData. The two overloads with a key only set it and pass the record on; filling and
// writing happen in the one without a key.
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
    const std::string& key = data.playerPrefsKey;
    // A damaged text that could not be copied aside is the only one there is: it is written
    // over only once a copy of it is safe.
    if (store && !key.empty() && GameLoader::IsGuarded(key) && !StoredRecord::KeepDamaged(*store, key).copyFailed) {
        GameLoader::Unguard(key);
    }
    // One SetString: the store replaces the old text whole or leaves it as it was.
    lastWritten_ = store && !key.empty() && !GameLoader::IsGuarded(key) && store->SetString(key, data.ToJson());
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
    // Not "no save found": the store that could not be opened may hold this very slot.
    if (GameLoader::StoreOutOfReach()) {
        Feedback::Play("CantTip");
        SaveNotice::Post(IconType::game, kOutOfReach, kNoticeSeconds);
        return;
    }
    if (!store || !store->HasKey(key)) {
        Feedback::Play("CantTip");
        SaveNotice::Post(IconType::game, kNotFound, 2.0f);
        return;
    }
    const StoredRead stored = StoredRecord::Read(*store, key);
    for (const std::string& p : stored.read.problems) std::fprintf(stderr, "heatwave: %s: %s\n", key.c_str(), p.c_str());
    if (stored.copyFailed) GameLoader::Guard(key);
    // A load the player asked for and that cannot be made is answered, told before or not.
    const auto refuse = [&](const std::string& notice, const std::string& copyKey) {
        GameLoader::FirstTelling(key, copyKey);
        Feedback::Play("CantTip");
        SaveNotice::Post(IconType::game, notice, kNoticeSeconds);
    };
    if (!stored.read.ok()) {
        refuse(stored.notice, stored.copyKey);
        return;
    }
    // The content checks before the record is handed over: a record they change and that
    // cannot be copied aside is not played, and the game goes on.
    game::SaveData record = stored.read.data;
    const ContentCheck check = CheckContent(record, key);
    if (!check.playable) {
        refuse(check.notice, check.copyKey);
        return;
    }
    Feedback::Play("Ok");
    GameLoader::HandOver(record, key);
    const std::string& notice = check.notice.empty() ? stored.notice : check.notice;
    const std::string& copyKey = check.notice.empty() ? stored.copyKey : check.copyKey;
    if (!notice.empty() && GameLoader::FirstTelling(key, copyKey)) GameLoader::AddNotice(notice);
    scene().LoadScene(kGameScene);
}

void SaveManager::GameEndLoadAutoSave() {
    Feedback::Play("Ok");
    // If the automatic save cannot be used, LoadData posts its notice and makes no scene change.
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
    SaveDataReader::CheckAgainstContent(record, Rules(), problems);
    for (const RecordSection& section : all) {
        if (section.restore) section.restore(record, problems);
    }
    carried = std::move(record);
}

}  // namespace game
