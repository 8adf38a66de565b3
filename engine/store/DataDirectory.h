// engine/store/DataDirectory.h — where the desktop build keeps its saves.
//
// $HEATWAVE_DATA_DIR when set; else $XDG_DATA_HOME/heatwave (only an absolute
// XDG_DATA_HOME counts, as the XDG rules say); else ~/.local/share/heatwave; and with no
// HOME at all, ./heatwave-data beside wherever the game was started. Empty variables
// count as unset.
#pragma once

#include <string>

namespace engine {

class DataDirectory {
public:
    // The folder for this process, from its environment.
    static std::string Resolve();
    // The same rule over given values; null or empty means unset.
    static std::string From(const char* heatwaveDataDir, const char* xdgDataHome, const char* home);
};

}  // namespace engine
