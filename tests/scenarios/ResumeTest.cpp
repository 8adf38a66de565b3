// Leaving and coming back, over a real store folder: the driver's end of input keeps the
// moment and the next start continues from it to the minute; an ended game, or one left
// in its introduction, is not continued; the newest moment wins over the autosave; a
// damaged resume record is copied aside and told; a leave mid-action keeps its minute.
// The settings come back on every start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/store/DefaultStore.h"
#include "engine/ui/Slider.h"
#include "game/core/GameEnd.h"
#include "game/feedback/AudioManager.h"
#include "game/persistence/ResumeRecord.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SettingsRecord.h"
#include "game/persistence/StoredRecord.h"
#include "game/ui/Language.h"
#include "tests/engine/store/TempDirectory.h"
#include "tests/scenarios/WorldScenario.h"

using nlohmann::json;
using namespace world;

namespace {

const std::string kShop = "Phone/Screen/Pages/ShopPage/";
const std::string kSlots = "Phone/Screen/Pages/SavePage/Slots/";
const std::string kSettings = "Phone/Screen/Pages/SettingPage/";
constexpr int kPlant = 5;

void Store(const std::string& dir, const std::string& key, const std::string& text) {
    const engine::OpenedStore opened = engine::OpenStoreInDirectory(dir);
    ASSERT_TRUE(opened.warning.empty()) << opened.detail;
    ASSERT_TRUE(opened.store->SetString(key, text));
}

std::string Stored(const std::string& dir, const std::string& key) {
    return engine::OpenStoreInDirectory(dir).store->GetString(key);
}

bool Has(const std::string& dir, const std::string& key) { return engine::OpenStoreInDirectory(dir).store->HasKey(key); }

// The program's driver reaching the end of its input: the last commands, then the leave.
void EndOfInput(World& game, const std::string& lastCommands = "") {
    game.driver.onLeave = &game::Leave;
    std::istringstream in(lastCommands);
    std::ostringstream out;
    game.driver.Run(in, out);
}

// An evening at home on the first day, as a night's autosave would hold one.
game::SaveData EveningRecord(int faints = 0, float energy = 70.0f) {
    game::SaveData r;
    r.playerPrefsKey = "AutoSave";
    r.IsSaved = true;
    r.BasicHotness = 18.0f;
    r.statues = {180.5f, 30.0f, energy, 65.0f};
    r._cTime = game::ClockTime(0, 19, 30);
    r.NextForceSleepTime = game::ClockTime(1, 2, 0);
    r.weatherList.assign(35, game::WeatherType::sunny);
    r.nowPointIndex = HomeIndex();
    r.faintNumber = faints;
    return r;
}

int ItemType(const json& state, int id) {
    for (const auto& item : state["items"]) {
        if (item["id"] == id) return item["type"].get<int>();
    }
    return -1;
}

void BuyPlant(World& game) {
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/ShopButton"), "");
    game.Run("frames 24");
    ASSERT_EQ(game.Tap(kShop + "GoodsTab"), "");
    ASSERT_EQ(game.Tap(kShop + "Goods/Content/Item_Plant"), "");
    game.Run("frames 24");
    ASSERT_EQ(game.Tap(kShop + "SelectPanel/ConfirmButton"), "");
    game.Run("frames 24");
    ASSERT_EQ(game.Tap("Phone/Screen/QuitButton"), "");
    game.Run("frames 24");
}

json PlayToTheEnding(World& game) {
    json s = game.State();
    for (int i = 0; i < 600 && s["ending"].is_null(); ++i) {
        game.Run("frames 10");
        s = game.State();
    }
    EXPECT_FALSE(s["ending"].is_null()) << "the fourth faint never came";
    return s;
}

}  // namespace

