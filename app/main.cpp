// app/main.cpp — the program: the window (desktop or web), the headless driver, and the
// tools that share the game's code (screenshots, sound export).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/scene/Scenes.h"

namespace {

struct Options {
    bool headless = false;
    std::uint32_t seed = 1;
    std::string device = "desktop";
    std::string script;
};

void Usage() {
    std::fputs(
        "usage: heatwave [--headless] [--seed N] [--device desktop|phone|phone-landscape|web|web-phone]\n"
        "                [--script FILE]\n",
        stderr);
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long n = std::strtoul(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0') return false;
            o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--device") {
            if (!value(o.device)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else {
            std::fprintf(stderr, "heatwave: unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

int RunHeadless(const Options& o) {
    engine::SceneDirector director(o.seed);
    game::RegisterScenes(director);
    director.Load(game::kFirstScene);
    engine::HeadlessDriver driver(director);
    game::ConnectDriver(driver);
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "heatwave: cannot read script %s\n", o.script.c_str());
            return 1;
        }
        return driver.Run(in, std::cout);
    }
    return driver.Run(std::cin, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        Usage();
        return 2;
    }
    return RunHeadless(options);
}
