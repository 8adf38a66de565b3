/*
 * Writes and reads the record a player leaves behind, and decides whether it is still the newest
 * moment. Write stores the save's JSON with one added member, either a fingerprint of the current
 * automatic save or the ended mark. Read computes the fingerprint again and resumes only if the
 * two agree.
 */
#include "game/persistence/ResumeRecord.h"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/store/Store.h"
#include "game/persistence/SaveManager.h"

namespace game {

std::string ResumeRecord::Fingerprint(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen zero-padded digits plus the terminator.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::string ResumeRecord::AutoSaveFingerprint(const engine::Store& store) {
    if (!store.HasKey(SaveManager::kAutoSaveKey)) return kNoAutoSave;
    return Fingerprint(store.GetString(SaveManager::kAutoSaveKey));
}

std::string ResumeRecord::Text(SaveData record, bool resumable, std::string_view autoSaveFingerprint) {
    record.playerPrefsKey = kKey;
    // Always a whole, saved game: an unmarked record reads as damage. Whether to resume
    // is said by the one member of this key alone.
    record.IsSaved = true;
    // The record's own members first, in their order, then the one member of this key.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(record.ToJson(), nullptr, false);
    // With exceptions off, a failed parse gives a discarded value, not an object; an empty object
    // lets the member below still be added.
    if (!json.is_object()) json = nlohmann::ordered_json::object();
    json[kAfterMember] = resumable ? std::string(autoSaveFingerprint) : std::string(kEnded);
    // Invalid UTF-8 is replaced instead of making dump throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ResumeRecord::Write(engine::Store& store, SaveData record, bool resumable) {
    return store.SetString(kKey, Text(std::move(record), resumable, AutoSaveFingerprint(store)));
}

ResumeRead ResumeRecord::Read(engine::Store& store) {
    ResumeRead out;
    out.stored = StoredRecord::Read(store, kKey);
    if (!out.stored.found) {
        out.why = "no record";
        return out;
    }
    if (!out.stored.read.ok()) {
        out.why = "the record cannot be read";
        return out;
    }
    std::string after;
    engine::JsonReader reader = engine::JsonReader::Parse(store.GetString(kKey));
    reader.Read(kAfterMember, after);
    if (after == kEnded) {
        out.why = "the game it was written from had ended or not begun";
        return out;
    }
    // Left with no automatic save, the record holds "none"; if one is written later, its 16 digits
    // differ and the automatic save wins.
    if (after != AutoSaveFingerprint(store)) {
        out.why = "the automatic save was written after it";
        return out;
    }
    out.resume = true;
    return out;
}

}  // namespace game
