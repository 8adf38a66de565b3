/*
 * Starts a run: opens the store, reads the player's settings, picks the record to start from, and
 * only then asks for the game scene. Awake drives that order. ChooseStart tries the resume record
 * before the automatic save and passes the winner to HandOver, which fills the static fields
 * behind IsSaveOk. The store belongs to the loader instance, while the notices, told damages and
 * guarded keys are static lists that the next Awake to claim the instance empties.
 */
#include "game/persistence/GameLoader.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/persistence/ResumeRecord.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveNotice.h"
#include "game/persistence/StoredRecord.h"
#include "game/ui/Language.h"

namespace game {

void GameLoader::Awake() {
    // A loader built again by a later load of the loader scene leaves the first one be.
    if (!ClaimInstance(this)) return;
    IsMobile = CheckIsMobile();
    HaveAutoSave = false;
    autoSave = SaveData{};
    handedOverKey_.clear();
    notices_.clear();
    told_.clear();
    guarded_.clear();

    // The lists are emptied before the store is opened, so a warning added here stays until
    // TakeNotices. The detail goes to the log alone.
    opened_ = openStore ? openStore() : engine::OpenDefaultStore();
    if (!opened_.warning.empty()) AddNotice(opened_.warning);
    if (!opened_.detail.empty()) std::fprintf(stderr, "heatwave: store: %s\n", opened_.detail.c_str());

    // The settings first: they hold whichever game starts, a new one too.
    settingsWriteFailed_ = false;
    const SettingsRead stored = SettingsRecord::Read(*opened_.store);
    for (const std::string& p : stored.problems) std::fprintf(stderr, "heatwave: Settings: %s\n", p.c_str());
    if (!stored.notice.empty()) AddNotice(stored.notice);
    settings_ = stored.settings;
    // With no language stored, value_or falls back to Chinese.
    Language::version = settings_.language.value_or(LanguageEnum::chinese);

    // Has to run before LoadScene: restoring components ask IsSaveOk while the scene is built, so
    // the record must already be in place.
    ChooseStart(*opened_.store);

    DontDestroyOnLoad();
    scene().LoadScene("GameScene");
}

void GameLoader::ChooseStart(engine::Store& store) {
    const ResumeRead resume = ResumeRecord::Read(store);
    if (!resume.stored.notice.empty() && FirstTelling(ResumeRecord::kKey, resume.stored.copyKey)) {
        AddNotice(resume.stored.notice);
    }
    if (resume.stored.copyFailed) Guard(ResumeRecord::kKey);
    for (const std::string& p : resume.stored.read.problems) {
        std::fprintf(stderr, "heatwave: %s: %s\n", ResumeRecord::kKey, p.c_str());
    }
    // Returning here leaves the automatic save unread, so damage in it is not reported from this
    // start.
    if (resume.resume) {
        HandOver(resume.stored.read.data, ResumeRecord::kKey);
        return;
    }
    if (resume.stored.found) std::fprintf(stderr, "heatwave: not resuming: %s\n", resume.why.c_str());

    const StoredRead stored = StoredRecord::Read(store, SaveManager::kAutoSaveKey);
    if (!stored.notice.empty() && FirstTelling(SaveManager::kAutoSaveKey, stored.copyKey)) AddNotice(stored.notice);
    if (stored.copyFailed) Guard(SaveManager::kAutoSaveKey);
    for (const std::string& p : stored.read.problems) std::fprintf(stderr, "heatwave: AutoSave: %s\n", p.c_str());
    // When neither record qualifies, HaveAutoSave keeps the false set in Awake and the scene
    // starts a new game.
    if (stored.found && stored.read.ok()) HandOver(stored.read.data, SaveManager::kAutoSaveKey);
}

void GameLoader::StoreSettings(const Settings& settings) {
    // Without a loader there is no store and no next start to keep them for.
    engine::Store* store = Store();
    if (!store) return;
    const StoredSettings now = StoredSettings::Of(settings, Language::version);
    // Settings equal to the last ones taken cause no write. settings_ changes before the write, so
    // PlayerSettings gives the new choices even if the store refuses them.
    if (now == settings_) return;
    settings_ = now;
    if (SettingsRecord::Write(*store, settings_)) return;
    std::fprintf(stderr, "heatwave: the settings could not be stored\n");
    // Each refusal is logged, but the flag lets only the first one reach the player.
    if (settingsWriteFailed_) return;
    settingsWriteFailed_ = true;
    SaveNotice::Post(IconType::game, SettingsRecord::kWriteFailedNotice, 3.0f);
}

void GameLoader::OnDestroy() {
    // A second loader that failed to claim the instance is destroyed too, and must not clear the
    // state the first one still serves.
    if (instance != this) return;
    ReleaseInstance(this);
    HaveAutoSave = false;
    settings_ = {};
}

bool GameLoader::IsSaveOk() { return instance != nullptr && HaveAutoSave; }

void GameLoader::PlayWithoutSaves() {
    // Takes effect at the next Awake that claims the instance; a store already open is not
    // replaced.
    openStore = [] { return engine::OpenedStore{std::make_unique<engine::MemoryStore>(), {}, {}}; };
}

// The loader keeps ownership, so the pointer must not be held past its destruction.
engine::Store* GameLoader::Store() { return instance ? instance->opened_.store.get() : nullptr; }

bool GameLoader::StoreOutOfReach() { return instance && !instance->opened_.reachable; }

bool GameLoader::SavesLeftOnDisk() { return instance && instance->opened_.savesLeftOnDisk; }

void GameLoader::HandOver(const SaveData& record, std::string key) {
    autoSave = record;
    handedOverKey_ = std::move(key);
    HaveAutoSave = true;
}

void GameLoader::AddNotice(std::string text) { notices_.push_back(std::move(text)); }

std::vector<std::string> GameLoader::TakeNotices() {
    std::vector<std::string> taken;
    // Swapping empties the list in the same step, so a second call returns nothing until another
    // notice is added.
    taken.swap(notices_);
    return taken;
}

bool GameLoader::FirstTelling(const std::string& key, const std::string& copyKey) {
    // Key and copy key together name one damage: the same key with a different copy key counts as
    // new and is told again.
    const std::string damage = key + "\n" + copyKey;
    if (std::find(told_.begin(), told_.end(), damage) != told_.end()) return false;
    told_.push_back(damage);
    return true;
}

void GameLoader::Guard(const std::string& key) {
    // The check keeps a key in the list at most once, however many readers report it.
    if (!IsGuarded(key)) guarded_.push_back(key);
}

void GameLoader::Unguard(const std::string& key) { std::erase(guarded_, key); }

bool GameLoader::IsGuarded(const std::string& key) {
    return std::find(guarded_.begin(), guarded_.end(), key) != guarded_.end();
}

bool GameLoader::CheckIsMobile() {
    const engine::DeviceFacts& facts = engine::Device::Current();
    if (facts.nativeHandheldBuild) return true;
    // The system text is searched only in a web build that does not report itself as handheld; a
    // native desktop build is never mobile, whatever its text says.
    if (facts.webBuild) return facts.reportsHandheld || IsMobileUserAgent();
    return false;
}

bool GameLoader::IsMobileUserAgent() { return IsMobileUserAgent(engine::Device::Current().operatingSystem); }

bool GameLoader::IsMobileUserAgent(std::string_view operatingSystem) {
    for (const std::string_view name : {"Android", "iPhone", "iPad", "iPod"}) {
        // A case-sensitive substring match: "Android 14" counts, "android" does not.
        if (operatingSystem.find(name) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace game
