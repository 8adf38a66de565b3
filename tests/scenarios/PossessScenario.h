// tests/scenarios/PossessScenario.h — a player with a phone: shopping and ordering in
// the shop app, listing in the market app, and a steady worker who plays whole days
// through the driver (two kitchen shifts a day clear of the midday heat, deliveries when
// thirsty or hungry and before a shift, the heat waited out in the corner shop, bed on
// time).
// Every move is a tap on the real scene, as a player's finger would make it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/scenarios/WorldScenario.h"

namespace possess {

using nlohmann::json;
using world::At;
using world::Minutes;
using world::Now;

constexpr const char* kApps = "Phone/Screen/Apps/";
constexpr const char* kShop = "Phone/Screen/Pages/ShopPage/";
constexpr const char* kMarket = "Phone/Screen/Pages/MarketPage/";
constexpr const char* kQuit = "Phone/Screen/QuitButton";

// An item's entry in `state.items`, or null.
inline const json* FindItem(const json& state, int id) {
    for (const auto& item : state["items"]) {
        if (item["id"].get<int>() == id) return &item;
    }
    return nullptr;
}
inline int ItemState(const json& state, int id) {
    const json* item = FindItem(state, id);
    return item ? (*item)["type"].get<int>() : -1;
}

// What a run of the steady worker did, for the balance figures.
struct Diary {
    int rentDay = -1;        // the day the rent was paid
    int airConditionerDay = -1;
    int faints = 0;
    int shifts = 0;
    int orders = 0;
    std::vector<float> moneyAtDayStart;  // by day
};

class Player : public world::World {
public:
    explicit Player(std::uint32_t seed = 1, bool portrait = false) : World(seed, portrait) {}

    // A tap that the landlord's chat may hold up: the chat covers the phone while it plays
    // (the rent can fall due between two taps), so wait for it and tap again.
    std::string TapThrough(const std::string& path) {
        std::string error = Tap(path);
        if (error.find("RentChat") != std::string::npos) {
            WhileTimeStands();
            Run("frames 10");
            error = Tap(path);
        }
        return error;
    }

    // Lets a page finish opening or closing (0.3 s).
    void Settle() { Run("frames 24"); }

    std::string OpenApp(const std::string& button) {
        if (!State()["page"].is_null()) CloseApp();  // a page left open by an interruption
        const std::string error = TapThrough(std::string(kApps) + button);
        Settle();
        return error;
    }
    void CloseApp() {
        TapThrough(kQuit);
        Settle();
    }

    // Taps a control inside a page's scrolling list, turning the wheel over the list a
    // notch at a time until it comes into view: down first, then back up.
    std::string TapInList(const std::string& list, const std::string& path) {
        std::string error = TapThrough(path);
        for (int notch = 0; notch < 40 && error.find("outside its mask") != std::string::npos; ++notch) {
            const json r = Run("scroll " + list + " " + (notch < 20 ? "-1" : "1"));
            if (!r["ok"].get<bool>()) ADD_FAILURE() << r.dump();
            Run("frames 10");
            error = TapThrough(path);
        }
        return error;
    }

    // Confirms the shop panel if it opened; the state right after.
    json ConfirmShop() {
        Settle();
        EXPECT_EQ(TapThrough(std::string(kShop) + "SelectPanel/ConfirmButton"), "");
        json s = State();
        Settle();
        return s;
    }

    // Buys a durable item (its key, "Fan") in the shop and closes the app; the state
    // right after the confirm.
    json Buy(const std::string& key) {
        EXPECT_EQ(OpenApp("ShopButton"), "");
        EXPECT_EQ(TapThrough(std::string(kShop) + "GoodsTab"), "");
        EXPECT_EQ(TapInList(std::string(kShop) + "Goods", std::string(kShop) + "Goods/Content/Item_" + key), "") << key;
        const json s = ConfirmShop();
        CloseApp();
        return s;
    }

