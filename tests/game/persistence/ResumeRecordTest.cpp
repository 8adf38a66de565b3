// The record written on leaving: its text is the save record plus the fingerprint of the
// autosave beside it, and the next start continues from it only while it is the newest
// moment of a game still going on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/MemoryStore.h"
#include "game/persistence/ResumeRecord.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/StoredRecord.h"

using game::ResumeRecord;

namespace {

// Bedtime is set to 2:00 on the following day and the month to 35 weathers, so the reader finds
// nothing to repair: Record(3, 14, 25) sleeps at day 4, 2:00, which is 11 hours 35 minutes ahead.
// Tests that expect Ok depend on these members staying plausible together.
game::SaveData Record(int day, int hour, int minute) {
    game::SaveData r;
    r.IsSaved = true;
    r.statues = {123.4f, 30.0f, 70.0f, 65.0f};
    r._cTime = game::ClockTime(day, hour, minute);
    r.NextForceSleepTime = game::ClockTime(day + 1, 2, 0);
    r.weatherList.assign(35, game::WeatherType::cloudy);
    r.nowPointIndex = 2;
    return r;
}

}  // namespace

TEST(ResumeRecord, TheTextIsTheWholeRecordAndTheAutosaveItWasWrittenBeside) {
    game::SaveData live = Record(3, 14, 25);
    live.playerPrefsKey = "Save1";  // whatever it was loaded from
    const std::string text = ResumeRecord::Text(live, true, "0123456789abcdef");

    game::SaveData expected = live;
    expected.playerPrefsKey = "Resume";
    expected.IsSaved = true;
    // The expected text is built by hand: ToJson ends in a closing brace, which is taken off so
    // that resumeAfter can be appended as the last member. This fixes both the place of the extra
    // member and the key "Resume" in the text.
    std::string members = expected.ToJson();
    members.pop_back();
    EXPECT_EQ(text, members + ",\"resumeAfter\":\"0123456789abcdef\"}");

    // Read as any save record is: the one member more is no damage.
    const game::SaveReadResult read = game::SaveDataReader::Read(text);
    EXPECT_EQ(read.status, game::SaveReadStatus::Ok);
    EXPECT_EQ(read.data.ToJson(), expected.ToJson());

    // Marked not to resume, it is still the whole record.
    const game::SaveReadResult ended = game::SaveDataReader::Read(ResumeRecord::Text(live, false, "none"));
    EXPECT_EQ(ended.status, game::SaveReadStatus::Ok);
    EXPECT_TRUE(ended.data.IsSaved) << "an unmarked record would read as damage";
    // The flag outranks the fingerprint: with false, the "none" passed in is replaced by "ended",
    // which is neither 16 hex digits nor "none" and so cannot match an autosave.
    EXPECT_NE(ResumeRecord::Text(live, false, "none").find("\"resumeAfter\":\"ended\""), std::string::npos);
    EXPECT_EQ(ended.data._cTime.TransToMinutes(), live._cTime.TransToMinutes());
}

