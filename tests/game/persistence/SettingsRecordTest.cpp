// The player's settings under their own key: every choice round-trips, a member that
// cannot be used is no choice (and reported), and a damaged text is kept aside.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/store/DefaultStore.h"
#include "engine/store/MemoryStore.h"
#include "game/feedback/MessageManager.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SettingsRecord.h"

using game::LanguageEnum;
using game::SettingsRecord;
using game::StoredSettings;

// Settings go out through Of and ToJson and come back through FromJson and ApplyTo, so a member
// dropped at any of these steps fails here.
TEST(SettingsRecord, EveryChoiceComesBackAsWritten) {
    game::Settings chosen;
    chosen.naturalPass = false;
    chosen.checkBeforeAction = false;
    chosen.musicVolume = 0.2f;
    chosen.effectsVolume = 0.85f;
    // The language is no part of Settings, so it is passed beside it and ends up in the same
    // record.
    const StoredSettings written = StoredSettings::Of(chosen, LanguageEnum::english);
    // The whole text is compared, which pins member names, their order and the short number form
    // (0.2f is written as 0.2). Renaming a member in the writer and reader together would still
    // round-trip, but fails here.
    EXPECT_EQ(SettingsRecord::ToJson(written),
              R"({"IsTimeNaturalPass":false,"IsCheckStatueBeforeAction":false,"BGMvolume":0.2,"sfxVolume":0.85,"language":0})");
    const game::SettingsRead read = SettingsRecord::FromJson(SettingsRecord::ToJson(written));
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.settings, written);

    game::Settings applied;
    read.settings.ApplyTo(applied);
    EXPECT_FALSE(applied.naturalPass);
    EXPECT_FALSE(applied.checkBeforeAction);
    EXPECT_FLOAT_EQ(applied.musicVolume, 0.2f);
    EXPECT_FLOAT_EQ(applied.effectsVolume, 0.85f);
}

