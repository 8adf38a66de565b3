// engine/store/DefaultStore.h — opening the store the game saves into.
//
// The game must start even when saving is impossible, so opening never fails: the
// worst case is a MemoryStore and a one-line warning for the player's feed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace engine {

struct OpenedStore {
    std::unique_ptr<Store> store;  // never null
    std::string warning;           // for the player; empty when all is well
    std::string detail;            // what went wrong, for developers; empty when all is well
};

// Shown when nothing persistent could be opened.
inline constexpr std::string_view kStoreUnavailableWarning =
    "存档空间无法打开，本次游戏进度将不会保存。";
// Shown when the save file was unreadable and has been moved aside for a fresh one.
inline constexpr std::string_view kStoreDamagedWarning =
    "存档文件已损坏，已原样另存一份，之后的进度将存入新的存档。";

// Desktop: heatwave.db in DataDirectory::Resolve(). Web: the browser's localStorage.
OpenedStore OpenDefaultStore();

#ifndef __EMSCRIPTEN__
inline constexpr std::string_view kStoreFileName = "heatwave.db";

// Desktop: heatwave.db in `directory`, created when missing. A file that is there but is
// not a readable database is renamed (with its journal files) to
// heatwave.db.damaged-YYYYMMDD-HHMMSS and a fresh one takes its place, so a broken file
// neither locks the player out of saving nor gets written over.
OpenedStore OpenStoreInDirectory(const std::string& directory);
#endif

}  // namespace engine
