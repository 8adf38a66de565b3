/*
 * Reads a record and, when its status is not Ok, copies the raw text aside before choosing the
 * notice for the player. KeepDamaged runs the same copy step for a record that Read had already
 * passed.
 */
#include "game/persistence/StoredRecord.h"

#include "engine/store/DamagedRecords.h"
#include "engine/store/Store.h"

namespace game {

StoredRead StoredRecord::Read(engine::Store& store, std::string_view key) {
    StoredRead out;
    // A missing key is not damage: found stays false and the notice stays empty.
    if (!store.HasKey(key)) return out;
    out.found = true;
    const std::string text = store.GetString(key);
    out.read = SaveDataReader::Read(text);
    if (out.read.status == SaveReadStatus::Ok) return out;
    const engine::CopyResult copy = engine::DamagedRecords::CopyAside(store, key, text);
    out.copyKey = copy.copyKey;
    if (!copy.ok) {
        // Without a copy a patched record must not be played either: the next save
        // would write over the only text there is.
        out.read.status = SaveReadStatus::Refused;
        // Drops the patched data too, so a caller cannot play it by ignoring the status.
        out.read.data = SaveData{};
        out.notice = kCopyFailedNotice;
        return out;
    }
    out.notice = out.read.status == SaveReadStatus::Refused ? kRefusedNotice : kRepairedNotice;
    return out;
}

std::string StoredRecord::KeepDamaged(engine::Store& store, std::string_view key, std::string* copyKey) {
    if (!store.HasKey(key)) return kRepairedNotice;
    const engine::CopyResult copy = engine::DamagedRecords::CopyAside(store, key, store.GetString(key));
    if (copyKey) *copyKey = copy.copyKey;
    return copy.ok ? kRepairedNotice : kCopyFailedNotice;
}

}  // namespace game
