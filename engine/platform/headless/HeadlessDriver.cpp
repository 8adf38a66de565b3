#include "engine/platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/DriverWords.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {

using nlohmann::json;

// Commands may carry bytes that are not UTF-8; they are replaced, never thrown on.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Error(const std::string& message) { return Dump(json{{"ok", false}, {"error", message}}); }

// Frame counts and times are capped so a typo cannot hang the driver for hours.
constexpr long kMaxFrames = 10'000'000;
constexpr NumberRange kFrameCount{0, kMaxFrames, true};
constexpr NumberRange kFrameLength{0, 10, false};
constexpr NumberRange kSeconds{0, 166'666, false};
// A screen larger than any display is a typo; so is a margin wider than half of one.
constexpr NumberRange kScreenSide{1, 16'384, true};
constexpr NumberRange kMargin{0, 8'192, true};
// A wheel turns a few notches at a time; a thousand already runs any list to its end.
constexpr NumberRange kWheelNotches{-1'000, 1'000, false};

// Reads T,R,B,L: four margins, each a number as every other the driver takes.
std::string ReadSafeArea(std::string_view word, SafeAreaInsets& out) {
    if (std::count(word.begin(), word.end(), ',') != 3) {
        return "resize: T,R,B,L must be four margins with commas between, not " + DriverWords::Echo(word);
    }
    int values[4] = {};
    const char* const names[4] = {"T", "R", "B", "L"};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = std::min(word.find(',', at), word.size());
        double v = 0;
        std::string error = DriverWords::Number("resize", names[i], word.substr(at, comma - at), kMargin, v);
        if (!error.empty()) return error;
        values[i] = static_cast<int>(v);
        at = comma + 1;
    }
    out = {values[0], values[1], values[2], values[3]};
    return {};
}

}  // namespace

void HeadlessDriver::RunFrames(long count, float dt) {
    for (long i = 0; i < count; ++i) {
        director_.Tick(dt);
        if (afterFrame) afterFrame();
    }
}

std::string HeadlessDriver::Execute(std::string_view line) {
    const DriverWords words(line);
    if (words.empty()) return Error("empty command");
    const std::string_view cmd = words[0];
    Scene* scene = director_.current();
    if (!scene) return Error("no scene is loaded");

    if (cmd == "frames") {
        if (words.size() < 2 || words.size() > 3) return Error("usage: frames N [DT] with 0 <= N <= 10000000");
        double n = 0, dt = kDefaultFrame;
        std::string error = DriverWords::Number(cmd, "N", words[1], kFrameCount, n);
        if (error.empty() && words.size() == 3) error = DriverWords::Number(cmd, "DT", words[2], kFrameLength, dt);
        if (!error.empty()) return Error(error);
        const long count = static_cast<long>(n);
        RunFrames(count, static_cast<float>(dt));
        return Dump(json{{"ok", true}, {"frames", count}});
    }
    if (cmd == "seconds") {
        if (words.size() != 2) return Error("usage: seconds S with 0 <= S <= 166666");
        double s = 0;
        if (std::string error = DriverWords::Number(cmd, "S", words[1], kSeconds, s); !error.empty()) {
            return Error(error);
        }
        const long n = std::lround(s / kDefaultFrame);
        RunFrames(n, kDefaultFrame);
        return Dump(json{{"ok", true}, {"frames", n}});
    }
    if (cmd == "resize") {
        // The window resized or the phone turned: the new screen (and, given, its covered
        // margins) takes effect at once, before the next frame, as a host reports it.
        if (words.size() < 3 || words.size() > 4) return Error("usage: resize W H [T,R,B,L] with 1 <= W, H <= 16384");
        double w = 0, h = 0;
        std::string error = DriverWords::Number(cmd, "W", words[1], kScreenSide, w);
        if (error.empty()) error = DriverWords::Number(cmd, "H", words[2], kScreenSide, h);
        if (!error.empty()) return Error(error);
        const int width = static_cast<int>(w), height = static_cast<int>(h);
        SafeAreaInsets insets;
        if (words.size() == 4) {
            if (error = ReadSafeArea(words[3], insets); !error.empty()) return Error(error);
            if (!Device::SafeAreaFits(insets, width, height)) {
                return Error("resize: T,R,B,L must be margins in pixels that leave some of the screen");
            }
        }
        DeviceFacts facts = Device::Current();
        facts.screenWidth = width;
        facts.screenHeight = height;
        facts.safeArea = insets;
        Device::Set(facts);
        Camera::SetScreenSize(*scene, width, height);
        return Dump(json{{"ok", true}, {"width", width}, {"height", height}});
    }
    if (cmd == "tap" || cmd == "scroll") {
        const std::string name(cmd);
        if (words.size() < 2) return Error(name + ": a node path is needed");
        // A word too many is a mistake in the script, not something to ignore: "tap A B"
        // may have meant a path with a space, which no node has.
        if (cmd == "tap" && words.size() != 2) return Error("usage: tap PATH");
        if (cmd == "scroll" && words.size() != 3) return Error("usage: scroll PATH DY with -1000 <= DY <= 1000");
        double dy = 0;
        if (cmd == "scroll") {
            if (std::string error = DriverWords::Number(cmd, "DY", words[2], kWheelNotches, dy); !error.empty()) {
                return Error(error);
            }
        }
        std::string error;
        Node* node = DriverWords::FindTarget(*scene, cmd, words[1], error);
        if (!node) return Error(error);
        std::string reason;
        if (cmd == "tap") {
            if (!tap) return Error("tap: this build has no pointer input");
            reason = tap(*node);
        } else {
            if (!scroll) return Error("scroll: this build has no pointer input");
            reason = scroll(*node, static_cast<float>(dy));
        }
        if (!reason.empty()) return Error(name + " " + DriverWords::Echo(words[1]) + ": " + reason);
        // The tap is delivered in the next frame's input step, as a real one would be.
        RunFrames(1, kDefaultFrame);
        return Dump(json{{"ok", true}});
    }
    if (cmd == "tree") {
        if (words.size() > 2) return Error("usage: tree [PATH]");
        std::string missing;
        const Node* top = DriverWords::Find(*scene, words[1], &missing);
        if (!top) return Error("tree " + DriverWords::Echo(words[1]) + ": missing (" + missing + ")");
        std::function<json(const Node&)> describe = [&](const Node& n) {
            json j{{"name", n.name}, {"active", n.activeSelf()}};
            if (describeNode) describeNode(n, j);
            if (!j.contains("visible")) j["visible"] = n.activeInHierarchy();
            if (n.childCount() > 0) {
                json kids = json::array();
                for (const auto& c : n.children()) {
                    if (!c->pendingDestroy()) kids.push_back(describe(*c));
                }
                j["children"] = std::move(kids);
            }
            return j;
        };
        return Dump(json{{"ok", true}, {"tree", describe(*top)}});
    }
    if (cmd == "state") {
        if (words.size() != 1) return Error("usage: state");
        json s{{"ok", true},
               {"scene", scene->name()},
               {"frame", scene->frameCount()},
               {"elapsed", scene->time()}};
        if (extendState) extendState(*scene, s);
        return Dump(s);
    }
    return Error("unknown command: " + DriverWords::Echo(cmd));
}

int HeadlessDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        out << Execute(line) << '\n' << std::flush;
    }
    if (onLeave) onLeave(director_);
    return 0;
}

}  // namespace engine
