/*
 * Picks the save folder from three environment values, taking the first usable one in a fixed
 * order. Resolve reads the environment and From decides, so the rule can be run on plain values.
 */
#include "engine/store/DataDirectory.h"

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// `folder` must not be empty, since back() needs a character; IsSet ensures that in From. "/data"
// and "/data/" both give "/data/heatwave".
std::string Join(std::string_view folder, std::string_view leaf) {
    std::string path(folder);
    if (path.back() != '/') path += '/';
    path += leaf;
    return path;
}

}  // namespace

std::string DataDirectory::From(const char* heatwaveDataDir, const char* xdgDataHome,
                                const char* home) {
    if (IsSet(heatwaveDataDir)) return heatwaveDataDir;
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/') return Join(xdgDataHome, "heatwave");
    if (IsSet(home)) return Join(home, ".local/share/heatwave");
    return "./heatwave-data";
}

std::string DataDirectory::Resolve() {
    return From(std::getenv("HEATWAVE_DATA_DIR"), std::getenv("XDG_DATA_HOME"),
                std::getenv("HOME"));
}

}  // namespace engine
