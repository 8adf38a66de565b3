// fuzz_content — every content reader on arbitrary text. Content files are outside
// input: whatever they hold, a reader must answer with problems and a usable fallback,
// never crash, hang or read out of bounds.
//
// The first byte picks the reader; the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/DataFiles.h"
#include "game/scene/GameContent.h"
#include "game/world/ActionsContent.h"
#include "game/world/MapContent.h"
#include "game/world/WeatherContent.h"

namespace {

// Cards name the map's places; they are read against the shipped city, as the game
// reads them.
const std::vector<std::string>& PlaceIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> problems, out;
        for (const game::MapPlace& p : game::MapContent::Load(engine::DataFiles::Folder("content"), problems).places) {
            out.push_back(p.id);
        }
        return out;
    }();
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> problems;
    switch (data[0] % 5) {
        case 0: game::GameContent::Parse(text, "game.json", problems); break;
        case 1: game::ActionsContent::Parse(text, "actions.json", problems, PlaceIds(), PlaceIds().front()); break;
        case 2: game::MapContent::Parse(text, "map.json", problems); break;
        case 3: game::WeatherContent::Parse(text, "weather.json", problems); break;
        default: {
            engine::SoundLibrary library;
            library.LoadText(text, "sounds.json");
            break;
        }
    }
    return 0;
}
