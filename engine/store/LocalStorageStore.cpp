#include "engine/store/LocalStorageStore.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <cstdint>

// The bridges to the page's localStorage; every one catches what the browser throws.
// clang-format off
EM_JS(int, heatwave_local_storage_probe, (), {
    try {
        var probe = "heatwave.__probe__";
        localStorage.setItem(probe, "1");
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, heatwave_local_storage_has, (const char* key), {
    try {
        return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Byte length of the value's UTF-8 form, or -1 when it is missing or unreadable.
EM_JS(int, heatwave_local_storage_length, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) {
        return -1;
    }
});

// Copies the value into `out` (room for `capacity` bytes and the closing zero); returns
// the bytes written, or -1 when it changed size or could not be read in the meantime.
EM_JS(int, heatwave_local_storage_copy, (const char* key, char* out, int capacity), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        if (value === null || lengthBytesUTF8(value) !== capacity) return -1;
        return stringToUTF8(value, out, capacity + 1);
    } catch (e) {
        return -1;
    }
});

EM_JS(int, heatwave_local_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no zero byte
// (the texts cross into JavaScript zero-terminated).
bool IsStorableUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c == 0) return false;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1Fu;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0Fu;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07u;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

bool MakeKey(std::string_view key, std::string& out) {
    if (!IsStorableUtf8(key)) return false;
    out.reserve(LocalStorageStore::kKeyPrefix.size() + key.size());
    out.assign(LocalStorageStore::kKeyPrefix);
    out.append(key);
    return true;
}

}  // namespace

std::unique_ptr<LocalStorageStore> LocalStorageStore::Open(std::string* error) {
    if (heatwave_local_storage_probe() == 0) {
        if (error) *error = "the browser's localStorage is unavailable or refuses writes";
        return nullptr;
    }
    if (error) error->clear();
    return std::make_unique<LocalStorageStore>(OpenKey{});
}

bool LocalStorageStore::HasKey(std::string_view key) const {
    std::string fullKey;
    return MakeKey(key, fullKey) && heatwave_local_storage_has(fullKey.c_str()) == 1;
}

std::string LocalStorageStore::GetString(std::string_view key, std::string_view fallback) const {
    std::string fullKey;
    if (!MakeKey(key, fullKey)) return std::string(fallback);
    const int length = heatwave_local_storage_length(fullKey.c_str());
    if (length < 0) return std::string(fallback);
    std::string value(static_cast<std::size_t>(length), '\0');
    // The string's own closing zero gives stringToUTF8 room for its terminator.
    const int written = heatwave_local_storage_copy(fullKey.c_str(), value.data(), length);
    if (written != length) return std::string(fallback);
    return value;
}

bool LocalStorageStore::SetString(std::string_view key, std::string_view value) {
    std::string fullKey;
    if (!MakeKey(key, fullKey) || !IsStorableUtf8(value)) return false;
    const std::string text(value);
    return heatwave_local_storage_set(fullKey.c_str(), text.c_str()) == 1;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
