/*
 * Keeps the texts in an ordered map that dies with the object; lookups take the string_view
 * directly, so a read builds no temporary key.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(fallback);
}

// Overwriting reuses the existing node, so the key text is copied just once, on first insertion.
bool MemoryStore::SetString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second.assign(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    return true;
}

}  // namespace engine