TEST(ResumeRecord, TheNextStartContinuesOnlyFromTheNewestMomentOfAGameGoingOn) {
    // Two autosaves that differ in their clock, and so in their text and fingerprint.
    const std::string night1 = Record(1, 6, 10).ToJson();
    const std::string night2 = Record(2, 6, 40).ToJson();
    struct Case {
        const char* name;
        bool resumable;
        std::optional<std::string> autoSaveAtLeave;
        std::optional<std::string> autoSaveNow;
        bool resume;
    };
    const Case cases[] = {
        {"left beside the autosave", true, night1, night1, true},
        {"left with no autosave, and none since", true, std::nullopt, std::nullopt, true},
        {"a night slept after the leave", true, night1, night2, false},
        {"the first night slept after the leave", true, std::nullopt, night1, false},
        {"left from an ended game", false, night1, night1, false},
        {"left from an ended game, no autosave", false, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore store;
        if (c.autoSaveAtLeave) {
            ASSERT_TRUE(store.SetString("AutoSave", *c.autoSaveAtLeave));
        }
        // Write is given no fingerprint, so the autosave has to be in the store before this call
        // and the later one may be stored only after it. Swapping the steps would make the two
        // slept cases look like a leave beside the newest autosave.
        ASSERT_TRUE(ResumeRecord::Write(store, Record(1, 15, 5), c.resumable));
        if (c.autoSaveNow) {
            ASSERT_TRUE(store.SetString("AutoSave", *c.autoSaveNow));
        }

        const game::ResumeRead read = ResumeRecord::Read(store);
        EXPECT_TRUE(read.stored.found);
        EXPECT_EQ(read.resume, c.resume) << read.why;
        EXPECT_TRUE(read.stored.notice.empty());
        if (c.resume) {
            EXPECT_EQ(read.stored.read.data._cTime.TransToMinutes(), game::ClockTime(1, 15, 5).TransToMinutes());
        }
    }
}

TEST(ResumeRecord, NoRecordOrOneWithoutItsFingerprintIsNoResume) {
    engine::MemoryStore store;
    EXPECT_FALSE(ResumeRecord::Read(store).stored.found);
    EXPECT_FALSE(ResumeRecord::Read(store).resume);

    // A save record put under the key by hand (or by another build): it names no
    // autosave, so nothing says it is newer than one.
    ASSERT_TRUE(store.SetString("Resume", Record(1, 15, 5).ToJson()));
    EXPECT_FALSE(ResumeRecord::Read(store).resume);
    // The store holds no AutoSave, whose fingerprint is "none", so the first text matches and
    // resumes. An empty fingerprint matches nothing, even here.
    ASSERT_TRUE(store.SetString("Resume", ResumeRecord::Text(Record(1, 15, 5), true, "none")));
    EXPECT_TRUE(ResumeRecord::Read(store).resume);
    ASSERT_TRUE(store.SetString("Resume", ResumeRecord::Text(Record(1, 15, 5), true, "")));
    EXPECT_FALSE(ResumeRecord::Read(store).resume);
}

TEST(ResumeRecord, ADamagedRecordIsCopiedAsideBeforeItIsDropped) {
    engine::MemoryStore store;
    // Eighty characters end well before the closing brace, so the text is no longer JSON.
    const std::string cut = ResumeRecord::Text(Record(1, 15, 5), true, "none").substr(0, 80);
    ASSERT_TRUE(store.SetString("Resume", cut));
    const game::ResumeRead read = ResumeRecord::Read(store);
    EXPECT_FALSE(read.resume);
    EXPECT_EQ(read.stored.notice, game::StoredRecord::RefusedNotice("Resume"));
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(read.stored.notice.rfind("上次的进度", 0), 0u) << "named for the player, not by its key";
    ASSERT_FALSE(read.stored.copyKey.empty());
    EXPECT_EQ(read.stored.copyKey.rfind("Resume.damaged-", 0), 0u);
    EXPECT_EQ(store.GetString(read.stored.copyKey), cut);
    EXPECT_EQ(store.GetString("Resume"), cut);  // nothing is deleted
}

TEST(ResumeRecord, FingerprintsTellTextsApart) {
    EXPECT_EQ(ResumeRecord::Fingerprint(""), "cbf29ce484222325");  // FNV-1a's offset basis
    // One step of the hash: the basis is XORed with the byte 0x61 and multiplied by the 64-bit FNV
    // prime, then written as 16 lowercase hex digits.
    EXPECT_EQ(ResumeRecord::Fingerprint("a"), "af63dc4c8601ec8c");
    EXPECT_NE(ResumeRecord::Fingerprint("{\"x\":1}"), ResumeRecord::Fingerprint("{\"x\":2}"));
    engine::MemoryStore store;
    // With no autosave the answer is a word rather than the hash of an empty text, so an absent
    // autosave and an empty one stay distinct.
    EXPECT_EQ(ResumeRecord::AutoSaveFingerprint(store), "none");
    ASSERT_TRUE(store.SetString("AutoSave", "a"));
    EXPECT_EQ(ResumeRecord::AutoSaveFingerprint(store), ResumeRecord::Fingerprint("a"));
}
