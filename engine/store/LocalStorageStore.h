// engine/store/LocalStorageStore.h — the web build's store: the browser's localStorage.
//
// Every key is kept under the prefix "heatwave." so the game shares the page's storage
// politely. localStorage throws in private browsing and when its quota is full; every
// such failure becomes a false write or a fallback read, never an abort. Texts cross
// into JavaScript as UTF-8; a value that is not valid UTF-8 (or holds a zero byte) is
// refused instead of being silently altered on the way.
//
// Only the web build compiles the source file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace engine {

class LocalStorageStore final : public Store {
public:
    static constexpr std::string_view kKeyPrefix = "heatwave.";

    // Null when the page has no usable localStorage (absent, blocked, or refusing
    // writes); `error` then says why.
    static std::unique_ptr<LocalStorageStore> Open(std::string* error);

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;

private:
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    explicit LocalStorageStore(OpenKey) {}
};

}  // namespace engine
