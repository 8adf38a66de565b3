// app/main.cpp — the program: the window (desktop or web), the headless driver, and the
// tools that share the game's code (screenshots, sound export).
//
//   heatwave                         the game in a window (the headless driver on
//                                    standard input when the build has no window)
//   heatwave --headless              the headless driver (see docs/driver.md)
//   heatwave --screenshot FILE.png [--size WxH [--pixel-ratio R]] [--frames N]
//                                    renders offscreen and writes a PNG
//   heatwave --export-sounds DIR     writes every synthesised clip as a WAV file
//   --stats                          prints frames per second and draw calls
// Common: --seed N, --device desktop|phone|phone-landscape|web|web-phone, --script FILE
// (driver commands; with --screenshot they run before the picture is taken).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/SoundExport.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/DataFiles.h"
#include "engine/core/Device.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/scene/ContentCheck.h"
#include "game/scene/ContentErrorScene.h"
#include "game/scene/Scenes.h"

#if defined(HEATWAVE_HAS_WINDOW) && !defined(__EMSCRIPTEN__)
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/platform/desktop/DesktopHost.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/web/WebHost.h"
#endif

namespace {

// The report of the content check when the content breaks its rules; empty when it keeps
// them. A program that shows the game shows this page instead, with nothing behind it.
std::string& ContentReport() {
    static std::string report;
    return report;
}

const char* FirstScene() { return ContentReport().empty() ? game::kFirstScene : game::ContentErrorScene::kName; }

void RegisterAll(engine::SceneDirector& director) {
    game::RegisterScenes(director);
    if (!ContentReport().empty()) game::ContentErrorScene::Register(director, ContentReport());
}

struct Options {
    bool headless = false;
    std::uint32_t seed = 1;
    std::string device;
    std::string script;
    std::string screenshot;
    int width = 1920;
    int height = 1080;
    bool sizeGiven = false;
    int pixelRatio = 1;
    int frames = 1;
    std::string exportSounds;
    bool stats = false;
    bool help = false;
    std::string safeArea;  // --safe-area T,R,B,L
};

constexpr const char* kUsage =
    "usage: heatwave [--headless] [--seed N] [--device desktop|phone|phone-landscape|web|web-phone]\n"
    "                [--script FILE] [--screenshot FILE.png [--size WxH [--pixel-ratio R]] [--frames N]]\n"
    "                [--export-sounds DIR] [--stats] [--safe-area T,R,B,L] [--help]\n";

// The short form after a mistake; --help asks for the whole story on standard output.
void Usage() { std::fputs(kUsage, stderr); }

void Help() {
    std::fputs(kUsage, stdout);
    std::fputs(
        "\n"
        "  (no option)            play in a window; without a display, the headless driver\n"
        "  --headless             the headless driver: commands on standard input or from\n"
        "                         --script, one JSON answer per line (docs/driver.md)\n"
        "  --seed N               the random seed (default 1)\n"
        "  --device NAME          pretend to be that device (a phone held upright, ...)\n"
        "  --script FILE          driver commands to run (before the picture, with --screenshot)\n"
        "  --screenshot FILE.png  draw offscreen and write a PNG; needs a display, or run under\n"
        "                         xvfb-run -a -s \"-screen 0 1920x1080x24\" heatwave --screenshot ...\n"
        "  --size WxH             the screenshot's size (default 1920x1080, or the device's)\n"
        "  --pixel-ratio R        the size is in a page's pixels, R device pixels each (a\n"
        "                         phone at 3: --size 390x844 --pixel-ratio 3 is 1170x2532)\n"
        "  --frames N             frames to run before the picture (default 1)\n"
        "  --export-sounds DIR    write every synthesised clip as a WAV file\n"
        "  --stats                print frames per second and draw calls\n"
        "  --safe-area T,R,B,L    the safe area of a notched phone: margins in screen pixels\n"
        "                         from the top, right, bottom and left edges\n"
        "  --help, -h             this text\n",
        stdout);
}

// long long: the web build's long has 32 bits, too few for a seed.
bool ParseNumber(const std::string& text, long long min, long long max, long long& out) {
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < min || n > max) return false;
    out = n;
    return true;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        std::string v;
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "heatwave: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, 0, 4294967295LL, n)) return false;
            o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--device") {
            if (!value(o.device)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), 16, 8192, w) ||
                !ParseNumber(v.substr(x + 1), 16, 8192, h)) {
                std::fprintf(stderr, "heatwave: --size wants WxH, like 1920x1080\n");
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--pixel-ratio") {
            // The size is in the page's own pixels and the screen has R device pixels to
            // each, as a high-density phone (390x844 at 3 is 1170x2532 pixels).
            if (!value(v) || !ParseNumber(v, 1, 4, n)) return false;
            o.pixelRatio = static_cast<int>(n);
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, 1, 1000000, n)) return false;
            o.frames = static_cast<int>(n);
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--export-sounds") {
            if (!value(o.exportSounds)) return false;
        } else if (a == "--safe-area") {
            if (!value(o.safeArea)) return false;
        } else {
            std::fprintf(stderr, "heatwave: unknown option %s\n", argv[i]);
            return false;
        }
    }
    o.width *= o.pixelRatio;
    o.height *= o.pixelRatio;
    return true;
}

