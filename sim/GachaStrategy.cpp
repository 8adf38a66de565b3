#include "sim/GachaStrategy.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/DataFiles.h"
#include "game/sidegame/DrawCardManager.h"

namespace sim {

namespace {

using nlohmann::json;

const std::string kPage = "Phone/Screen/Pages/SideGamePage/";
const std::string kPageName = "SideGamePage";
const std::string kAppButton = "Phone/Screen/Apps/SideGameButton";
const std::string kQuit = "Phone/Screen/QuitButton";

// A panel slides in or out in 0.3 s and a page zooms about as long: four frames of a
// tenth of a second see either through.
constexpr int kSettleFrames = 4;
// A refused tap is tried again a frame later, then a little later each time...
constexpr int kMaxRetryFrames = 10;
// ... this many times for one errand before it is left for an hour...
constexpr int kErrandTries = 12;
constexpr int kCooldownMinutes = 60;
// ... and after this many refusals in a row the page is left alone for a few hours.
constexpr int kGiveUpTries = 60;
constexpr int kGiveUpMinutes = 3 * 60;
// The landlord's chat covers the phone while it plays by itself.
constexpr int kCoveredFrames = 10;
// Time on the phone ends this long before bed.
constexpr int kBedMargin = 30;

const json& Side(const SimView& v) {
    static const json empty = json::object();
    const auto it = v.state.find("sideGame");
    return it != v.state.end() && it->is_object() ? *it : empty;
}

std::string OpenPanel(const SimView& v) {
    const json& side = Side(v);
    const auto it = side.find("panels");
    if (it == side.end() || !it->is_array() || it->empty() || !(*it)[0].is_string()) return {};
    return (*it)[0].get<std::string>();
}

std::string OpenPage(const SimView& v) {
    const auto it = v.state.find("page");
    return it != v.state.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const SimView& v, const char* key, bool fallback) {
    const auto it = v.state.find(key);
    return it != v.state.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int Stones(const SimView& v) { return v.state.value("stones", 0); }
float Stamina(const SimView& v) { return v.state.value("stamina", 0.0f); }
int Layer(const SimView& v) { return v.state.value("layer", 1); }

bool CollectionComplete(const SimView& v) {
    const auto it = v.state.find("collection");
    if (it == v.state.end() || !it->is_array() || it->empty()) return true;  // nothing to collect
    return std::all_of(it->begin(), it->end(), [](const json& c) { return c.value("amount", 0) > 0; });
}

// Whether the quest with this id (or the tower, for an empty id) is still counting down.
bool Running(const SimView& v, const std::string& questId) {
    const json& side = Side(v);
    if (questId.empty()) {
        const auto t = side.find("tower");
        return t != side.end() && t->is_object() && t->value("running", false);
    }
    const auto q = side.find("quests");
    if (q == side.end() || !q->is_array()) return false;
    const std::string suffix = "/Quest_" + questId;
    for (const json& quest : *q) {
        const std::string path = quest.value("path", std::string());
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return quest.value("running", false);
        }
    }
    return false;
}

bool AnyQuestRunning(const SimView& v) {
    const json& side = Side(v);
    const auto q = side.find("quests");
    if (q == side.end() || !q->is_array()) return false;
    return std::any_of(q->begin(), q->end(), [](const json& quest) { return quest.value("running", false); });
}

// The body in trouble: the sensible player's needs come before any game.
bool Urgent(const SimView& v) { return v.water < 30.0f || v.energy < 30.0f || v.hotness > 32.0f; }

// Fit for an hour or two bent over the phone without the drift calling for a drink, a
// meal or a cool-down meanwhile.
bool FitToPlay(const SimView& v) { return v.water >= 50.0f && v.energy >= 45.0f && v.hotness <= 30.0f; }

SimMove WaitFrames(const SimView& v, int frames) {
    // SimGame waits in natural time, a tenth of a second a frame.
    const float perFrame = std::max(v.state.value("timeMulti", 15.0f) * 0.1f, 0.1f);
    return SimMove::Wait(std::max(1, static_cast<int>(std::ceil(static_cast<float>(frames) * perFrame))));
}

}  // namespace

GachaStrategy::GachaStrategy() {
    std::vector<std::string> problems;  // the game itself reports a bad file
    content_ = game::SideGameContent::Load(engine::DataFiles::Folder("content"), problems);
}

GachaStrategy::GachaStrategy(game::SideGameContent content) : content_(std::move(content)) {}

float GachaStrategy::Spare(const SimView& v, bool oneTimeOffer) {
    const bool rentDue = !Flag(v, "isPaidDebt", true);
    return v.money - kFoodReserve - (rentDue && !oneTimeOffer ? kRent : 0.0f);
}

GachaStrategy::Goal GachaStrategy::Wanted(const SimView& v, bool idle) const {
    Goal g;
    if (Urgent(v)) return g;
    const auto want = [&](Errand e, std::string panel, std::string control) {
        if (Cooling(e, v.now)) return false;
        g = {e, std::move(panel), std::move(control)};
        return true;
    };
    if (!Flag(v, "signedToday", true) && want(Errand::SignIn, "StonePanel", "StonePanel/SignInButton")) return g;
    if (CollectionComplete(v)) return g;
    // The two one-time offers are the bargains of the game: bought as soon as affordable.
    const std::string offers = "StonePanel/Offers/Content/";
    if (Flag(v, "firstCharge", false) && Spare(v, true) >= static_cast<float>(content_.firstCharge.money) &&
        want(Errand::TopUp, "StonePanel", offers + "FirstCharge")) {
        return g;
    }
    if (!Flag(v, "monthCard", true) && Spare(v, true) >= static_cast<float>(content_.monthCard.money) &&
        want(Errand::TopUp, "StonePanel", offers + "MonthCard")) {
        return g;
    }
    const int stones = Stones(v);
    // A ten-draw of ten plain cards (one in three) chills the body by 10 degrees and
    // costs it 10 water; below 16 degrees the cold tires the body, so a cool player
    // draws one at a time instead, which only ever gives energy.
    if (stones >= game::DrawCardManager::kTenPrice && v.water >= 35.0f && v.hotness >= 26.0f &&
        want(Errand::Draw, "DrawPanel", "DrawPanel/DrawTenButton")) {
        return g;
    }
    if (stones >= game::DrawCardManager::kOnePrice && want(Errand::Draw, "DrawPanel", "DrawPanel/DrawOneButton")) {
        return g;
    }
    if (stones < game::DrawCardManager::kOnePrice) {
        // Out of stones: the biggest top-up the spare money buys.
        const float spare = Spare(v, false);
        const std::pair<const game::StoneOffer*, const char*> repeatable[] = {
            {&content_.big, "BigCharge"}, {&content_.middle, "MiddleCharge"}, {&content_.little, "LittleCharge"}};
        for (const auto& [offer, name] : repeatable) {
            if (offer->money > 0 && spare >= static_cast<float>(offer->money)) {
                if (want(Errand::TopUp, "StonePanel", offers + name)) return g;
                break;
            }
        }
    }
    if (!idle || !FitToPlay(v)) return g;
    // Time it would spend waiting goes on the phone, ending before bed.
    const int window = v.bedtime - v.now - kBedMargin;
    const float stamina = Stamina(v);
    const game::QuestContent* best = nullptr;
    for (const game::QuestContent& q : content_.quests) {
        if (q.CostTime.TransToMinutes() > window || static_cast<float>(q.costStrength) > stamina) continue;
        if (Running(v, q.id)) continue;
        if (!best || q.stoneReceive > best->stoneReceive) best = &q;
    }
    if (best && want(Errand::Quest, "QuestPanel", "QuestPanel/Quest_" + best->id + "/GoButton")) return g;
    if (content_.towerTime.TransToMinutes() <= window && !Running(v, "") &&
        want(Errand::Tower, "QuestPanel", "QuestPanel/Tower/GoButton")) {
        return g;
    }
    return g;
}

bool GachaStrategy::Cooling(Errand e, int now) const {
    const auto it = cooldown_.find(e);
    return it != cooldown_.end() && it->second > now;
}

SimMove GachaStrategy::TapStep(const std::string& path, bool settle) {
    tapped_ = settle ? Tapped::Step : Tapped::Quick;
    tapRefused_ = false;
    return SimMove::Tap(path);
}

SimMove GachaStrategy::TapControl(const SimView& v, const Goal& goal) {
    tapped_ = Tapped::Control;
    tapRefused_ = false;
    tappedErrand_ = goal.errand;
    stonesBefore_ = Stones(v);
    moneyBefore_ = v.money;
    staminaBefore_ = Stamina(v);
    layerBefore_ = Layer(v);
    return SimMove::Tap(kPage + goal.control);
}

bool GachaStrategy::Effective(const SimView& v) const {
    switch (tappedErrand_) {
        case Errand::SignIn: return Flag(v, "signedToday", false);
        case Errand::TopUp: return v.money < moneyBefore_;
        case Errand::Draw: return Stones(v) < stonesBefore_ || Side(v).value("flashing", false) ||
                                  Side(v).value("result", false);
        case Errand::Quest: return AnyQuestRunning(v) || Stamina(v) < staminaBefore_ || Stones(v) > stonesBefore_;
        case Errand::Tower: return Running(v, "") || Layer(v) > layerBefore_;
        case Errand::None: break;
    }
    return true;
}

SimMove GachaStrategy::Reach(const SimView& v, const Goal& goal) {
    const std::string panel = OpenPanel(v);
    if (panel == goal.panel) return TapControl(v, goal);
    if (!panel.empty()) return TapStep(kPage + panel + "/BackButton");
    const std::string page = OpenPage(v);
    if (page == kPageName) {
        std::string tile = goal.panel;
        tile.replace(tile.size() - 5, 5, "Tile");  // StonePanel -> StoneTile
        return TapStep(kPage + tile);
    }
    if (!page.empty()) return TapStep(kQuit);  // another app is open
    return TapStep(kAppButton);
}

SimMove GachaStrategy::CloseStep(const SimView& v) {
    const std::string panel = OpenPanel(v);
    if (!panel.empty()) return TapStep(kPage + panel + "/BackButton");
    return TapStep(kQuit);
}

void GachaStrategy::Refused(const SimMove& move, const SimView& view) {
    if (move.kind == SimMove::Kind::Tap) {
        tapRefused_ = true;
        return;
    }
    body_.Refused(move, view);
}

SimMove GachaStrategy::Next(const SimView& v, std::mt19937& random) {
    const json& side = Side(v);
    const bool flashing = side.value("flashing", false), result = side.value("result", false);
    // A top-up asks before it pays; its yes is the errand's own tap.
    const auto topUp = side.find("topUp");
    const bool asking = topUp != side.end() && topUp->is_string();
    // What the last tap did.
    const bool covered = v.state.value("rentChat", false);
    const Tapped tapped = std::exchange(tapped_, Tapped::None);
    if (tapped != Tapped::None && tapRefused_) {
        if (covered) return WaitFrames(v, kCoveredFrames);
        // Most often a panel still sliding in; tried again shortly.
        if (++failures_ >= kGiveUpTries) {
            failures_ = 0;
            goal_ = {};
            pausedUntil_ = v.now + kGiveUpMinutes;
        } else if (failures_ % kErrandTries == 0 && goal_.errand != Errand::None) {
            cooldown_[goal_.errand] = v.now + kCooldownMinutes;
            goal_ = {};
        }
        if (pausedUntil_ <= v.now) return WaitFrames(v, std::min(failures_, kMaxRetryFrames));
    } else if (tapped != Tapped::None) {
        failures_ = 0;
        if (tapped == Tapped::Control && asking) {
            return WaitFrames(v, kSettleFrames);  // the question on its way in
        } else if (tapped == Tapped::Control) {
            goal_ = {};
            // A tap the game turned down (no stamina, the body too worn for a quest) is
            // not tried again for an hour.
            if (!Effective(v)) cooldown_[tappedErrand_] = v.now + kCooldownMinutes;
        } else if (tapped == Tapped::Step) {
            return WaitFrames(v, kSettleFrames);  // a page or panel on its way
        }
    }
    if (covered) return WaitFrames(v, kCoveredFrames);
    if (pausedUntil_ > v.now && !flashing && !result && !asking) return body_.Next(v, random);
    if (asking) {
        tapped_ = Tapped::Control;
        tapRefused_ = false;
        return SimMove::Tap(kPage + "StonePanel/TopUpPanel/ConfirmButton");
    }

    // A draw holds the clock until its result is put away: skip the flash, take the cards
    // (the first tap of a ten-draw only settles the sliding cards).
    if (flashing) return TapStep(kPage + "DrawPanel/Flash", false);
    if (result) return TapStep(kPage + "DrawPanel/Result/BackButton", false);

    if (goal_.errand == Errand::None || Urgent(v)) goal_ = Wanted(v, false);
    SimMove sensible;
    bool asked = false;
    if (goal_.errand == Errand::None) {
        sensible = body_.Next(v, random);
        asked = true;
        if (sensible.kind == SimMove::Kind::Wait) goal_ = Wanted(v, true);
    }
    if (goal_.errand != Errand::None) return Reach(v, goal_);
    // Nothing more on the phone: put it away before anything else.
    if (!OpenPanel(v).empty() || OpenPage(v) == kPageName) return CloseStep(v);
    return asked ? sensible : body_.Next(v, random);
}

}  // namespace sim
