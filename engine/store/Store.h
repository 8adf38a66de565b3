// engine/store/Store.h — the persistent string key-value store the game saves into.
//
// Values are whole texts: a write either replaces the old value completely or, when it
// fails, leaves it untouched, so a save interrupted by a crash or a full disk never
// leaves half a record behind. Everything stored is treated as outside input by its
// readers; the store itself only keeps bytes.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Store {
public:
    virtual ~Store() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored text, or `fallback` when the key is missing or cannot be read.
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    // False when the write failed; the previous value then stays as it was.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

protected:
    Store() = default;
    Store(const Store&) = default;
    Store& operator=(const Store&) = default;
};

}  // namespace engine