// Each row gives a text, the music volume and language it should yield (nullopt for no choice),
// and whether a problem is reported.
TEST(SettingsRecord, AnUnusableMemberIsNoChoiceAndIsReported) {
    struct Case {
        const char* text;
        std::optional<float> music;
        std::optional<LanguageEnum> language;
        bool problems;
    };
    // Both ends of the volume range, 0 and 1, are accepted; 1.001 and -0.01 are dropped, not
    // clamped. An absent member is no problem, but an explicit null is. One bad member does not
    // cost the others: "yes" for IsTimeNaturalPass is reported while the 0.3 beside it is kept. An
    // unknown member is passed over without a report.
    const Case cases[] = {
        {"{}", std::nullopt, std::nullopt, false},
        {R"({"BGMvolume":0})", 0.0f, std::nullopt, false},
        {R"({"BGMvolume":1})", 1.0f, std::nullopt, false},
        {R"({"BGMvolume":1.001})", std::nullopt, std::nullopt, true},
        {R"({"BGMvolume":-0.01})", std::nullopt, std::nullopt, true},
        {R"({"BGMvolume":"loud"})", std::nullopt, std::nullopt, true},
        {R"({"BGMvolume":null})", std::nullopt, std::nullopt, true},
        {R"({"language":0})", std::nullopt, LanguageEnum::english, false},
        {R"({"language":1})", std::nullopt, LanguageEnum::chinese, false},
        {R"({"language":2})", std::nullopt, std::nullopt, true},
        {R"({"language":"en"})", std::nullopt, std::nullopt, true},
        {R"({"IsTimeNaturalPass":"yes","BGMvolume":0.3})", 0.3f, std::nullopt, true},
        {R"({"BGMvolume":0.3,"somethingNew":true})", 0.3f, std::nullopt, false},
        {"not json", std::nullopt, std::nullopt, true},
        {"[0.2]", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const game::SettingsRead read = SettingsRecord::FromJson(c.text);
        EXPECT_EQ(read.settings.musicVolume, c.music);
        EXPECT_EQ(read.settings.language, c.language);
        EXPECT_EQ(!read.problems.empty(), c.problems);
    }
    // What is not stored leaves the game's own choice alone.
    game::Settings own;
    own.musicVolume = 0.4f;
    // "loud" gives no music choice, so ApplyTo leaves the 0.4 in place, while the valid 0.1
    // replaces the effects volume.
    SettingsRecord::FromJson(R"({"BGMvolume":"loud","sfxVolume":0.1})").settings.ApplyTo(own);
    EXPECT_FLOAT_EQ(own.musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(own.effectsVolume, 0.1f);
    EXPECT_TRUE(own.naturalPass);
}

TEST(SettingsRecord, ADamagedTextIsKeptAsideAndToldAGoodOneIsNot) {
    engine::MemoryStore store;
    EXPECT_FALSE(SettingsRecord::Read(store).found);

    ASSERT_TRUE(store.SetString("Settings", R"({"BGMvolume":0.2})"));
    game::SettingsRead good = SettingsRecord::Read(store);
    EXPECT_TRUE(good.found);
    EXPECT_TRUE(good.notice.empty());
    EXPECT_FALSE(store.HasKey("Settings.damaged-last"));

    // 7 lies above the volume range, so this text is damaged in one member and usable in the
    // other.
    const std::string damaged = R"({"BGMvolume":7,"sfxVolume":0.3})";
    ASSERT_TRUE(store.SetString("Settings", damaged));
    const game::SettingsRead read = SettingsRecord::Read(store);
    EXPECT_EQ(read.notice, SettingsRecord::kDamagedNotice);
    EXPECT_EQ(read.settings.effectsVolume, 0.3f);
    EXPECT_FALSE(read.settings.musicVolume);
    // The ".damaged-last" entry holds the key of the copy, not the damaged text, so reaching the
    // text takes two lookups.
    const std::string copy = store.GetString("Settings.damaged-last");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(store.GetString(copy), damaged);
    // Read again (the next start), the same text is already safe: no second copy.
    SettingsRecord::Read(store);
    EXPECT_EQ(store.GetString("Settings.damaged-last"), copy);
}

namespace {

// A store whose every write fails (a full disk, a quota), as the player meets one.
class RefusingStore final : public engine::Store {
public:
    // Reads find nothing, so the loader starts as with an empty store and only the writes go
    // wrong.
    bool HasKey(std::string_view) const override { return false; }
    std::string GetString(std::string_view, std::string_view fallback) const override { return std::string(fallback); }
    bool SetString(std::string_view, std::string_view) override { return false; }
};

}  // namespace

TEST(SettingsRecord, AWriteTheStoreRefusesIsToldOnceARunAndTheChoiceStillHolds) {
    // The opener has to be in place before the Loader scene is loaded, since the loader gets its
    // store through it.
    game::GameLoader::openStore = [] {
        return engine::OpenedStore{std::make_unique<RefusingStore>(), {}, {}};
    };
    engine::SceneDirector director;
    game::MessageManager* feed = nullptr;
    director.Register("Loader", [](engine::Scene& s) { s.CreateNode("Loader")->AddComponent<game::GameLoader>(); });
    director.Register("GameScene", [&feed](engine::Scene& s) { feed = s.CreateNode("Feed")->AddComponent<game::MessageManager>(); });
    director.Load("Loader");
    director.Tick(1.0f / 60.0f);
    // The GameScene builder sets feed, so a non-null pointer shows that the loader has moved on to
    // that scene.
    ASSERT_NE(feed, nullptr);

    game::Settings chosen;
    // Two different volumes make two refused writes, yet only one notice may be posted.
    for (const float music : {0.2f, 0.3f}) {
        chosen.musicVolume = music;
        game::GameLoader::StoreSettings(chosen);
    }
    int told = 0;
    // Only the write-failure text is counted, so other messages in the feed do not disturb the
    // result.
    for (const game::PostedMessage& m : feed->TakePosted()) told += m.text == SettingsRecord::kWriteFailedNotice ? 1 : 0;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(game::GameLoader::PlayerSettings().musicVolume, 0.3f);  // the next game scene of this run has it
    // The opener is static and would otherwise stay set for later tests.
    game::GameLoader::openStore = nullptr;
}
