// engine/store/MemoryStore.h — a store that lives only as long as the process.
//
// Used by tests and by the tools that play games of their own (GameLoader::PlayWithoutSaves).
// Not by the game when its store cannot be opened: saves that would be gone when the game
// ends must not be reported as kept (that is UnreachableStore's job).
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