    // Orders a delivery (its key, "Lunchbox") and closes the app; the state right after.
    json Order(const std::string& key) {
        EXPECT_EQ(OpenApp("ShopButton"), "");
        EXPECT_EQ(TapThrough(std::string(kShop) + "FoodTab"), "");
        EXPECT_EQ(TapInList(std::string(kShop) + "Food", std::string(kShop) + "Food/Content/Food_" + key), "") << key;
        const json s = ConfirmShop();
        CloseApp();
        return s;
    }

    // Lists an owned item on the market with the tags given by index; the state right
    // after the list button.
    json List(const std::string& key, const std::vector<int>& tags) {
        EXPECT_EQ(OpenApp("MarketButton"), "");
        EXPECT_EQ(TapInList(std::string(kMarket) + "Cells", std::string(kMarket) + "Cells/Content/Cell_" + key), "")
            << key;
        Settle();
        for (const int t : tags) EXPECT_EQ(TapThrough(std::string(kMarket) + "SellPanel/Tags/Tag" + std::to_string(t)), "");
        EXPECT_EQ(TapThrough(std::string(kMarket) + "SellPanel/ListButton"), "");
        const json s = State();
        Settle();
        CloseApp();
        return s;
    }

    // Runs frames until the rent chat (or a page animation) is over and time runs again.
    json WhileTimeStands() {
        json s = State();
        for (int i = 0; i < 2000 && !s["naturalPass"].get<bool>() && s["ending"].is_null() && !Fainted(); ++i) {
            Run("frames 6");
            s = State();
        }
        return s;
    }

    bool Fainted() { return Visible("FaintScreen/ContinueButton"); }

    // Idles for up to `minutes` of natural time (less if something stops the clock).
    json Idle(int minutes) {
        json s = State();
        const int until = Now(s) + minutes;
        for (int i = 0; i < 1000 && Now(s) < until && s["naturalPass"].get<bool>() && !s["busy"].get<bool>(); ++i) {
            const int left = until - Now(s);
            Run(left > 6 ? "frames " + std::to_string((left - 3) * 2 / 3) + " 0.1" : "frames 4");
            s = State();
        }
        return s;
    }

    // ---- the steady worker ----

    // The worker keeps a regular day around the kitchen's two shifts (an eight-hour
    // cooldown): one from dawn that is over before the midday heat, one once the afternoon
    // eases that still ends in time to be home for bed. In between it waits in the cooled
    // corner shop rather than in the fryers' heat. These are game minutes of a day.
    static constexpr int kDay = 24 * 60;
    static constexpr int kShift = 4 * 60;
    static constexpr int kHeatFrom = 11 * 60;     // no shift runs into the midday heat...
    static constexpr int kHeatUntil = 16 * 60;    // ...before it eases
    static constexpr int kLeaveForHome = 20 * 60 + 40;  // in bed at home by about half past nine
    static constexpr int kWalkToWork = 50;        // from home or the shop, with the taps
    // Below this energy the worker eats, below this water it drinks. A shift takes 30
    // energy and 12 water and a hot kitchen as much again: in the hours before one
    // the worker tops the body up to kTopUp..., and it starts no shift below kShift...
    // or with a body warmer than kHot.
    static constexpr float kHungry = 50.0f;
    static constexpr float kThirsty = 45.0f;
    static constexpr float kTopUpEnergy = 75.0f;
    static constexpr float kTopUpWater = 65.0f;
    static constexpr float kShiftEnergy = 60.0f;
    static constexpr float kShiftWater = 50.0f;
    static constexpr float kHot = 29.0f;
    std::string lastMove;  // what the last decision was, for the figures
    int shiftReady = 0;    // when the kitchen's cooldown ends, as the card last showed it

    bool AtPlace(const json& s, const char* name) const { return s["point"]["name"] == name; }

    // A cup of the home's free hot water, when the kettle is free. True when drunk.
    bool HotWater(const json& s) {
        const json* cup = world::FindCard(s, "HomeHotWater");
        if (!cup || Minutes((*cup)["nextUseTime"]) > Now(s)) return false;
        lastMove = "hot water";
        if (Start("HomeHotWater")["busy"].get<bool>()) {
            Finish();
            return true;
        }
        Tap(CardPath("HomeHotWater") + "/CancelButton");
        return false;
    }

