#include "game/persistence/SaveManager.h"

#include "game/world/MonthHistory.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/RentCollector.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/StoneManager.h"
#include "game/sidegame/CardBox.h"
#include "game/sidegame/Tower.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/world/DateEnd.h"
#include "game/core/FaintManager.h"
#include "game/world/PlayerBioClock.h"
#include "game/core/StatusManager.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/SaveNotice.h"
#include "game/persistence/StoredRecord.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/Feedback.h"
#include "game/world/StaffLounge.h"
#include "game/world/PointNavigation.h"
#include "game/world/WeatherSystem.h"

namespace game {

namespace {

constexpr float kNoticeSeconds = 3.0f;

}  // namespace

void SaveManager::Awake() {
    if (!GameLoader::IsSaveOk()) return;
    Restore(GameLoader::autoSave, restoreProblems_);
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

void SaveManager::FillRecord(game::SaveData& data) const {
    const game::SaveData& c = carried;
    data.IsSaved = true;
    if (statusManager) {
        data.TimeMulti = statusManager->TimeMulti;
        data.TimePassingMulti = statusManager->TimePassingMulti;
        data.IsTimeNaturalPass = statusManager->IsTimeSwitchOn();  // the switch, never a hold
        data.IsCheckStatueBeforeAction = statusManager->IsCheckStatueBeforeAction();
        data.BasicHotness = statusManager->BasicHotness;
        data.statues = FourStatuses(statusManager->PlayerMoney(), statusManager->PlayerHotness(),
                                   statusManager->PlayerEnergy(), statusManager->PlayerWater());
        data._cTime = statusManager->NowTime();
    }
    data.itemsSaveList = playerItemManager ? playerItemManager->GetSaveDataList() : c.itemsSaveList;
    if (bioClock) data.NextForceSleepTime = bioClock->NextForceSleepTime();
    if (setWeather) data.weatherList = setWeather->Month().weatherList;
    if (pointNavigation) data.nowPointIndex = pointNavigation->NowPointIndex();
    if (dateEnd) data.dateSum = dateEnd->DateSum();
    if (staffLounge) data.moneySum = staffLounge->MoneySum();
    data.layer = tower ? tower->Progress().layer : c.layer;
    if (cardBox) {
        // The shipped card records with the copies the progress counts.
        const SideGameProgress& cards = cardBox->Progress();
        data.characterList = cardBox->characterList;
        for (Character& cha : data.characterList) {
            const std::size_t slot = static_cast<std::size_t>(cha.id);
            cha.amount = cha.id >= 0 && slot < cards.cardAmounts.size() ? cards.cardAmounts[slot] : 0;
        }
        data.backImageId = cards.backImageId;
    } else {
        data.characterList = c.characterList;
        data.backImageId = c.backImageId;
    }
    data.strengthValue = dailyQuestManager ? dailyQuestManager->Progress().strengthValue : c.strengthValue;
    if (stoneManager) {
        const SideGameProgress& wallet = stoneManager->Progress();
        data._stoneNumber = wallet.stones;
        data.IsSignToday = wallet.IsSignToday;
        data.IsMonthCard = wallet.IsMonthCard;
        data.IsFirstCharge = wallet.IsFirstCharge;
    } else {
        data._stoneNumber = c._stoneNumber;
        data.IsSignToday = c.IsSignToday;
        data.IsMonthCard = c.IsMonthCard;
        data.IsFirstCharge = c.IsFirstCharge;
    }
    // Whoever loads this record has been through the introduction already.
    data.IsFirstIntro = false;
    if (faintManager) data.faintNumber = faintManager->FaintNumber();
    data.isPaidDebt = weekDebtController ? weekDebtController->IsPaidDebt() : c.isPaidDebt;
    if (bgmVolume && sfxVolume) {
        data.BGMvolume = *bgmVolume;
        data.sfxVolume = *sfxVolume;
    } else {
        data.BGMvolume = c.BGMvolume;
        data.sfxVolume = AudioManager::instance ? AudioManager::instance->sfxVolume : c.sfxVolume;
    }
    data.history = monthHistory ? monthHistory->Days() : c.history;
}

void SaveManager::Restore(game::SaveData record, std::vector<std::string>& problems) {
    SaveContentRules rules;
    if (pointNavigation) {
        rules.pointCount = static_cast<int>(pointNavigation->wayPoints.size());
        rules.startPointIndex = pointNavigation->NowPointIndex();
    }
    if (cardBox) rules.cardCount = static_cast<int>(cardBox->characterList.size());
    if (playerItemManager) {
        for (const Item& item : playerItemManager->items) rules.itemIds.push_back(item.id);
    }
    SaveDataReader::CheckAgainstContent(record, rules, problems);

    if (statusManager) {
        // TimePassingMulti stays as the scene has it.
        statusManager->Restore(record._cTime, record.statues, record.TimeMulti, record.IsTimeNaturalPass,
                               record.IsCheckStatueBeforeAction, record.BasicHotness);
    }
    if (bioClock) bioClock->NextForceSleepTime() = record.NextForceSleepTime;
    if (setWeather && !record.weatherList.empty()) {
        if (!setWeather->Restore(record._cTime.Days(), record.weatherList)) {
            problems.push_back("weatherList: refused by the weather; a new month is drawn");
        }
    }
    if (pointNavigation) pointNavigation->NowPointIndex() = record.nowPointIndex;
    if (dateEnd) dateEnd->DateSum() = record.dateSum;
    if (staffLounge) staffLounge->MoneySum() = record.moneySum;
    if (faintManager) faintManager->FaintNumber() = record.faintNumber;
    if (monthHistory) monthHistory->Restore(record.history);
    if (playerItemManager) playerItemManager->SettingItemsFromSave(record.itemsSaveList);
    if (weekDebtController) weekDebtController->RestoreIsPaidDebt(record.isPaidDebt);
    if (stoneManager &&
        !stoneManager->Restore(record._stoneNumber, record.IsSignToday, record.IsMonthCard, record.IsFirstCharge)) {
        problems.push_back("_stoneNumber: refused by the wallet; the new game's stones are kept");
    }
    if (dailyQuestManager && !dailyQuestManager->Restore(record.strengthValue)) {
        problems.push_back("strengthValue: refused by the stamina pool; it starts full");
    }
    if (tower && !tower->Restore(record.layer)) problems.push_back("layer: refused by the tower; it starts at floor 1");
    if (cardBox) cardBox->Restore(record.characterList, record.backImageId);
    if (statusManager) statusManager->RestoreVolumes(record.BGMvolume, record.sfxVolume);
    if (AudioManager::instance) AudioManager::instance->RestoreVolumes(record.BGMvolume, record.sfxVolume);
    carried = std::move(record);
}

}  // namespace game
