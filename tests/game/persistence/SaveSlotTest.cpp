// Save slots and the save manager in a small game scene of their own: a status manager,
// the manager, the feed and two slots (one manual with both buttons, the automatic one
// without Save), over a store in memory that outlives the scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/store/DefaultStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/UnreachableStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/StatusManager.h"
#include "game/scene/GameStateHolder.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SaveButton.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/StoredRecord.h"
#include "game/feedback/MessageManager.h"
#include "tests/game/core/TestSound.h"

using game::GameLoader;
using game::SaveButton;
using game::SaveManager;

namespace {

// A store the test keeps looking into while the loader owns "its" store: the loader gets
// a thin forwarder, so the records survive the loader too.
class SharedStore final : public engine::Store {
public:
    // Borrows the target and does not delete it, so the target has to outlive the forwarder.
    explicit SharedStore(engine::Store* target) : target_(target) {}
    bool HasKey(std::string_view key) const override { return target_->HasKey(key); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return target_->GetString(key, fallback);
    }
    bool SetString(std::string_view key, std::string_view value) override {
        // A refused write returns false before the target is touched, so the record already stored
        // under the key stays as it was.
        return !refuseWrites && target_->SetString(key, value);
    }
    // Static because the forwarder is handed away inside the opened store and the tests keep no
    // pointer to it. It is shared by all forwarders, so it must be set back after use.
    static inline bool refuseWrites = false;

private:
    engine::Store* target_;
};

struct SlotScene {
    game_test::TestSound sound;
    engine::MemoryStore store;
    engine::SceneDirector director{5};
    game::StatusManager* statues = nullptr;
    SaveManager* manager = nullptr;
    SaveButton* slot = nullptr;
    SaveButton* autoSlot = nullptr;
    game::MessageManager* feed = nullptr;
    int passingMulti = 5;
    // Above 0: the scene's map has this many places, so the content checks of a loaded
    // record have something to check.
    int pointCount = 0;

    // Builds a slot row by hand with the child nodes and labels a SaveButton refers to. Without
    // withSave the Save pointer is left unset, as the automatic slot needs.
    static SaveButton* MakeSlot(engine::Scene& s, const std::string& key, bool withSave, SaveManager* m) {
        engine::Node* row = s.CreateNode("Slot_" + key);
        row->AddComponent<engine::Button>();
        auto* slot = row->AddComponent<SaveButton>();
        slot->SaveKey = key;
        slot->saveManager = m;
        slot->TimeObj = row->CreateChild("Time");
        slot->timeText = slot->TimeObj->AddComponent<engine::Label>();
        slot->money = row->CreateChild("Money");
        slot->moneyText = slot->money->AddComponent<engine::Label>();
        slot->number = row->CreateChild("Number");
        if (withSave) slot->Save = row->CreateChild("SaveButton")->AddComponent<engine::Button>();
        slot->Load = row->CreateChild("LoadButton")->AddComponent<engine::Button>();
        return slot;
    }

