/*
 * Gives the strategies their common ground: a readable view of the driver's state, a memory of
 * refused cards and a factory by name. SimView converts times to minutes since day 0, so
 * cooldowns, bedtime and refusals compare as plain integers. Refused records what RecentlyRefused
 * later looks up.
 */
#include "sim/Strategy.h"

#include <algorithm>

#include "sim/CarelessStrategy.h"
#include "sim/GachaStrategy.h"
#include "sim/IdleStrategy.h"
#include "sim/RandomTapsStrategy.h"
#include "sim/RepeatStrategy.h"
#include "sim/SensibleStrategy.h"

namespace sim {

namespace {

// Day 2, 7:30 becomes (2 * 24 + 7) * 60 + 30 = 3330. Anything but an object, null included, gives
// 0.
int Minutes(const nlohmann::json& t) {
    if (!t.is_object()) return 0;
    return (t.value("days", 0) * 24 + t.value("hours", 0)) * 60 + t.value("minutes", 0);
}

// Skips the six characters of the last "/Card_" and keeps the rest; a path without it gives an
// empty id.
std::string CardIdOf(const std::string& path) {
    const std::size_t at = path.rfind("/Card_");
    return at == std::string::npos ? std::string() : path.substr(at + 6);
}

}  // namespace

// Keeps references to both arguments, so they must outlive the view. Absent fields become zeros.
SimView::SimView(const nlohmann::json& s, const SimCity& c) : state(s), city(c) {
    now = s.contains("time") ? Minutes(s["time"]) : 0;
    day = now / (24 * 60);
    hour = (now / 60) % 24;
    if (s.contains("statues")) {
        const auto& st = s["statues"];
        money = st.value("Money", 0.0f);
        hotness = st.value("Hotness", 0.0f);
        energy = st.value("Energy", 0.0f);
        water = st.value("Water", 0.0f);
    }
    const int index = s.contains("point") ? s["point"].value("index", -1) : -1;
    // An index outside the city's list leaves the place empty.
    if (index >= 0 && index < static_cast<int>(city.places.size())) place = city.places[static_cast<std::size_t>(index)];
    bedtime = s.contains("nextForceSleepTime") ? Minutes(s["nextForceSleepTime"]) : now + 24 * 60;
}

// The first card with the id decides, even if a later one matches. A cooldown ending exactly now
// counts as over.
bool SimView::CanUse(const std::string& id) const {
    if (!state.contains("cards")) return false;
    for (const auto& c : state["cards"]) {
        if (CardIdOf(c.value("path", std::string())) != id) continue;
        const int next = c.contains("nextUseTime") ? Minutes(c["nextUseTime"]) : 0;
        return c.value("open", false) && !c.value("running", false) && next <= now;
    }
    return false;
}

std::vector<std::string> SimView::UsableHere() const {
    std::vector<std::string> ids;
    if (!state.contains("cards")) return ids;
    for (const auto& c : state["cards"]) {
        const std::string id = CardIdOf(c.value("path", std::string()));
        if (!id.empty() && CanUse(id)) ids.push_back(id);
    }
    return ids;
}

// A card refused at minute 600 is held back through 689 and free again at 690. Other kinds of move
// are not remembered.
void Strategy::Refused(const SimMove& move, const SimView& view) {
    if (move.kind != SimMove::Kind::Card) return;
    refused_.emplace_back(move.target, view.now + 90);
}

bool Strategy::RecentlyRefused(const std::string& id, int now) const {
    return std::any_of(refused_.begin(), refused_.end(),
                       [&](const auto& r) { return r.first == id && r.second > now; });
}

// The prefix "repeat:" has seven characters and needs an id after it; alone it gives null, as an
// unknown name does.
std::unique_ptr<Strategy> Strategy::Make(std::string_view name) {
    if (name == "idle") return std::make_unique<IdleStrategy>();
    if (name == "careless") return std::make_unique<CarelessStrategy>();
    if (name == "sensible") return std::make_unique<SensibleStrategy>();
    if (name == "random-taps") return std::make_unique<RandomTapsStrategy>();
    if (name == "gacha") return std::make_unique<GachaStrategy>();
    if (name.rfind("repeat:", 0) == 0 && name.size() > 7) return std::make_unique<RepeatStrategy>(std::string(name.substr(7)));
    return nullptr;
}

// The last entry shows the pattern for a card id rather than a fixed name.
const std::vector<std::string>& Strategy::Names() {
    static const std::vector<std::string> names{"idle", "careless", "sensible", "random-taps", "gacha", "repeat:<card id>"};
    return names;
}

}  // namespace sim
