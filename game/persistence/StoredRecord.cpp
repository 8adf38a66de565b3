#include "game/persistence/StoredRecord.h"

#include "engine/store/DamagedRecords.h"
#include "engine/store/Store.h"

namespace game {

namespace {

constexpr std::string_view kAutoSaveKey = "AutoSave";

// Copies the text under `key` aside and fills the outcome's copy members.
void CopyAside(engine::Store& store, std::string_view key, std::string_view text, StoredRead& out) {
    const engine::CopyResult copy = engine::DamagedRecords::CopyAside(store, key, text);
    out.copyKey = copy.copyKey;
    out.copyFailed = !copy.ok;
}

}  // namespace

std::string StoredRecord::SlotName(std::string_view key) {
    if (key == kAutoSaveKey) return "自动存档";
    if (key == "Save1") return "存档一";
    if (key == "Save2") return "存档二";
    if (key == "Save3") return "存档三";
    // The moment kept when the player last left the game (ResumeRecord).
    if (key == "Resume") return "上次的进度";
    return std::string(key);
}

std::string StoredRecord::RefusedNotice(std::string_view key) {
    return SlotName(key) + "已损坏，无法读取；原样已另存一份。";
}

std::string StoredRecord::RepairedNotice(std::string_view key) {
    return SlotName(key) + "有部分内容无法读取，已改用默认值；原样已另存一份。";
}

std::string StoredRecord::CopyFailedNotice(std::string_view key) {
    // The automatic slot is not the player's to leave alone: the game holds its save back.
    if (key == kAutoSaveKey) return SlotName(key) + "已损坏，而且无法另存一份；在另存成功之前不会自动存档。";
    if (key == "Resume") return SlotName(key) + "已损坏，而且无法另存一份。";
    return SlotName(key) + "已损坏，而且无法另存一份；请勿继续存档到该位置。";
}

StoredRead StoredRecord::Read(engine::Store& store, std::string_view key) {
    StoredRead out;
    if (!store.HasKey(key)) return out;
    out.found = true;
    const std::string text = store.GetString(key);
    out.read = SaveDataReader::Read(text);
    if (out.read.status == SaveReadStatus::Ok) return out;
    CopyAside(store, key, text, out);
    if (out.copyFailed) {
        // Without a copy a patched record must not be played either: the next save
        // would write over the only text there is.
        out.read.status = SaveReadStatus::Refused;
        out.read.data = SaveData{};
        out.notice = CopyFailedNotice(key);
        return out;
    }
    out.notice = out.read.status == SaveReadStatus::Refused ? RefusedNotice(key) : RepairedNotice(key);
    return out;
}

StoredRead StoredRecord::KeepDamaged(engine::Store& store, std::string_view key) {
    StoredRead out;
    out.found = store.HasKey(key);
    out.read.status = SaveReadStatus::Repaired;
    if (!out.found) {
        // Nothing stored to lose (a record handed over from elsewhere).
        out.notice = RepairedNotice(key);
        return out;
    }
    CopyAside(store, key, store.GetString(key), out);
    out.notice = out.copyFailed ? CopyFailedNotice(key) : RepairedNotice(key);
    return out;
}

}  // namespace game
