// fuzz_driver — the headless driver's command reader on arbitrary lines, against the
// real game scene. Whatever a script or the web page's hook sends, the driver answers
// one JSON object and the game goes on.
//
// The scene is built once; every input is split into lines and each is executed. Frame
// counts are the one thing left out: `frames 9999999` is a legal command that takes its
// time, so lines asking for more than a few hundred frames are skipped to keep each run
// short (the count's parsing is still exercised by the smaller ones).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/persistence/GameLoader.h"
#include "game/views/IntroContent.h"
#include "game/scene/Scenes.h"

namespace {

struct Game {
    engine::SceneDirector director{1};
    engine::HeadlessDriver driver{director};
    Game() {
        engine::Device::UseProfile("desktop");
        game::GameLoader::PlayWithoutSaves();
        game::RegisterScenes(director);
        director.Load(game::kFirstScene);
        game::ConnectDriver(driver);
        driver.Execute("frames 1");
        game::IntroContent::SkipIn(*director.current());
    }
};

bool TooLong(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    if (line.compare(start, 6, "frames") != 0 && line.compare(start, 7, "seconds") != 0) return false;
    const std::size_t number = line.find_first_of("0123456789", start);
    return number != std::string::npos && std::strtod(line.c_str() + number, nullptr) > 300.0;
}

Game* theGame = nullptr;  // lives for the whole run, like the program's own

}  // namespace

// Building the scene (and synthesising its sounds) is done before the first input, so
// that its cost never counts against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    theGame = new Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    while (begin <= input.size()) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(begin, end - begin);
        if (!TooLong(line)) theGame->driver.Execute(line);
        begin = end + 1;
    }
    return 0;
}
