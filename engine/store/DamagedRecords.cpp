/*
 * Saves an unusable text under a new key in the same store. CopyAside first follows the pointer
 * key to the last copy and stops if that copy equals the text; otherwise it picks a free key,
 * writes the text, then updates the pointer.
 */
#include "engine/store/DamagedRecords.h"

namespace engine {

std::string DamagedRecords::Stamp(std::time_t now) {
    std::tm utc{};
#ifdef _WIN32
    // The Windows function takes the result first, the reverse of the POSIX one.
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc) == 0) return "0";
    return stamp;
}

CopyResult DamagedRecords::CopyAside(Store& store, std::string_view key, std::string_view text,
                                     std::time_t now) {
    CopyResult result;
    const std::string lastKey = std::string(key) + ".damaged-last";
    if (store.HasKey(lastKey)) {
        const std::string previous = store.GetString(lastKey);
        // A pointer to a missing or different copy does not count, and a new copy is made.
        if (!previous.empty() && store.HasKey(previous) && store.GetString(previous) == text) {
            result.ok = true;
            result.existing = true;
            result.copyKey = previous;
            return result;
        }
    }
    const std::string base = std::string(key) + ".damaged-" + Stamp(now);
    std::string copyKey = base;
    // Two different texts within one second share a stamp, so the second gets "-2".
    for (int n = 2; store.HasKey(copyKey); ++n) copyKey = base + "-" + std::to_string(n);
    if (!store.SetString(copyKey, text)) {
        result.error = "cannot write " + copyKey;
        return result;
    }
    // The pointer is only a guard against duplicates; failing to write it costs a second
    // copy next time, never the text.
    store.SetString(lastKey, copyKey);
    result.ok = true;
    result.copyKey = copyKey;
    return result;
}

}  // namespace engine