    // `seed` fills the store before the program starts; `points` gives the scene's map that
    // many places; `outOfReach` plays as when the store could not be opened (it stays in the
    // test's hands, unseen by the game).
    explicit SlotScene(const std::function<void(engine::MemoryStore&)>& seed = nullptr, int points = 0,
                       bool outOfReach = false) {
        pointCount = points;
        if (seed) seed(store);
        GameLoader::openStore = [this, outOfReach] {
            if (outOfReach) {
                return engine::OpenedStore{std::make_unique<engine::UnreachableStore>(),
                                           std::string(engine::kStoreBusyWarning), "locked", false, true};
            }
            return engine::OpenedStore{std::make_unique<SharedStore>(&store), {}, {}};
        };
        director.Register("Loader", [](engine::Scene& s) { s.CreateNode("Loader")->AddComponent<GameLoader>(); });
        director.Register("GameScene", [this](engine::Scene& s) {
            sound.Attach(s, {"Ok", "CantTip", "ButtonClick", "EnterA", "EnterB"});
            feed = s.CreateNode("Feed")->AddComponent<game::MessageManager>();
            engine::Node* systems = s.CreateNode("Systems");
            statues = systems->AddComponent<game::StatusManager>();
            statues->state = &s.CreateNode("GameState")->AddComponent<game::GameStateHolder>()->state;
            statues->TimePassingMulti = passingMulti;
            manager = systems->AddComponent<SaveManager>();
            manager->statusManager = statues;
            if (pointCount > 0) {
                game::StatusManager* sm = statues;
                manager->sections.push_back({.name = "clock and body", .keys = {},
                                             .fill = [sm](game::SaveData& d) { SaveManager::FillClockAndBody(*sm, nullptr, d); },
                                             .restore = [sm](const game::SaveData& r, std::vector<std::string>&) {
                                                 SaveManager::RestoreClockAndBody(*sm, nullptr, r);
                                             },
                                             .rules = [this](game::SaveContentRules& r) { r.pointCount = pointCount; }});
            }
            slot = MakeSlot(s, "Save1", true, manager);
            autoSlot = MakeSlot(s, "AutoSave", false, manager);
        });
        director.Load("Loader");
        Frame();
    }
    ~SlotScene() {
        GameLoader::openStore = nullptr;
        SharedStore::refuseWrites = false;
    }
    void Frame() { director.Tick(1.0f / 60.0f); }
    game::SaveData Stored(const std::string& key) { return game::SaveDataReader::Read(store.GetString(key)).data; }
};

// A button that is not there counts as not shown, so slots without Save or Load need no check of
// their own.
bool Shown(const engine::Button* b) { return b && b->node->activeSelf(); }

}  // namespace

TEST(SaveButton, AFaceShowsDayAndMoneyOfItsRecord) {
    EXPECT_EQ(SaveButton::DayText(4), "第5日");
    // The balance to the fen, as the header will show it once loaded.
    EXPECT_EQ(SaveButton::MoneyText(234.6f), "￥235");
    EXPECT_EQ(SaveButton::MoneyText(234.4f), "￥234");
    EXPECT_EQ(SaveButton::MoneyText(159.99993896484375f), "￥160");
    EXPECT_EQ(SaveButton::MoneyText(0.2f), "￥0");

    SlotScene s;
    EXPECT_EQ(s.slot->timeText->text, "无存档");
    EXPECT_EQ(s.slot->moneyText->text, "");
    s.statues->Set_cTime(game::ClockTime(4, 10, 0));
    s.statues->SetPlayerMoney(234.6f);
    s.slot->OnSaveButtonClick();
    EXPECT_EQ(s.slot->timeText->text, "第5日");
    EXPECT_EQ(s.slot->moneyText->text, "￥235");
    EXPECT_TRUE(s.slot->HaveLoad());
    EXPECT_EQ(s.sound.Played(), (std::vector<std::string>{"ButtonClick", "Ok"}));

    // A new scene reads the slot back for its face.
    s.manager->GameEndRestartGame();
    s.Frame();
    EXPECT_EQ(s.slot->timeText->text, "第5日");
    EXPECT_EQ(s.slot->moneyText->text, "￥235");
    EXPECT_TRUE(s.slot->HaveLoad());
    EXPECT_EQ(s.autoSlot->timeText->text, "无存档");
}

TEST(SaveButton, ExpandingShowsTheButtonsAndLoadOnlyWithARecord) {
    SlotScene s;
    // A local copy of the pointer is fine here because this test never loads a scene again.
    SaveButton* slot = s.slot;
    EXPECT_FALSE(Shown(slot->Save));
    EXPECT_FALSE(Shown(slot->Load));
    slot->OnBackButtonClick();  // expand an empty slot
    EXPECT_TRUE(slot->IsExpand);
    EXPECT_TRUE(Shown(slot->Save));
    EXPECT_FALSE(Shown(slot->Load));
    // An expanded slot hides its face: time, money and number come back when it is collapsed
    // below.
    EXPECT_FALSE(slot->TimeObj->activeSelf());
    slot->OnSaveButtonClick();
    EXPECT_TRUE(Shown(slot->Load));  // expanded and now holding a record
    slot->OnBackButtonClick();
    EXPECT_FALSE(slot->IsExpand);
    EXPECT_FALSE(Shown(slot->Load));
    EXPECT_FALSE(Shown(slot->Save));
    EXPECT_TRUE(slot->TimeObj->activeSelf() && slot->money->activeSelf() && slot->number->activeSelf());
    // Expanding plays EnterB, saving plays ButtonClick and Ok, collapsing plays EnterA.
    EXPECT_EQ(s.sound.Played(), (std::vector<std::string>{"EnterB", "ButtonClick", "Ok", "EnterA"}));
}

