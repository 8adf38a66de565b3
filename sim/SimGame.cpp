#include "sim/SimGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "game/persistence/GameLoader.h"
#include "game/views/IntroContent.h"
#include "game/scene/Scenes.h"

namespace sim {

namespace {

using nlohmann::json;

constexpr const char* kPanel = "Play/TravelPanel/";

bool Busy(const json& s) { return s.value("busy", false) || s.value("moving", false); }

}  // namespace

SimGame::SimGame(std::uint32_t seed, Strategy& strategy, const SimCity& city, int maxDays)
    : strategy_(strategy), city_(city), maxDays_(maxDays), random_(seed), director_(seed) {
    result_.seed = seed;
    trace_ = std::getenv("HEATWAVE_SIM_TRACE") != nullptr;
    game::GameLoader::PlayWithoutSaves();  // every game from the start, none saved
    game::RegisterScenes(director_);
    director_.Load(game::kFirstScene);
    game::ConnectDriver(driver_);
    Run("frames 1");  // the loader hands over to the game scene
    if (director_.current()) game::IntroContent::SkipIn(*director_.current());
}

json SimGame::Run(const std::string& command) {
    // Anything but a look may change the game: the last state is then stale.
    if (command.rfind("tree", 0) != 0) fresh_ = false;
    return json::parse(driver_.Execute(command), nullptr, false);
}

json SimGame::State() {
    // Reading the whole state is the dearest command of all; a state no command has
    // changed since is read from the last look.
    if (fresh_) return last_;
    last_ = Run("state");
    fresh_ = true;
    Record(last_);
    return last_;
}

void SimGame::CheckEveryFrame() {
    soak_ = std::make_unique<SoakCheck>(director_);
    driver_.afterFrame = [this] {
        if (!result_.broken.empty()) return;
        result_.broken = soak_->AfterFrame();
    };
}

std::string SimGame::Tap(const std::string& path) {
    const json r = Run("tap " + path);
    return r.value("ok", false) ? std::string() : r.value("error", std::string("?"));
}

bool SimGame::Visible(const std::string& path) {
    const json r = Run("tree " + path);
    return r.value("ok", false) && r["tree"].value("visible", false);
}

void SimGame::Record(const json& s) {
    if (!s.contains("time")) return;
    const int day = s["time"].value("days", 0);
    result_.day = std::max(result_.day, day);
    while (static_cast<int>(result_.moneyByDay.size()) <= day) {
        result_.moneyByDay.push_back(s.contains("statues") ? s["statues"].value("Money", 0.0) : 0.0);
    }
    const int faints = s.value("faintNumber", 0);
    if (faints > 0 && result_.firstFaintDay < 0) result_.firstFaintDay = day;
    result_.faints = faints;
    if (s.contains("ending") && s["ending"].is_number()) result_.ending = s["ending"].get<int>();
    if (s.contains("isPaidDebt") && s["isPaidDebt"].is_boolean()) {
        result_.rentKnown = true;
        if (s["isPaidDebt"].get<bool>() && !result_.rentPaid) result_.rentPaidDay = day;
        result_.rentPaid = s["isPaidDebt"].get<bool>();
    }
    if (s.contains("history") && s["history"].is_array()) result_.history = s["history"];
    if (s.contains("collection") && s["collection"].is_array()) {
        result_.cardsTotal = static_cast<int>(s["collection"].size());
        result_.cards = static_cast<int>(std::count_if(s["collection"].begin(), s["collection"].end(),
                                                       [](const json& c) { return c.value("amount", 0) > 0; }));
    }
    // A top-up is the one payment that brings stones: money out and stones in since the
    // last look. (Not told by its sound: the soak is the only reader of the sounds.)
    const int stones = s.value("stones", -1);
    const game::Money money = game::Money::FromYuan(s.contains("statues") ? s["statues"].value("Money", 0.0) : 0.0);
    if (lastStones_ >= 0 && stones > lastStones_ && money < lastMoney_) {
        result_.topUpMoney = (game::Money::FromYuan(result_.topUpMoney) + lastMoney_ - money).ToYuan();
        ++result_.topUps;
    }
    lastStones_ = stones;
    lastMoney_ = money;
    if (s.contains("items") && s["items"].is_array()) {
        int owned = 0;
        for (const auto& item : s["items"]) {
            const int type = item.value("type", 0);
            if (type == 1 || type == 2) {
                ++owned;
                if (item.value("id", -1) == 7 && result_.acDay < 0) result_.acDay = day;
            }
        }
        result_.itemsOwned = owned;
    }
}

void SimGame::RunUntilFree() {
    json s = last_;
    for (int i = 0; i < 100000 && Busy(s) && !s["ending"].is_number(); ++i) {
        const float perFrame = s.value("timeMulti", 15.0f) * s.value("timePassingMulti", 5.0f) * 0.1f;
        const float left = s.value("passingMinutes", 0.0f);
        // Enough frames for the rest of the activity and one more: the natural time the
        // last frame runs on after it is a minute or two at most.
        const int frames = std::clamp(static_cast<int>(std::ceil(left / std::max(perFrame, 0.1f))) + 1, 1, 2000);
        Run("frames " + std::to_string(frames) + " 0.1");
        s = State();
    }
}

void SimGame::WaitMinutes(int minutes) {
    // Natural time in frames of 0.4 s (TimeMulti × 0.4 game minutes, 6 at the shipped
    // speed: no coarser than an activity's frames of 0.1 s at five times the speed), or
    // of 0.1 s for a short wait.
    const float dt = minutes >= 12 ? 0.4f : 0.1f;
    const float perFrame = std::max(last_.value("timeMulti", 15.0f) * dt, 0.1f);
    const int frames = std::max(1, static_cast<int>(static_cast<float>(minutes) / perFrame));
    Run("frames " + std::to_string(frames) + (minutes >= 12 ? " 0.4" : " 0.1"));
    State();
    RunUntilFree();
}

void SimGame::ShowPanel(bool map) {
    // The map is the panel's down state; the arrow flips between it and the cards.
    const json arrow = Run(std::string("tree ") + kPanel + "Map/ScrollButton/Arrow");
    if (!arrow.value("ok", false)) return;
    const bool onCards = arrow["tree"].value("sprite", std::string()) == "arrow_down";
    if (onCards == map) {
        Tap(std::string(kPanel) + "Map/ScrollButton");
        Run("frames 20");
    }
}

bool SimGame::GoTo(const std::string& place, bool taxi) {
    ShowPanel(true);
    if (taxi != last_.value("taxi", false)) Tap(std::string(kPanel) + (taxi ? "Map/TaxiToggle" : "Map/WalkToggle"));
    if (!TapThrough(std::string(kPanel) + "Scroll/Content/Map/Point_" + place).empty()) return false;
    State();
    const bool started = last_.value("moving", false);
    RunUntilFree();
    Run("frames 24");  // the arrival's fling settles
    State();
    return started;
}

bool SimGame::UseCard(const std::string& id) {
    const std::string card = std::string(kPanel) + "Scroll/Content/Cards/ActionList/Card_" + id;
    if (!Visible(card + "/ConfirmButton")) {
        ShowPanel(false);
        if (!TapThrough(card).empty()) return false;
    }
    if (!TapThrough(card + "/ConfirmButton").empty()) return false;
    State();
    if (!last_.value("busy", false)) {
        Tap(card + "/CancelButton");  // fold the card again
        return false;
    }
    RunUntilFree();
    return true;
}

void SimGame::WhileChatPlays() {
    for (int i = 0; i < 2000 && last_.value("rentChat", false); ++i) {
        Run("frames 6");
        State();
    }
}

std::string SimGame::TapThrough(const std::string& path) {
    // The landlord's chat covers the phone while it plays (the rent can fall due between
    // two taps): wait for it and tap again.
    std::string error = Tap(path);
    if (error.find("RentChat") != std::string::npos) {
        State();
        WhileChatPlays();
        Run("frames 10");
        error = Tap(path);
    }
    return error;
}

bool SimGame::Shop(const std::string& tab, const std::string& list, const std::string& entry) {
    constexpr const char* kShop = "Phone/Screen/Pages/ShopPage/";
    constexpr const char* kQuit = "Phone/Screen/QuitButton";
    if (!last_["page"].is_null()) {
        TapThrough(kQuit);
        Run("frames 24");
    }
    if (!TapThrough("Phone/Screen/Apps/ShopButton").empty()) return false;
    Run("frames 24");  // the page zooms out of its button
    TapThrough(std::string(kShop) + tab);
    const std::string path = std::string(kShop) + list + "/Content/" + entry;
    // The list scrolls: turn the wheel over it a notch at a time until the entry shows,
    // down first, then back up.
    std::string error = TapThrough(path);
    for (int notch = 0; notch < 40 && error.find("outside its mask") != std::string::npos; ++notch) {
        Run("scroll " + std::string(kShop) + list + " " + (notch < 20 ? "-1" : "1"));
        Run("frames 10");
        error = TapThrough(path);
    }
    bool bought = false;
    if (error.empty()) {
        Run("frames 24");  // the confirmation panel flies out of the entry
        const float before = last_.contains("statues") ? last_["statues"].value("Money", 0.0f) : 0.0f;
        TapThrough(std::string(kShop) + "SelectPanel/ConfirmButton");
        State();
        bought = last_.value("busy", false) || last_["statues"].value("Money", 0.0f) != before;
        Run("frames 24");
    }
    TapThrough(kQuit);
    Run("frames 24");
    State();
    RunUntilFree();
    return bought;
}

void SimGame::TapSomething() {
    if (tapTargets_.empty() || ++tapsSinceLook_ >= 25) {
        tapsSinceLook_ = 0;
        tapTargets_.clear();
        const json tree = Run("tree");
        std::function<void(const json&, const std::string&)> walk = [&](const json& n, const std::string& path) {
            if (!n.value("active", false) || !n.value("visible", true)) return;
            const std::string name = n.value("name", std::string());
            const std::string here = path.empty() ? name : path + "/" + name;
            const bool control = name.find("Button") != std::string::npos || name.find("Toggle") != std::string::npos ||
                                 name.rfind("Card_", 0) == 0 || name.rfind("Point_", 0) == 0;
            if (control) tapTargets_.push_back(here);
            if (n.contains("children")) {
                for (const auto& c : n["children"]) walk(c, here);
            }
        };
        if (tree.contains("tree") && tree["tree"].contains("children")) {
            for (const auto& top : tree["tree"]["children"]) walk(top, "");
        }
    }
    if (tapTargets_.empty()) return;
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, tapTargets_.size() - 1)(random_);
    const std::string error = Tap(tapTargets_[pick]);
    if (trace_) std::fprintf(stderr, "  tap %s%s\n", tapTargets_[pick].c_str(), error.empty() ? "" : ("  (" + error + ")").c_str());
    Run("frames " + std::to_string(std::uniform_int_distribution<int>(1, 30)(random_)));
}

