// engine/store/DamagedRecords.h — keeping a stored text the game could not use.
//
// Before a reader refuses or patches a record, the text is copied, byte for byte, under
// a key of its own: the key, ".damaged-" and the time in UTC ("AutoSave.damaged-
// 20260623-141502"; "-2", "-3"... when that key is taken). Nothing is ever lost that way,
// even when the patched record is saved over the original later.
//
// Reading the same damaged text again (the next start-up, before anything was saved over
// it) makes no second copy: the key of the last copy is kept under key + ".damaged-last",
// and a text equal to that copy is already safe.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace engine {

struct CopyResult {
    bool ok = false;        // the text is now safe under `copyKey`
    bool existing = false;  // it already was: no new copy was written
    std::string copyKey;
    std::string error;      // why not, when not ok
};

class DamagedRecords {
public:
    static CopyResult CopyAside(Store& store, std::string_view key, std::string_view text,
                                std::time_t now = std::time(nullptr));
    // "20260623-141502" for the moment given, in UTC.
    static std::string Stamp(std::time_t now);
};

}  // namespace engine
