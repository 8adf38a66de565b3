// engine/platform/headless/HeadlessDriver.h — plays real scenes without a window.
//
// Reads one command per line and answers one JSON object per line:
//   frames N [DT]   run N frames of DT seconds (default 1/60)
//   seconds S       run frames of the default length for S seconds
//   tap PATH        tap the node at PATH as a player would
//   scroll PATH DY  turn the mouse wheel by DY over the node at PATH
//   resize W H [T,R,B,L]  the screen becomes W x H pixels (a window resized, a phone
//                   turned), with those covered margins or none
//   tree [PATH]     the node tree below PATH: names, active, visible, label texts
//   state           the scene name, frame count, elapsed time and the game's own fields
// Words, numbers and paths are read alike by every command (DriverWords.h). A bad
// command, a bad number, a word too many or a missing path gets
// {"ok":false,"error":"..."} and changes nothing; the driver never stops on bad input.
// Blank lines and lines starting with '#' are skipped.
// Tests, benchmarks, the simulator and the web build's debug hook share this code.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;
class Scene;
class SceneDirector;

class HeadlessDriver {
public:
    explicit HeadlessDriver(SceneDirector& director) : director_(director) {}

    // The game adds its own fields to `state` (clock, statuses, feed, sounds...).
    std::function<void(Scene&, nlohmann::json&)> extendState;
    // Taps a node like a player; returns an empty string on success or the reason.
    std::function<std::string(Node&)> tap;
    // Scrolls over a node; returns an empty string on success or the reason.
    std::function<std::string(Node&, float)> scroll;
    // Adds what a node shows (label text, image sprite, visibility) to its tree entry.
    std::function<void(const Node&, nlohmann::json&)> describeNode;
    // Runs after every frame the driver advances (the window build draws here).
    std::function<void()> afterFrame;
    // The player is leaving: Run calls it once its input has ended, before it returns
    // (the program's driver keeps the game here; a script run for a picture does not).
    std::function<void(SceneDirector&)> onLeave;

    static constexpr float kDefaultFrame = 1.0f / 60.0f;

    // Executes one command line and returns its JSON answer (without a newline).
    std::string Execute(std::string_view line);
    // Executes every line of `in`, writing one answer per line to `out`, then, at the end
    // of the input, calls onLeave. Returns 0.
    int Run(std::istream& in, std::ostream& out);

    void RunFrames(long count, float dt);

private:
    SceneDirector& director_;
};

}  // namespace engine