TEST(SaveButton, ASlotWithoutLoadIgnoresHaveLoad) {
    SlotScene s;
    // Takes the Load button away after the slot is set up, leaving it with nothing to offer a load
    // through.
    s.slot->Load = nullptr;
    s.slot->HaveLoad(true);
    EXPECT_FALSE(s.slot->HaveLoad());
    s.slot->LetSaveManagerSaveData();  // writes, but the flag belongs to the Load button
    EXPECT_FALSE(s.slot->HaveLoad());
    // The face is updated even though the flag stays false: the new game is on day 0, shown as the
    // first day.
    EXPECT_EQ(s.slot->timeText->text, "第1日");
}

TEST(SaveManager, SavingWritesIsFirstIntroFalseAndLoadingKeepsTheScenePassSpeed) {
    SlotScene s;
    game::SaveData record;
    record.IsFirstIntro = true;
    s.statues->TimePassingMulti = 9;
    s.manager->SaveData(record, "Save1");
    const game::SaveData stored = s.Stored("Save1");
    EXPECT_FALSE(stored.IsFirstIntro);
    EXPECT_TRUE(stored.IsSaved);
    EXPECT_EQ(stored.playerPrefsKey, "Save1");
    EXPECT_EQ(stored.TimePassingMulti, 9);  // written...

    s.passingMulti = 4;  // ...but the next scene has its own
    s.manager->LoadData("Save1");
    s.Frame();
    ASSERT_TRUE(GameLoader::IsSaveOk());
    EXPECT_EQ(s.statues->TimePassingMulti, 4);
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(0, 5, 0).TransToMinutes());
}

TEST(SaveManager, LoadingASlotRestoresItsGameAndARefusedWriteKeepsTheOldRecord) {
    SlotScene s;
    s.statues->Set_cTime(game::ClockTime(2, 18, 30));
    s.statues->SetPlayerMoney(321.0f);
    s.slot->LetSaveManagerSaveData();
    // Keeps the exact text, so the check after the refused write would notice any change in the
    // record and not only in its money.
    const std::string written = s.store.GetString("Save1");

    // Playing on, then a save the store refuses: the slot and the store keep the old one.
    s.statues->SetPlayerMoney(10.0f);
    SharedStore::refuseWrites = true;
    // Called just to empty the list, so that the check below sees nothing but the refused save's
    // sound.
    s.sound.Played();
    s.feed->TakePosted();  // the low-money warning
    s.slot->LetSaveManagerSaveData();
    SharedStore::refuseWrites = false;
    EXPECT_EQ(s.store.GetString("Save1"), written);
    // The face still shows 321 although the player now has 10: a slot shows what is stored, not
    // the running game.
    EXPECT_EQ(s.slot->moneyText->text, "￥321");
    EXPECT_EQ(s.sound.Played(), std::vector<std::string>{"CantTip"});
    const auto posted = s.feed->TakePosted();
    // Asserted because the next line reads the first message and must not do so on an empty list.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, SaveManager::kWriteFailed);

    s.slot->OnLoadButtonClick();
    s.Frame();
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(2, 18, 30).TransToMinutes());
    EXPECT_FLOAT_EQ(s.statues->PlayerMoney(), 321.0f);

    // An empty slot answers as a missing save does, and the game goes on.
    s.sound.Played();
    // Nothing was ever stored under Save3. The load plays CantTip and the money stays at 321.
    s.manager->LoadData("Save3");
    s.Frame();
    EXPECT_EQ(s.sound.Played(), std::vector<std::string>{"CantTip"});
    EXPECT_FLOAT_EQ(s.statues->PlayerMoney(), 321.0f);
}

