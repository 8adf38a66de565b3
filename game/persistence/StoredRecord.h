// game/persistence/StoredRecord.h — reading a save record out of the store.
//
// The one path every reader takes (the loader at start-up, a slot's face, loading a
// slot): fetch the text, read it, and before anything of a damaged text is dropped copy
// it aside in the store (engine::DamagedRecords). The player is told in one sentence,
// returned in `notice`; nothing is posted here, because the loader runs before there is
// a screen to post on.
#pragma once

#include <string>
#include <string_view>

#include "game/persistence/SaveDataReader.h"

namespace engine {
class Store;
}

namespace game {

struct StoredRead {
    bool found = false;  // the store holds the key
    SaveReadResult read;
    std::string notice;   // for the player when the record was refused or patched
    std::string copyKey;  // where the damaged text was kept
};

class StoredRecord {
public:
    static constexpr const char* kRefusedNotice = "存档已损坏，无法读取；原样已另存一份。";
    static constexpr const char* kRepairedNotice = "存档有部分内容无法读取，已改用默认值；原样已另存一份。";
    static constexpr const char* kCopyFailedNotice = "存档已损坏，而且无法另存一份；请勿继续存档到该位置。";

    static StoredRead Read(engine::Store& store, std::string_view key);
    // After the scene's content checks found something more in a record that read well.
    static std::string KeepDamaged(engine::Store& store, std::string_view key, std::string* copyKey);
};

}  // namespace game