#ifndef __EMSCRIPTEN__  // the web page is driven through its own hook, not by scripts
bool ReadScript(const std::string& path, std::string& out) {
    if (path.empty()) return true;
    const auto text = engine::DataFiles::ReadText(path);
    if (!text) {
        std::fprintf(stderr, "heatwave: cannot read script %s\n", path.c_str());
        return false;
    }
    out = *text;
    return true;
}

int RunHeadless(const Options& o) {
    engine::SceneDirector director(o.seed);
    game::RegisterScenes(director);
    director.Load(game::kFirstScene);
    engine::HeadlessDriver driver(director);
    game::ConnectDriver(driver);
    // The end of the commands is the player leaving: the game is kept to be continued.
    driver.onLeave = &game::Leave;
    if (!o.script.empty()) {
        std::string script;
        if (!ReadScript(o.script, script)) return 1;
        std::istringstream in(script);
        return driver.Run(in, std::cout);
    }
    return driver.Run(std::cin, std::cout);
}
#endif

int ExportSounds(const std::string& dir) {
    engine::SoundLibrary library;
    library.Load(engine::SoundLibrary::ShippedPath());
    const int written = engine::ExportSounds(library, dir);
    std::printf("wrote %d sounds to %s\n", written, dir.c_str());
    return written == static_cast<int>(library.clips().size()) ? 0 : 1;
}