bool SimGame::CarryOut(const SimMove& move, const SimView&) {
    switch (move.kind) {
        case SimMove::Kind::Wait: WaitMinutes(move.minutes); return true;
        case SimMove::Kind::Go: return GoTo(move.target, move.taxi);
        case SimMove::Kind::Order: return Shop("FoodTab", "Food", "Food_" + move.target);
        case SimMove::Kind::Buy: return Shop("GoodsTab", "Goods", "Item_" + move.target);
        case SimMove::Kind::Card: return UseCard(move.target);
        case SimMove::Kind::Tap: {
            // A named control the driver turns down (hidden, covered, not interactable
            // yet) is a refused move.
            const bool taken = move.target.empty() ? (TapSomething(), true) : Tap(move.target).empty();
            Run("frames 1");
            return taken;
        }
        case SimMove::Kind::Stop: return true;
    }
    return true;
}

GameResult SimGame::Play() {
    const auto start = std::chrono::steady_clock::now();
    State();
    for (int moves = 0; moves < 40000; ++moves) {
        if (last_.contains("ending") && last_["ending"].is_number()) break;
        if (!result_.broken.empty()) break;
        if (result_.day >= maxDays_) break;
        // A faint holds the clock until its button is pressed.
        if (!last_.value("naturalPass", true) && !Busy(last_) && Visible("FaintScreen/ContinueButton")) {
            Tap("FaintScreen/ContinueButton");
            Run("frames 30");
            State();
            continue;
        }
        RunUntilFree();
        const SimView view(last_, city_);
        const SimMove move = strategy_.Next(view, random_);
        if (move.kind == SimMove::Kind::Stop) break;
        const bool done = CarryOut(move, view);
        if (trace_) {
            static const char* kinds[] = {"wait", "go", "card", "tap", "stop", "order", "buy"};
            std::fprintf(stderr, "day %d %02d:%02d at %-12s money %7.1f hot %4.1f energy %5.1f water %5.1f  %s%s %s%s\n",
                         view.day, view.hour, view.now % 60, view.place.c_str(), view.money, view.hotness,
                         view.energy, view.water, kinds[static_cast<int>(move.kind)], move.taxi ? " by taxi" : "",
                         move.target.c_str(), done ? "" : "  (refused)");
        }
        if (!done) {
            State();
            strategy_.Refused(move, SimView(last_, city_));
            if (move.kind != SimMove::Kind::Tap) WaitMinutes(10);
        }
        State();
        result_.moves = moves + 1;
    }
    result_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result_;
}

}  // namespace sim
