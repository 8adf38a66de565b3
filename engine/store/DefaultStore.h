// engine/store/DefaultStore.h — opening the store the game saves into.
//
// The game must start even when saving is impossible, so opening never fails: the
// worst case is an UnreachableStore (nothing read, every write refused, so no save is
// ever reported as kept) and a one-line warning for the player. A store file that is
// there but cannot be opened is left exactly as it was: not moved, not written, and
// nothing made beside it.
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
    // False when `store` stands in for one that could not be opened: the slots then say
    // their saves cannot be reached, rather than that there are none.
    bool reachable = true;
    // A store file is there that could not be opened: the player has played before, and
    // has saves the game cannot reach this time.
    bool savesLeftOnDisk = false;
};

// Shown when nothing persistent could be opened and no store file was there.
inline constexpr std::string_view kStoreUnavailableWarning =
    "存档空间无法打开，本次游戏进度将不会保存。";
// Shown when the store file is there but cannot be opened (a read-only disk, no access).
// Two short lines, so that each fits across a phone's banner.
inline constexpr std::string_view kStoreUnreachableWarning =
    "存档文件无法打开，这次读不到。\n旧存档不会改动，本次进度不会保存。";
// Shown when another program keeps the store file locked.
inline constexpr std::string_view kStoreBusyWarning =
    "存档文件正在别处打开，这次读不到。\n旧存档不会改动，本次进度不会保存。";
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
// neither locks the player out of saving nor gets written over. A database that is there
// but cannot be opened (locked by another program, read-only) is not damaged: it is left
// alone and the game plays without saves.
OpenedStore OpenStoreInDirectory(const std::string& directory);
#endif

}  // namespace engine