    // The first delivery of `orders` the body takes. True when one came.
    bool OrderFirst(const json& s, std::initializer_list<const char*> orders, Diary& diary) {
        for (const char* order : orders) {
            if (world::Money(s) < 25.0f) return false;
            lastMove = std::string("order ") + order;
            if (Order(order)["busy"].get<bool>()) {
                ++diary.orders;
                Finish();
                return true;
            }
        }
        return false;
    }

    // Home, a drink in the attic if the body needs one, and bed (refused while it is too
    // early to sleep, it waits).
    void Bed(const json& s, Diary& diary) {
        if (!AtPlace(s, "出租屋")) {
            lastMove = "home";
            GoTo("home");
            Arrive();
            return;
        }
        // A night in the attic dries the body out: drink up first; a body worn out by the
        // day's work eats before it lies down.
        if (world::Water(s) < 70.0f && (HotWater(s) || OrderFirst(s, {"IceTea"}, diary))) return;
        if (world::Energy(s) < 30.0f && OrderFirst(s, {"Lunchbox", "Noodles"}, diary)) return;
        lastMove = "sleep";
        if (!Start("HomeSleep")["busy"].get<bool>()) {
            Idle(10);
            return;
        }
        Finish();
    }

    // Keeps the body going for one decision: bed at a regular hour, drink and eat when
    // low (hot water at home, else by delivery), cool off when hot. True when it did
    // something.
    bool LookAfterBody(const json& s, Diary& diary) {
        const int now = Now(s);
        const int clock = now % kDay;
        const int bedtime = Minutes(s["nextForceSleepTime"]);
        if (clock >= kLeaveForHome || clock < 4 * 60 || now >= bedtime - 90) {
            Bed(s, diary);
            return true;
        }
        const float water = world::Water(s), energy = world::Energy(s);
        const float hot = s["statues"]["Hotness"].get<float>();
        // Thirst first, then hunger, then heat; a drink or a meal the body refuses makes
        // way for the next choice.
        if (water < kThirsty) {
            if (AtPlace(s, "出租屋") && HotWater(s)) return true;
            return OrderFirst(s, {"IceTea", "Cola"}, diary);
        }
        if (energy < kHungry) return OrderFirst(s, {"Lunchbox", "Noodles"}, diary);
        if (hot > kHot) {
            // Out in town the shop's air conditioning cools for nothing; the attic needs ice.
            if (AtPlace(s, "出租屋")) return OrderFirst(s, {"ShavedIce", "Watermelon"}, diary);
            if (AtPlace(s, "便利店")) return false;
            lastMove = "cool off";
            GoTo("store");
            Arrive();
            return true;
        }
        return false;
    }

    // The earliest minute from `ready` on at which a shift fits the day: over before the
    // midday heat, or started after it and over before the walk home.
    static int NextShiftStart(int ready) {
        const int day = ready / kDay * kDay, clock = ready % kDay;
        if (clock + kShift <= kHeatFrom) return ready;
        if (clock < kHeatUntil) return day + kHeatUntil;
        if (clock + kShift <= kLeaveForHome) return ready;
        return day + kDay + 4 * 60;  // the next morning
    }

    // Tops the body up for a shift that starts soon: a shift costs 30 energy and 12 water
    // and the kitchen's heat takes more. True when it did something.
    bool ReadyForShift(const json& s, Diary& diary) {
        if (world::Energy(s) < kTopUpEnergy && OrderFirst(s, {"Lunchbox"}, diary)) return true;
        if (world::Water(s) < kTopUpWater) {
            if (AtPlace(s, "出租屋") && HotWater(s)) return true;
            if (OrderFirst(s, {"IceTea", "Cola"}, diary)) return true;
        }
        return s["statues"]["Hotness"].get<float>() > kHot && OrderFirst(s, {"ShavedIce"}, diary);
    }