// The player of a new game buys the plant, walks to the store, saves into slot 1 and
// leaves; the next start is that moment, not a new game at 05:00 with ¥200, and not the
// older autosave either.
TEST(Resume, TheDriversEndOfInputIsContinuedToTheMinute) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();

    json left;
    {
        World game(4, false, {dir, false});
        BuyPlant(game);
        game.GoTo("store");
        game.Arrive();
        // A night's autosave from earlier: older than where the player is now.
        game.director.current()->FindComponent<game::SaveManager>()->SaveData(game::SaveManager::kAutoSaveKey);
        ASSERT_EQ(game.Tap("Phone/Screen/Apps/SavesButton"), "");
        game.Run("seconds 1");
        ASSERT_EQ(game.Tap(kSlots + "Slot_Save1"), "");
        ASSERT_EQ(game.Tap(kSlots + "Slot_Save1/SaveButton"), "");
        ASSERT_EQ(game.Tap("Phone/Screen/QuitButton"), "");
        EndOfInput(game, "seconds 2\n");  // the player plays on a little, then input ends
        left = game.State();
    }
    ASSERT_GT(Now(left), At(0, 5, 30));
    ASSERT_EQ(left["point"]["name"], "便利店");  // the store
    ASSERT_EQ(ItemType(left, kPlant), 1);
    const std::string autoSave = Stored(dir, "AutoSave");

    World again(4, false, {dir, true});
    const json s = again.State();
    EXPECT_TRUE(s["intro"].is_null());
    EXPECT_EQ(Now(s), Now(left));
    EXPECT_EQ(s["statues"]["Money"], left["statues"]["Money"]);
    EXPECT_EQ(s["point"], left["point"]);
    EXPECT_EQ(ItemType(s, kPlant), 1);
    EXPECT_EQ(s["weatherList"], left["weatherList"]);
    EXPECT_TRUE(s["notice"].is_null());
    // Kept under its own key: the autosave and the slot are as they were.
    EXPECT_EQ(Stored(dir, "AutoSave"), autoSave);
    EXPECT_LT(game::SaveDataReader::Read(Stored(dir, "Save1")).data._cTime.TransToMinutes(), Now(left));
}

// A night slept after the leave, in a run that then ended without one (a crash): the
// autosave is the newer moment and wins; the resume record from before the night does not.
TEST(Resume, AnAutosaveWrittenAfterTheLeaveWins) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    Store(dir, "AutoSave", EveningRecord().ToJson());
    {
        World game(2, false, {dir, true});
        game.GoTo("store");
        game.Arrive();
        EndOfInput(game);
    }
    json slept;
    {
        World game(2, false, {dir, true});
        ASSERT_EQ(game.State()["point"]["name"], "便利店");  // continued from the leave, at the store
        game.GoTo("home");
        game.Arrive();
        game.WaitUntil(At(0, 20, 30));
        game.Start("HomeSleep");
        slept = game.Finish();
        ASSERT_GT(Now(slept), At(1, 2));
        // No leave: the run is killed.
    }
    World again(2, false, {dir, true});
    const json s = again.State();
    const game::SaveData autoSave = game::SaveDataReader::Read(Stored(dir, "AutoSave")).data;
    EXPECT_EQ(Now(s), autoSave._cTime.TransToMinutes());
    EXPECT_GT(Now(s), At(1, 2));
    EXPECT_EQ(s["point"]["index"], HomeIndex());
}

// The leave from an ended game marks the record not to be continued: the next start is
// the night's autosave, as the ending's own "load" would give, and never the ending.
TEST(Resume, AnEndedGameIsNotContinued) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    Store(dir, "AutoSave", EveningRecord(3, 0.4f).ToJson());  // the next faint is the last
    {
        World game(2, false, {dir, true});
        PlayToTheEnding(game);
        EndOfInput(game);
    }
    ASSERT_TRUE(Has(dir, game::ResumeRecord::kKey));
    EXPECT_EQ(json::parse(Stored(dir, game::ResumeRecord::kKey)).value(game::ResumeRecord::kAfterMember, ""),
              game::ResumeRecord::kEnded);

    World again(2, false, {dir, true});
    json s = again.State();
    EXPECT_TRUE(s["ending"].is_null());
    EXPECT_TRUE(s["clockHolds"].empty());
    EXPECT_EQ(Now(s), At(0, 19, 30));
    EXPECT_EQ(s["faintNumber"], 3);

    // Left again at the ending screen, and there chose nothing: still the autosave.
    PlayToTheEnding(again);
    EndOfInput(again);
    World third(2, false, {dir, true});
    EXPECT_EQ(Now(third.State()), At(0, 19, 30));
    EXPECT_TRUE(third.State()["ending"].is_null());
}

// Without an autosave an ended game's next start is a new game with its introduction; a
// new game left in its introduction starts over the same way.
TEST(Resume, WithoutAnAutosaveAnEndedOrUnbegunGameStartsNew) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    {
        World game(2, false, {dir, false});
        game.director.current()->FindComponent<game::GameEnd>()->StartGameEnd(4);
        game.Run("seconds 1");
        EndOfInput(game);
    }
    {
        World game(2, false, {dir, true});
        json s = game.State();
        EXPECT_EQ(Now(s), At(0, 5));
        EXPECT_FALSE(s["intro"].is_null());
        EXPECT_TRUE(s["ending"].is_null());
        // Left during the introduction, a few bubbles in.
        EndOfInput(game, "seconds 3\n");
    }
    World again(2, false, {dir, true});
    const json s = again.State();
    EXPECT_EQ(Now(s), At(0, 5));
    ASSERT_FALSE(s["intro"].is_null());
    EXPECT_EQ(s["intro"]["step"], "conversation");
}

