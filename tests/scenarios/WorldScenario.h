// tests/scenarios/WorldScenario.h — a player's moves about the city for the world
// scenarios: trips by tapping the map, cards by their ids, idle waits to a time of day.
// Everything goes through the driver's taps and state, as a player's fingers would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>

#include "tests/scenarios/ScenarioDriver.h"

namespace world {

using nlohmann::json;

// Game minutes since day 0, 0:00, of a {days, hours, minutes} value.
inline int Minutes(const json& t) {
    return (t["days"].get<int>() * 24 + t["hours"].get<int>()) * 60 + t["minutes"].get<int>();
}
constexpr int At(int days, int hours, int minutes = 0) { return (days * 24 + hours) * 60 + minutes; }
inline int Now(const json& state) { return Minutes(state["time"]); }
inline float Money(const json& state) { return state["statues"]["Money"].get<float>(); }
inline float Energy(const json& state) { return state["statues"]["Energy"].get<float>(); }
inline float Water(const json& state) { return state["statues"]["Water"].get<float>(); }

// What a day of the month in review (`state.history[i]`) spent on, or earned from, a cause.
inline float SpentOn(const json& day, const std::string& what) {
    for (const auto& e : day["spentOn"]) {
        if (e["what"] == what) return e["amount"].get<float>();
    }
    return 0.0f;
}
inline float EarnedOn(const json& day, const std::string& what) {
    for (const auto& e : day["earnedOn"]) {
        if (e["what"] == what) return e["amount"].get<float>();
    }
    return 0.0f;
}
// The same for the day the state is on.
inline float SpentToday(const json& state, const std::string& what) { return SpentOn(state["history"].back(), what); }
inline float EarnedToday(const json& state, const std::string& what) { return EarnedOn(state["history"].back(), what); }

// A notification's text as the player reads it, without its colour runs.
inline std::string Plain(const std::string& text) {
    static const std::regex colour("</?color[^>]*>");
    return std::regex_replace(text, colour, "");
}

// The card with this id among the ones on show, or null.
inline const json* FindCard(const json& state, const std::string& id) {
    const std::string suffix = "/Card_" + id;
    for (const auto& c : state["cards"]) {
        const std::string path = c["path"].get<std::string>();
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return &c;
        }
    }
    return nullptr;
}

class World : public ScenarioDriver {
public:
    explicit World(std::uint32_t seed = 1, bool portrait = false, ScenarioStart start = {})
        : ScenarioDriver(seed, portrait ? "phone" : "desktop", std::move(start)),
          panel(portrait ? "Phone/Screen/Travel/TravelPanel/" : "Play/TravelPanel/") {}

    // Where the travel panel hangs: beside the phone, or inside its screen when upright.
    const std::string panel;

    // The tap's error, or empty when it went through.
    std::string Tap(const std::string& path) {
        const json r = Run("tap " + path);
        return r["ok"].get<bool>() ? std::string() : r["error"].get<std::string>();
    }

    std::string CardPath(const std::string& id) const { return panel + "Scroll/Content/Cards/ActionList/Card_" + id; }
    std::string PointPath(const std::string& place) const { return panel + "Scroll/Content/Map/Point_" + place; }

    bool Active(const std::string& path) {
        const json r = Run("tree " + path);
        return r["ok"].get<bool>() && r["tree"]["active"].get<bool>();
    }

    bool Visible(const std::string& path) {
        const json r = Run("tree " + path);
        return r["ok"].get<bool>() && r["tree"]["visible"].get<bool>();
    }

    // Flips the panel to the map when it shows the cards (its arrow then points down),
    // and lets the fling come to rest.
    void ShowMap() {
        const json arrow = Run("tree " + panel + "Map/ScrollButton/Arrow");
        if (arrow["ok"].get<bool>() && arrow["tree"]["sprite"] == "arrow_down") {
            EXPECT_EQ(Tap(panel + "Map/ScrollButton"), "");
        }
        Run("frames 20");
    }