    // One decision of a player who lives by the kitchen's shifts; `work` false keeps the
    // player at home, looking after the body only.
    void Step(Diary& diary, bool work = true) {
        json s = State();
        if (Fainted()) {
            Run("frames 30");
            Run("frames 30");
            Tap("FaintScreen/ContinueButton");
            return;
        }
        if (!s["naturalPass"].get<bool>()) {
            WhileTimeStands();
            return;
        }
        if (s["busy"].get<bool>() || s["moving"].get<bool>()) {
            Finish();
            return;
        }
        const int now = Now(s);
        if (work) {
            if (const json* card = world::FindCard(s, "KitchenShift")) shiftReady = Minutes((*card)["nextUseTime"]);
        }
        const int next = NextShiftStart(std::max(now, shiftReady));
        // The day's two shifts are done: home for the free hot water and an early night,
        // which makes the next dawn shift.
        if (work && next / kDay > now / kDay && now % kDay >= kHeatUntil) {
            Bed(s, diary);
            return;
        }
        if (LookAfterBody(s, diary)) return;
        if (!work) {
            if (!AtPlace(s, "出租屋")) {
                GoTo("home");
                Arrive();
            } else {
                Idle(30);
            }
            return;
        }
        // Drinks and eats for the shift in the hours before it, wherever it is; a body fit
        // for the shift at the kitchen's door when it is due goes straight to work.
        const bool fit = world::Energy(s) >= kShiftEnergy && world::Water(s) >= kShiftWater &&
                         s["statues"]["Hotness"].get<float>() <= kHot;
        const bool due = next <= now && AtPlace(s, "快餐店");
        if (!(due && fit) && next - now <= kWalkToWork + 120 && ReadyForShift(s, diary)) return;
        // A long wait: sit it out in the shop's air conditioning.
        if (next - now > kWalkToWork + 10) {
            lastMove = "wait in the cool";
            if (!AtPlace(s, "便利店")) {
                GoTo("store");
                Arrive();
            } else {
                Idle(std::min(30, next - now - kWalkToWork));
            }
            return;
        }
        lastMove = "walk or wait";
        if (!AtPlace(s, "快餐店")) {
            GoTo("fastfood");
            Arrive();
            return;
        }
        if (next > now) {
            Idle(std::min(30, next - now));
            return;
        }
        if (!fit) {
            Idle(10);  // a delivery on its way, or no money for one
            return;
        }
        lastMove = "shift";
        const json started = Start("KitchenShift");
        if (started["busy"].get<bool>()) {
            ++diary.shifts;
            const json done = Finish();
            if (const json* after = world::FindCard(done, "KitchenShift")) shiftReady = Minutes((*after)["nextUseTime"]);
            return;
        }
        // Refused (too tired, too hot): fold the card again and wait a little.
        Tap(CardPath("KitchenShift") + "/CancelButton");
        Idle(20);
    }

    // Writes the commands run so far as a driver script, when HEATWAVE_SCRIPT_OUT names
    // a file: `heatwave --script` replays the game (to take screenshots of it).
    void WriteScript(const char* suffix) const {
        const char* out = std::getenv("HEATWAVE_SCRIPT_OUT");
        if (!out) return;
        std::ofstream file(std::string(out) + suffix);
        for (const std::string& c : commands) {
            file << c << "\n";
        }
    }

    // Plays the worker until `done` says so (checked between decisions) or the game ends.
    template <class Done>
    json Play(Diary& diary, Done done, bool work = true) {
        json s = State();
        for (int i = 0; i < 20000 && s["ending"].is_null() && !done(s); ++i) {
            const int day = Minutes(s["time"]) / (24 * 60);
            while (static_cast<int>(diary.moneyAtDayStart.size()) <= day) diary.moneyAtDayStart.push_back(world::Money(s));
            const bool paidBefore = s.value("isPaidDebt", false);
            Step(diary, work);
            s = State();
            if (s.value("faintNumber", 0) > diary.faints) {
                std::printf("faint at day %d %d:%02d after %s: %s\n", Now(s) / 1440, Now(s) / 60 % 24, Now(s) % 60,
                            lastMove.c_str(), s["statues"].dump().c_str());
            }
            diary.faints = s.value("faintNumber", 0);
            if (!paidBefore && s.value("isPaidDebt", false)) diary.rentDay = Minutes(s["time"]) / (24 * 60);
        }
        return s;
    }
};

}  // namespace possess
