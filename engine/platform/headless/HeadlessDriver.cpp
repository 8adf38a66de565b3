#include "engine/platform/headless/HeadlessDriver.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {

using nlohmann::json;

// Commands may carry bytes that are not UTF-8; they are replaced, never thrown on.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Error(const std::string& message) { return Dump(json{{"ok", false}, {"error", message}}); }

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Strict number parsing: the whole word must be a finite number.
bool ParseDouble(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseCount(const std::string& word, long& out) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || errno != 0 || end != word.c_str() + word.size() || v < 0) return false;
    out = v;
    return true;
}

// Frame counts and times are capped so a typo cannot hang the driver for hours.
constexpr long kMaxFrames = 10'000'000;
// A screen larger than any display is a typo.
constexpr long kMaxScreen = 16384;

}  // namespace

void HeadlessDriver::RunFrames(long count, float dt) {
    for (long i = 0; i < count; ++i) {
        director_.Tick(dt);
        if (afterFrame) afterFrame();
    }
}

std::string HeadlessDriver::Execute(std::string_view line) {
    const auto words = Words(line);
    if (words.empty()) return Error("empty command");
    const std::string& cmd = words[0];
    Scene* scene = director_.current();
    if (!scene) return Error("no scene is loaded");

    if (cmd == "frames") {
        long n = 0;
        if (words.size() < 2 || words.size() > 3 || !ParseCount(words[1], n) || n > kMaxFrames) {
            return Error("usage: frames N [DT] with 0 <= N <= 10000000");
        }
        double dt = kDefaultFrame;
        if (words.size() == 3 && (!ParseDouble(words[2], dt) || dt < 0.0 || dt > 10.0)) {
            return Error("frames: DT must be a number of seconds from 0 to 10");
        }
        RunFrames(n, static_cast<float>(dt));
        return Dump(json{{"ok", true}, {"frames", n}});
    }
    if (cmd == "seconds") {
        double s = 0;
        if (words.size() != 2 || !ParseDouble(words[1], s) || s < 0.0 ||
            s * 60.0 > static_cast<double>(kMaxFrames)) {
            return Error("usage: seconds S with 0 <= S <= 166666");
        }
        const long n = std::lround(s / kDefaultFrame);
        RunFrames(n, kDefaultFrame);
        return Dump(json{{"ok", true}, {"frames", n}});
    }
    if (cmd == "resize") {
        // The window resized or the phone turned: the new screen (and, given, its covered
        // margins) takes effect at once, before the next frame, as a host reports it.
        long w = 0, h = 0;
        if (words.size() < 3 || words.size() > 4 || !ParseCount(words[1], w) || !ParseCount(words[2], h) || w < 1 ||
            h < 1 || w > kMaxScreen || h > kMaxScreen) {
            return Error("usage: resize W H [T,R,B,L] with 1 <= W, H <= 16384");
        }
        const int width = static_cast<int>(w), height = static_cast<int>(h);
        SafeAreaInsets insets;
        if (words.size() == 4 && (!Device::ParseSafeArea(words[3], insets) || !Device::SafeAreaFits(insets, width, height))) {
            return Error("resize: T,R,B,L must be margins in pixels that leave some of the screen");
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
        if (words.size() < 2) return Error(cmd + ": a node path is needed");
        // A word too many is a mistake in the script, not something to ignore: "tap A B"
        // may have meant a path with a space, which no node has.
        if (cmd == "tap" && words.size() != 2) return Error("usage: tap PATH");
        if (cmd == "scroll" && words.size() != 3) return Error("usage: scroll PATH DY");
        Node* node = scene->Find(words[1]);
        if (!node || node == &scene->root()) return Error(cmd + " " + words[1] + ": missing");
        std::string reason;
        if (cmd == "tap") {
            if (!tap) return Error("tap: this build has no pointer input");
            reason = tap(*node);
        } else {
            double dy = 0;
            if (!ParseDouble(words[2], dy)) return Error("usage: scroll PATH DY");
            if (!scroll) return Error("scroll: this build has no pointer input");
            reason = scroll(*node, static_cast<float>(dy));
        }
        if (!reason.empty()) return Error(cmd + " " + words[1] + ": " + reason);
        // The tap is delivered in the next frame's input step, as a real one would be.
        RunFrames(1, kDefaultFrame);
        return Dump(json{{"ok", true}});
    }
    if (cmd == "tree") {
        if (words.size() > 2) return Error("usage: tree [PATH]");
        const Node* top = &scene->root();
        if (words.size() >= 2) {
            top = scene->Find(words[1]);
            if (!top) return Error("tree " + words[1] + ": missing");
        }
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
    return Error("unknown command: " + cmd);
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
