// engine/store/UnreachableStore.h — the store the game plays with when its saves cannot be
// reached.
//
// It stands in for a store that could not be opened (no folder, a read-only disk, a file
// another program keeps locked, no localStorage): nothing is read from it and every write
// fails, so a save is never reported as kept when it was not, and the saves that may be on
// disk are neither shown as missing nor written over.
#pragma once

#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace engine {

class UnreachableStore final : public Store {
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;
};

}  // namespace engine