// A record that lost its mark but holds a whole game is the player's game: copied aside,
// told once, and played, from the automatic slot as from a chosen one.
TEST(GameLoader, AnUnmarkedAutosaveIsCopiedAsideToldAndPlayed) {
    game::SaveData unsaved;
    unsaved._cTime = game::ClockTime(3, 9, 0);
    unsaved.statues = {177.0f, 20.0f, 90.0f, 90.0f};
    unsaved.IsSaved = false;
    const std::string text = unsaved.ToJson();
    SlotScene s([&](engine::MemoryStore& store) {
        store.SetString("AutoSave", text);
        store.SetString("Save1", text);
    });
    ASSERT_TRUE(GameLoader::IsSaveOk());
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(3, 9, 0).TransToMinutes());
    EXPECT_FLOAT_EQ(s.statues->PlayerMoney(), 177.0f);
    EXPECT_EQ(s.store.GetString(s.store.GetString("AutoSave.damaged-last")), text);
    EXPECT_EQ(s.store.GetString(s.store.GetString("Save1.damaged-last")), text);
    // One notice each, naming its slot, in one banner.
    const auto posted = s.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, game::StoredRecord::RepairedNotice("AutoSave") + "\n" +
                                  game::StoredRecord::RepairedNotice("Save1"));

    // Loading the slot and building the scene again tells nothing more.
    s.manager->LoadData("Save1");
    s.Frame();
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(3, 9, 0).TransToMinutes());
    for (const auto& p : s.feed->TakePosted()) EXPECT_EQ(p.text.find("存档"), std::string::npos) << p.text;
}

// When the damaged text cannot be copied aside, the record is not played and nothing is
// written over it: the automatic save holds back until a copy succeeds, and then the copy
// comes first.
TEST(GameLoader, AnAutosaveThatCannotBeCopiedIsNotPlayedNorWrittenOver) {
    game::SaveData unsaved;
    unsaved._cTime = game::ClockTime(3, 9, 0);
    unsaved.statues = {177.0f, 20.0f, 90.0f, 90.0f};
    unsaved.IsSaved = false;
    const std::string text = unsaved.ToJson();
    SharedStore::refuseWrites = true;
    SlotScene s([&](engine::MemoryStore& store) { store.SetString("AutoSave", text); });
    EXPECT_FALSE(GameLoader::IsSaveOk());
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(0, 5, 0).TransToMinutes());
    const auto posted = s.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "自动存档已损坏，而且无法另存一份；在另存成功之前不会自动存档。");

    // While no copy can be made, the automatic save does not write over the text.
    s.autoSlot->LetSaveManagerSaveData();
    EXPECT_FALSE(s.manager->LastSaveWritten());
    EXPECT_EQ(s.store.GetString("AutoSave"), text);

    SharedStore::refuseWrites = false;
    s.autoSlot->LetSaveManagerSaveData();
    EXPECT_TRUE(s.manager->LastSaveWritten());
    const std::string copyKey = s.store.GetString("AutoSave.damaged-last");
    EXPECT_EQ(s.store.GetString(copyKey), text);
    EXPECT_NE(s.store.GetString("AutoSave"), text);
}

