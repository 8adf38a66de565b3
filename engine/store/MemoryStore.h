// engine/store/MemoryStore.h — a store that lives only as long as the process.
//
// Used by tests, and by the game when no persistent store can be opened: the game still
// runs and saves work within the session, they are just gone when it ends.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace engine {

class MemoryStore final : public Store {
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