#if defined(HEATWAVE_HAS_WINDOW) && !defined(__EMSCRIPTEN__)
int RunWindow(const Options& o) {
    engine::SceneDirector director(o.seed);
    RegisterAll(director);
    if (!o.screenshot.empty()) {
        std::string script;
        if (!ReadScript(o.script, script)) return 1;
        engine::ScreenshotOptions shot;
        shot.outputPath = o.screenshot;
        // A device profile brings its own screen unless a size is asked for.
        const auto& device = engine::Device::Current();
        shot.width = o.sizeGiven || o.device.empty() ? o.width : device.screenWidth;
        shot.height = o.sizeGiven || o.device.empty() ? o.height : device.screenHeight;
        shot.frames = o.frames;
        shot.firstScene = FirstScene();
        shot.beforeFrames = [&script](engine::SceneDirector& d) {
            engine::HeadlessDriver driver(d);
            game::ConnectDriver(driver);
            std::istringstream in(script);
            driver.Run(in, std::cout);
            return true;
        };
        engine::RenderStats stats;
        shot.stats = &stats;
        const int result = engine::RenderScreenshot(shot, director);
        if (!ContentReport().empty()) return 1;
        if (o.stats) {
            std::fprintf(stderr, "heatwave: last frame: %d draw calls, %lld vertices\n", stats.drawCalls,
                         static_cast<long long>(stats.vertices));
        }
        return result;
    }
    // Only the windowed game makes sound; screenshots and the driver stay silent.
    engine::OpenAlBackend::Install();
    engine::DesktopOptions desktop;
    desktop.firstScene = FirstScene();
    desktop.printStats = o.stats;
    desktop.onBack = [](engine::SceneDirector& d) { return d.current() && game::GoBack(*d.current()); };
    desktop.onLeave = &game::Leave;
    const int result = engine::RunDesktop(desktop, director);
    return ContentReport().empty() ? result : 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        Usage();
        return 2;
    }
    if (options.help) {
        Help();
        return 0;
    }
    engine::DataFiles::SetExecutablePath(argv[0]);
    if (!options.exportSounds.empty()) return ExportSounds(options.exportSounds);
    if (!options.device.empty() && !engine::Device::UseProfile(options.device)) {
        std::fprintf(stderr, "heatwave: unknown device %s\n", options.device.c_str());
        Usage();
        return 2;
    }
    // --safe-area T,R,B,L: the margins of a notched or rounded phone screen, in the screen's
    // pixels, so that the layout around them can be tried and pictured without the phone.
    if (!options.safeArea.empty()) {
        engine::DeviceFacts facts = engine::Device::Current();
        const int width = options.sizeGiven ? options.width : facts.screenWidth;
        const int height = options.sizeGiven ? options.height : facts.screenHeight;
        if (!engine::Device::ParseSafeArea(options.safeArea, facts.safeArea) ||
            !engine::Device::SafeAreaFits(facts.safeArea, width, height)) {
            std::fprintf(stderr, "heatwave: --safe-area wants top,right,bottom,left pixels inside the %dx%d screen\n",
                         width, height);
            return 2;
        }
        engine::Device::Set(facts);
    }
    // The content is checked whole before anything is built on it; a slip stops the game
    // here, on stderr and on screen, rather than play on with a card or a save quietly lost.
    {
        const std::string folder = engine::DataFiles::Folder("content");
        const std::vector<std::string> problems = game::ContentCheck::Folder(folder);
        if (!problems.empty()) {
            ContentReport() = game::ContentCheck::Report(problems, folder);
            std::fprintf(stderr, "heatwave: %s", ContentReport().c_str());
        }
    }
#ifdef __EMSCRIPTEN__
    if (!ContentReport().empty()) {
        // The page's own plain error page, where it has one; the canvas shows the report too.
        EM_ASM({ if (Module.showFatal) Module.showFatal(UTF8ToString($0)); }, ContentReport().c_str());
    }
    engine::WebGame web;
    web.seed = options.seed;
    web.registerScenes = &RegisterAll;
    web.firstScene = FirstScene();
    web.connectDriver = &game::ConnectDriver;
    web.onBack = [](engine::Scene& scene) { game::GoBack(scene); };
    web.onLeave = &game::Leave;
    return engine::WebHost::Run(std::move(web));
#else
    if (!ContentReport().empty() && (options.headless || options.screenshot.empty())) {
#if defined(HEATWAVE_HAS_WINDOW)
        const bool window = !options.headless && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
        if (window) return RunWindow(options);
#endif
        return 1;  // the driver has no screen: the report above is all it can say
    }
#if defined(HEATWAVE_HAS_WINDOW)
    // Without a display there is no window to open; the driver is the game then.
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!options.screenshot.empty() && !display) {
        // The picture is drawn with OpenGL, which needs a display even offscreen.
        std::fputs("heatwave: --screenshot needs a display to draw with, and neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set.\n"
                   "Run it under a virtual X server, for example:\n"
                   "  xvfb-run -a -s \"-screen 0 1920x1080x24\" heatwave --screenshot shot.png\n"
                   "(Debian's xvfb package has xvfb-run.)\n",
                   stderr);
        return 1;
    }
    if (!options.headless && (display || !options.screenshot.empty())) return RunWindow(options);
    if (!options.headless) std::fputs("heatwave: no display, so the headless driver reads standard input\n", stderr);
#else
    if (!options.screenshot.empty()) {
        std::fputs("heatwave: this build has no renderer, so it cannot take screenshots\n", stderr);
        return 1;
    }
#endif
    return RunHeadless(options);
#endif
}