// A record the reader finds whole but the scene's content does not fit (a place past the
// map): the copy comes before it is played, and without a copy it is not played, on the
// automatic slot at start and on a chosen slot's load alike.
TEST(SaveManager, AContentRepairThatCannotBeCopiedIsNotPlayed) {
    game::SaveData far;
    far.IsSaved = true;
    far._cTime = game::ClockTime(2, 9, 0);
    far.statues = {188.0f, 20.0f, 90.0f, 90.0f};
    far.weatherList.assign(35, game::WeatherType::sunny);
    far.nowPointIndex = 7;  // the scene has 3 places
    const std::string text = far.ToJson();
    ASSERT_EQ(game::SaveDataReader::Read(text).status, game::SaveReadStatus::Ok);
    SharedStore::refuseWrites = true;
    SlotScene s(
        [&](engine::MemoryStore& store) {
            store.SetString("AutoSave", text);
            store.SetString("Save1", text);
        },
        3);
    EXPECT_FALSE(GameLoader::IsSaveOk());
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(0, 5, 0).TransToMinutes());
    auto posted = s.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, game::StoredRecord::CopyFailedNotice("AutoSave"));

    s.sound.Played();
    s.manager->LoadData("Save1");
    s.Frame();
    EXPECT_EQ(s.sound.Played(), std::vector<std::string>{"CantTip"});
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(0, 5, 0).TransToMinutes());
    posted = s.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "存档一已损坏，而且无法另存一份；请勿继续存档到该位置。");
    EXPECT_EQ(s.store.GetString("AutoSave"), text);
    EXPECT_EQ(s.store.GetString("Save1"), text);

    // With the copy possible the same load is a told repair, played from home.
    SharedStore::refuseWrites = false;
    s.manager->LoadData("Save1");
    s.Frame();
    EXPECT_EQ(s.statues->NowTime().TransToMinutes(), game::ClockTime(2, 9, 0).TransToMinutes());
    EXPECT_EQ(s.store.GetString(s.store.GetString("Save1.damaged-last")), text);
    posted = s.feed->TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, game::StoredRecord::RepairedNotice("Save1"));
}

TEST(GameLoader, AMarkedAutosaveIsHandedToTheGameScene) {
    game::SaveData saved;
    saved._cTime = game::ClockTime(1, 8, 30);
    saved.statues = {64.5f, 20.0f, 90.0f, 90.0f};
    saved.IsSaved = true;
    SlotScene s([&](engine::MemoryStore& store) { store.SetString("AutoSave", saved.ToJson()); });
    ASSERT_TRUE(GameLoader::IsSaveOk());
    EXPECT_EQ(GameLoader::HandedOverKey(), "AutoSave");
    EXPECT_FLOAT_EQ(s.statues->PlayerMoney(), 64.5f);
    EXPECT_EQ(s.autoSlot->timeText->text, "第2日");
    EXPECT_EQ(s.autoSlot->moneyText->text, "￥65");
}

TEST(SaveButton, AStoreOutOfReachShowsSoOnEverySlotAndEverySaveAndLoadFails) {
    SlotScene s(nullptr, 0, true);
    EXPECT_TRUE(GameLoader::StoreOutOfReach());
    EXPECT_TRUE(GameLoader::SavesLeftOnDisk());
    for (SaveButton* slot : {s.slot, s.autoSlot}) {
        EXPECT_EQ(slot->timeText->text, SaveButton::kUnreachableText) << slot->SaveKey;
        EXPECT_EQ(slot->moneyText->text, "");
        EXPECT_FALSE(slot->HaveLoad());
    }
    s.sound.Played();
    s.feed->TakePosted();

    const struct {
        const char* name;
        std::function<void()> act;
        const char* told;
    } cases[] = {
        {"a manual save", [&] { s.slot->OnSaveButtonClick(); }, SaveManager::kWriteFailed},
        {"the sleep's autosave", [&] { s.autoSlot->LetSaveManagerSaveData(); }, SaveManager::kWriteFailed},
        {"a load", [&] { s.manager->LoadData("Save1"); }, SaveManager::kOutOfReach},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        s.Frame();
        const std::vector<std::string> played = s.sound.Played();
        EXPECT_NE(std::find(played.begin(), played.end(), "CantTip"), played.end());
        EXPECT_EQ(std::find(played.begin(), played.end(), "Ok"), played.end());
        const auto posted = s.feed->TakePosted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].text, c.told);
        EXPECT_EQ(s.slot->timeText->text, SaveButton::kUnreachableText);
        EXPECT_FALSE(s.slot->HaveLoad());
    }
}