    // Taps a control of the travel panel. On an upright phone the panel's view holds
    // less than the map or the card list: like a player, turn the wheel a notch at a
    // time until the control comes into sight — up first (the cards sit at the bottom
    // end, so earlier cards are above), then down (the map opens at its top).
    std::string TapInPanel(const std::string& path) {
        std::string error = Tap(path);
        for (int notch = 0; notch < 40 && error.find("outside its mask") != std::string::npos; ++notch) {
            Run("scroll " + panel + "Scroll " + (notch < 10 ? "1" : "-1"));
            error = Tap(path);
        }
        return error;
    }

    // Taps a place on the map; the state right after the tap.
    json TapPoint(const std::string& place) {
        EXPECT_EQ(TapInPanel(PointPath(place)), "") << place;
        return State();
    }

    json GoTo(const std::string& place) {
        ShowMap();
        return TapPoint(place);
    }

    // Runs the trip to its end; the state in the frame the player arrived. The panel's
    // fling to the cards is then left a second to settle.
    json Arrive() {
        json s = State();
        for (int i = 0; i < 10000 && (s["moving"].get<bool>() || s["busy"].get<bool>()); ++i) {
            Run("frames 1");
            s = State();
        }
        EXPECT_FALSE(s["moving"].get<bool>()) << "the trip never ended";
        Run("frames 60");
        return s;
    }

    // Expands the card (unless a refused confirm left it open) and confirms it; the state
    // right after.
    json Start(const std::string& id) {
        if (!Visible(CardPath(id) + "/ConfirmButton")) {
            EXPECT_EQ(TapInPanel(CardPath(id)), "") << id;
        }
        EXPECT_EQ(TapInPanel(CardPath(id) + "/ConfirmButton"), "") << id;
        return State();
    }

    // Runs the activity under way to its end; the state in the first frame it is over.
    json Finish() {
        json s = State();
        for (int i = 0; i < 100000 && s["busy"].get<bool>(); ++i) {
            // Half the frames the pass still needs, so that the last one is met exactly.
            const float perFrame = s["timeMulti"].get<float>() * s["timePassingMulti"].get<float>() / 60.0f;
            const int frames = static_cast<int>(s["passingMinutes"].get<float>() / perFrame / 2.0f);
            Run("frames " + std::to_string(std::max(1, frames)));
            s = State();
        }
        EXPECT_FALSE(s["busy"].get<bool>()) << "the activity never ended";
        return s;
    }

    // Lets natural time run, idle, until the clock reads `minute` (At(...)). Far from it
    // the frames are a tenth of a second (a game minute and a half); near it, 1/60 s.
    json WaitUntil(int minute) {
        json s = State();
        for (int i = 0; i < 100000 && Now(s) < minute; ++i) {
            if (!s["naturalPass"].get<bool>()) {
                ADD_FAILURE() << "the clock stopped before the wait ended";
                break;
            }
            const int left = minute - Now(s);
            if (s["busy"].get<bool>() || left <= 4) {
                Run("frames 1");
            } else {
                Run("frames " + std::to_string((left - 3) * 2 / 3) + " 0.1");
            }
            s = State();
        }
        return s;
    }

    bool Heard(const std::string& sound) const { return std::find(sounds.begin(), sounds.end(), sound) != sounds.end(); }

    // These two first gather what the last frames posted.
    int CountPlain(const std::string& text) {
        State();
        return static_cast<int>(
            std::count_if(messages.begin(), messages.end(), [&](const std::string& m) { return Plain(m) == text; }));
    }

    std::string LastPlain() {
        State();
        return messages.empty() ? std::string() : Plain(messages.back());
    }
};

// The way point a new game starts at (the player's home), for records that save the game there.
inline int HomeIndex() {
    World fresh;
    return fresh.State()["point"]["index"].get<int>();
}

}  // namespace world
