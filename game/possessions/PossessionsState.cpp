/*
 * Fills a JSON object with a snapshot of the items, the rent and the home level, reading the
 * components found in the scene and changing none of them.
 */
#include "game/possessions/PossessionsState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/possessions/PlayerItemManager.h"
#include "game/possessions/HomeLevels.h"
#include "game/possessions/RentCollector.h"

namespace game {

void PossessionsState(engine::Scene& scene, nlohmann::json& s) {
    nlohmann::json items = nlohmann::json::array();
    // Without a registry the items array is still written, only empty.
    if (const PlayerItemManager* registry = scene.FindComponent<PlayerItemManager>()) {
        for (const Item& item : registry->items) {
            nlohmann::json entry = {
                {"id", item.id}, {"name", item.name}, {"type", static_cast<int>(registry->TypeOf(item.id))}};
            // ListingOf is null unless the item is selling, so price, saleTime and title are
            // absent from other entries.
            if (const Listing* listing = registry->ListingOf(item.id)) {
                const ClockTime& t = listing->saleTime;
                entry["price"] = listing->price;
                entry["saleTime"] = {{"days", t.Days()}, {"hours", t.Hours()}, {"minutes", t.Minutes()}};
                entry["title"] = listing->title;
            }
            items.push_back(std::move(entry));
        }
    }
    s["items"] = std::move(items);
    // A scene without this component leaves its keys out of s instead of writing defaults.
    if (const RentCollector* rent = scene.FindComponent<RentCollector>()) {
        s["isPaidDebt"] = rent->IsPaidDebt();
        s["rentChat"] = rent->Playing();
    }
    if (const HomeLevels* home = scene.FindComponent<HomeLevels>()) {
        s["homeLevel"] = home->Level();
    }
}

}  // namespace game
