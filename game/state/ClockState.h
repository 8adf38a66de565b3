// game/state/ClockState.h — the game time and the holds that stop it (a section of GameState).
//
// The time is the game clock's current minute; the carry is the real seconds of natural
// flow (or of a pass, already multiplied) not yet worth a whole game minute, kept so a
// clock that moves a quarter minute a frame still moves every fourth frame.
//
// The clock runs by itself only while the player's time switch is on (Settings) and
// nothing holds it. Each part of the game that must stop it for a while (a chat on the
// phone, a draw, an open page, a faint, the ending) takes its own hold and releases it
// when it is over. A hold is a flag per reason, not a count: taking it twice is one hold
// and releasing it twice, or without a take, does nothing, so no owner can release
// another's hold or leave the clock stopped by a double release. Holds are never saved:
// a stop of the moment is not the player's choice.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/state/ClockTime.h"

namespace game {

// Why the clock stands. Each reason has one owner in the scene.
enum class ClockHold {
    intro,         // the introduction's chat and guide
    draw,          // a card draw, until its result is closed
    rentChat,      // the landlord's chat
    settingsPage,  // the settings or the note page is open
    faint,         // the faint screen, until the player taps on
    ending,        // an ending: the clock never runs again in this game
};

inline constexpr std::size_t kClockHoldCount = 6;

// The reason's name as the headless driver lists it.
constexpr const char* ClockHoldName(ClockHold hold) {
    switch (hold) {
        case ClockHold::intro: return "intro";
        case ClockHold::draw: return "draw";
        case ClockHold::rentChat: return "rentChat";
        case ClockHold::settingsPage: return "settingsPage";
        case ClockHold::faint: return "faint";
        case ClockHold::ending: return "ending";
    }
    return "";
}

struct ClockState {
    ClockTime now;
    float carry = 0.0f;  // real seconds not yet turned into game minutes
    std::array<bool, kClockHoldCount> held{};

    void Take(ClockHold hold) { held[Index(hold)] = true; }
    void Release(ClockHold hold) { held[Index(hold)] = false; }
    bool IsHeld(ClockHold hold) const { return held[Index(hold)]; }
    bool AnyHeld() const {
        for (const bool h : held) {
            if (h) return true;
        }
        return false;
    }
    // The names of the holds in force, in the order of ClockHold.
    std::vector<std::string> HeldNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < kClockHoldCount; ++i) {
            if (held[i]) names.emplace_back(ClockHoldName(static_cast<ClockHold>(i)));
        }
        return names;
    }

private:
    static constexpr std::size_t Index(ClockHold hold) { return static_cast<std::size_t>(hold); }
};

}  // namespace game
