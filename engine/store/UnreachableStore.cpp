/*
 * Holds no data: lookups miss and writes report failure.
 */
#include "engine/store/UnreachableStore.h"

namespace engine {

bool UnreachableStore::HasKey(std::string_view) const { return false; }

std::string UnreachableStore::GetString(std::string_view, std::string_view fallback) const {
    // An owning copy, so the result outlives the caller's view.
    return std::string(fallback);
}

bool UnreachableStore::SetString(std::string_view, std::string_view) { return false; }

}  // namespace engine