// A resume record that cannot be read is copied aside and told, and the start goes on to
// the autosave; one with a member unusable is repaired and played, told the same way.
TEST(Resume, ADamagedResumeRecordIsKeptAsideAndTold) {
    struct Case {
        const char* name;
        std::string text;
        bool played;
        std::string notice;
    };
    game::SaveData left = EveningRecord();
    left._cTime = game::ClockTime(0, 21, 10);
    const std::string fingerprint = game::ResumeRecord::Fingerprint(EveningRecord().ToJson());
    std::string repaired = game::ResumeRecord::Text(left, true, fingerprint);
    repaired.replace(repaired.find("\"layer\":1"), 9, "\"layer\":-4");
    const Case cases[] = {
        {"cut short", game::ResumeRecord::Text(left, true, fingerprint).substr(0, 120), false,
         game::StoredRecord::RefusedNotice("Resume")},
        {"a member unusable", repaired, true, game::StoredRecord::RepairedNotice("Resume")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const storetest::TempDirectory folder;
        const std::string dir = folder.Path().string();
        Store(dir, "AutoSave", EveningRecord().ToJson());
        Store(dir, game::ResumeRecord::kKey, c.text);

        World game(2, false, {dir, true});
        const json s = game.State();
        EXPECT_EQ(Now(s), c.played ? At(0, 21, 10) : At(0, 19, 30));
        EXPECT_EQ(s["notice"], c.notice);
        EXPECT_TRUE(s["intro"].is_null());
        const std::string copy = Stored(dir, "Resume.damaged-last");
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(Stored(dir, copy), c.text);  // byte for byte
    }
}

// The settings the page changes come back on the next start, a new game's too, with no
// save taken and no leave: music at 0.2, effects at 0.8, the status check off, the time
// switch off and the status words in English.
TEST(Resume, SettingsChangedAreThereOnTheNextStart) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    json chosen;
    {
        World game(1, false, {dir, false});
        ASSERT_EQ(game.Tap("Phone/Screen/Apps/SettingButton"), "");
        game.Run("seconds 0.5");
        engine::Scene& scene = *game.director.current();
        scene.Find(kSettings + "MusicSlider")->GetComponent<engine::Slider>()->SetValue(0.2f);
        scene.Find(kSettings + "EffectSlider")->GetComponent<engine::Slider>()->SetValue(0.8f);
        ASSERT_EQ(game.Tap(kSettings + "StatueSwitch"), "");
        ASSERT_EQ(game.Tap(kSettings + "TimeSwitch"), "");
        ASSERT_EQ(game.Tap(kSettings + "LanguageButton"), "");
        ASSERT_EQ(game.Tap(kSettings + "CloseButton"), "");
        game.Run("seconds 1");
        chosen = game.State()["settings"];
        ASSERT_EQ(game::Language::version, game::LanguageEnum::english);
    }
    EXPECT_FALSE(Has(dir, game::ResumeRecord::kKey));
    EXPECT_FALSE(Has(dir, "AutoSave"));
    game::Language::version = game::LanguageEnum::chinese;  // a new run of the program

    World game(1, false, {dir, true});
    json s = game.State();
    EXPECT_FALSE(s["intro"].is_null());  // a new game
    EXPECT_FLOAT_EQ(s["settings"]["music"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(s["settings"]["effects"].get<float>(), 0.8f);
    EXPECT_EQ(s["settings"], chosen);
    EXPECT_FALSE(s["settings"]["statusCheck"].get<bool>());
    EXPECT_FALSE(s["settings"]["naturalPass"].get<bool>());
    EXPECT_FLOAT_EQ(game::AudioManager::instance->audioSource->volume, 0.2f);
    EXPECT_EQ(game::Language::version, game::LanguageEnum::english);
    EXPECT_EQ(game.Run("tree " + kSettings + "LanguageButton/Label")["tree"]["text"], "状态用语：English");
    EXPECT_FLOAT_EQ(game.director.current()->Find(kSettings + "MusicSlider")->GetComponent<engine::Slider>()->value(),
                    0.2f);
    // The next tap still switches, back to Chinese, and that is stored too.
    game.SkipIntro();
    ASSERT_EQ(game.Tap("Phone/Screen/Apps/SettingButton"), "");
    game.Run("seconds 0.5");
    ASSERT_EQ(game.Tap(kSettings + "LanguageButton"), "");
    EXPECT_EQ(game::Language::version, game::LanguageEnum::chinese);
    EXPECT_EQ(game::SettingsRecord::FromJson(Stored(dir, game::SettingsRecord::kKey)).settings.language,
              game::LanguageEnum::chinese);
}

// The stored settings are the player's latest word: a record saved with other volumes
// (an older autosave here) starts with the stored ones laid over it.
TEST(Resume, StoredSettingsHoldOverARecordsOwn) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    game::SaveData record = EveningRecord();
    record.BGMvolume = 0.9f;
    record.sfxVolume = 0.6f;
    record.IsCheckStatueBeforeAction = false;
    Store(dir, "AutoSave", record.ToJson());
    Store(dir, game::SettingsRecord::kKey, R"({"BGMvolume":0.2})");

    World game(1, false, {dir, true});
    const json s = game.State();
    EXPECT_EQ(Now(s), At(0, 19, 30));
    EXPECT_FLOAT_EQ(s["settings"]["music"].get<float>(), 0.2f);   // stored
    EXPECT_FLOAT_EQ(s["settings"]["effects"].get<float>(), 0.6f);  // the record's: none stored
    EXPECT_FALSE(s["settings"]["statusCheck"].get<bool>());
    EXPECT_TRUE(s["notice"].is_null());
}

// A settings text with a member unusable: that choice is the game's own, the text is kept
// aside and the player told; the usable members still hold.
TEST(Resume, DamagedSettingsAreKeptAsideAndTold) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    const std::string text = R"({"BGMvolume":"loud","sfxVolume":0.3,"language":7})";
    Store(dir, game::SettingsRecord::kKey, text);

    World game(1, false, {dir, true});
    const json s = game.State();
    EXPECT_FLOAT_EQ(s["settings"]["music"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(s["settings"]["effects"].get<float>(), 0.3f);
    EXPECT_EQ(game::Language::version, game::LanguageEnum::chinese);
    EXPECT_EQ(s["notice"], game::SettingsRecord::kDamagedNotice);
    const std::string copy = Stored(dir, "Settings.damaged-last");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(Stored(dir, copy), text);
}

// A volume is stored once its slider has rested a moment, not at every step of a drag;
// one moved just before the player leaves is stored by the leave.
TEST(Resume, AVolumeIsStoredOnceItsSliderRestsOrThePlayerLeaves) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    const auto storedMusic = [&] { return game::SettingsRecord::FromJson(Stored(dir, "Settings")).settings.musicVolume; };
    const auto storedEffects = [&] { return game::SettingsRecord::FromJson(Stored(dir, "Settings")).settings.effectsVolume; };
    {
        World game(1, false, {dir, false});
        ASSERT_EQ(game.Tap("Phone/Screen/Apps/SettingButton"), "");
        game.Run("seconds 0.5");
        engine::Scene& scene = *game.director.current();
        auto* music = scene.Find(kSettings + "MusicSlider")->GetComponent<engine::Slider>();
        for (const float v : {0.45f, 0.4f, 0.35f, 0.3f}) {
            music->SetValue(v);
            game.Run("frames 1");
        }
        EXPECT_FALSE(Has(dir, "Settings"));  // still moving
        game.Run("seconds 0.4");
        EXPECT_EQ(storedMusic(), 0.3f);

        scene.Find(kSettings + "EffectSlider")->GetComponent<engine::Slider>()->SetValue(0.9f);
        EndOfInput(game);  // no frame runs between the move and the leave
        EXPECT_EQ(storedEffects(), 0.9f);
    }
    World again(1, false, {dir, true});
    EXPECT_FLOAT_EQ(again.State()["settings"]["effects"].get<float>(), 0.9f);
    EXPECT_FLOAT_EQ(again.State()["settings"]["music"].get<float>(), 0.3f);
}

// Left in the middle of a night's sleep: the record is what a save taken then holds, the
// clock and the body at that minute; the continued game starts there with nothing running.
TEST(Resume, ALeaveMidActionKeepsItsMinuteAndDropsTheRestOfTheAction) {
    const storetest::TempDirectory folder;
    const std::string dir = folder.Path().string();
    Store(dir, "AutoSave", EveningRecord().ToJson());
    json left;
    {
        World game(2, false, {dir, true});
        game.WaitUntil(At(0, 20, 30));
        json s = game.Start("HomeSleep");
        ASSERT_TRUE(s["busy"].get<bool>());
        EndOfInput(game, "frames 30\n");
        left = game.State();
        ASSERT_TRUE(left["busy"].get<bool>());
        ASSERT_GT(left["passingMinutes"].get<float>(), 0.0f);
    }
    World again(2, false, {dir, true});
    const json s = again.State();
    EXPECT_EQ(Now(s), Now(left));
    EXPECT_FALSE(s["busy"].get<bool>());
    EXPECT_EQ(s["passingMinutes"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(Energy(s), Energy(left));
    EXPECT_EQ(s["statues"]["Money"], left["statues"]["Money"]);
}
