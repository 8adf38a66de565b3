/*
 * Flattens parsed content into nested JSON in which mostly the position, not a name, tells one
 * value from another. ReadAs picks the reader by file name, the type that reader returns picks the
 * Dump overload, and the J helpers write the small value types inside it. Nothing is kept between
 * calls. A member that its Dump does not list cannot make two readings differ, so a new content
 * member needs its entry here as well.
 */
#include "ContentDump.h"

#include "game/possessions/ItemsContent.h"
#include "game/scene/GameContent.h"
#include "game/sidegame/SideGameContent.h"
#include "game/views/IntroScript.h"
#include "game/world/ActionsContent.h"
#include "game/world/MapContent.h"
#include "game/world/WeatherContent.h"

namespace game::test {

namespace {

using nlohmann::json;

json J(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
json J(const engine::Vector2& v) { return {v.x, v.y}; }
json J(const TimeSchedule& t) { return {t.hours, t.minutes}; }
// Written as total minutes, so clocks that differ only in how they are split read as equal: day 1
// at 00:30 and day 0 at 24:30 are both 1470.
json J(const ClockTime& t) { return t.TransToMinutes(); }
json J(const FourStatuses& s) { return {s.Money, s.Hotness, s.Energy, s.Water}; }

json J(const PlaceHours& h) {
    // The times and flags are written even when hasHours is false, so a difference in them still
    // shows.
    return {h.hasHours, J(h.open), J(h.close), h.overDay, h.beforeOpen, h.afterClose, h.closeByRain};
}

json Dump(const MapContent& c) {
    // Started as arrays so that a list without entries dumps as [] and not as null.
    json places = json::array(), roads = json::array(), areas = json::array();
    for (const MapPlace& p : c.places) {
        places.push_back({p.id, p.name, p.sprite, J(p.position), p.PlusBasicHotness, p.PlusMaxHotness, p.Reachable,
                          p.AirConditioned});
    }
    for (const MapRoad& r : c.roads) {
        roads.push_back({static_cast<int>(r.road.type), r.road.startIndex, r.road.endIndex, r.road.minutes, r.name});
    }
    for (const MapArea& a : c.areas) {
        areas.push_back({static_cast<int>(a.kind), J(a.position), J(a.size), a.label, static_cast<int>(a.labelAlign)});
    }
    return {J(c.size), places, roads, areas, c.startIndex, c.taxiSpeed, c.walkplusBasicHotness, c.walkplusMaxHotness,
            J(c.walkColor), J(c.roadColor)};
}

json Dump(const ActionsContent& c) {
    json cards = json::array(), places = json::object();
    for (const ActionCardData& a : c.actions) {
        cards.push_back({a.id, a.place, a.name, a.detail, a.icon, J(a.duration), J(a.cooldown), J(a.change),
                         a.plusBasicHotness, a.plusMaxHotness, a.airConditioned, a.stall, a.minMoney, a.maxMoney,
                         a.sleep, a.guardBedtime, a.startSound, a.locked, a.ownHours, J(a.hours)});
    }
    // Keyed by place id, so the order in which c.places yields its entries has no effect on a
    // comparison. The cards above are a list, and there the order counts.
    for (const auto& [id, h] : c.places) places[id] = J(h);
    return {cards, places, c.loungeSleepAction, c.loungeWorkAction, c.MoneyThreshold, c.dateAction,
            J(c.firstBedtime), J(c.SleepCost), J(c.forcedSleep), J(c.pluscolor), J(c.minuscolor), J(c.timeColor),
            J(c.priceColor)};
}

json Dump(const ItemsContent& c) {
    json items = json::array(), foods = json::array(), levels = json::array();
    for (const DurableItemData& d : c.items) {
        items.push_back({d.id, d.key, d.name, d.sprite, d.detail, static_cast<int>(d.type), d.price, d.minutes, d.action,
                         d.market.resellable, d.market.lowPrice, d.market.highPrice, d.market.standardSellHours,
                         d.market.tags});
    }
    for (const FoodData& f : c.foods) foods.push_back({f.key, f.name, f.sprite, f.verb, f.minutes, J(f.change)});
    for (const HomeLevel& l : c.homeLevels) levels.push_back({l.itemId, l.max, l.basic, l.energy});
    return {items, foods, c.generalTags, J(c.toggleColor), J(c.pluscolor), J(c.minuscolor), c.homePlace,
            c.sleepAction, levels, J(c.rent.checkTime), c.rent.appearTime, c.rent.paid, c.rent.cantPay};
}

json Dump(const GameContent& c) {
    return {c.TimeMulti, c.TimePassingMulti, c.BasicHotness, J(c.start), J(c.statues), J(c.energyColor),
            J(c.HotColor), J(c.waterColor), J(c.lowColor), c.faceValues, c.faceSprites, J(c.dayStart), J(c.dayEnd),
            c.daySprite, c.nightSprite, c.faintAppearTime, c.faintPicture, c.faintText, c.endAppearTime,
            c.endSprites, c.endTexts};
}

json Dump(const std::vector<WeatherSprite>& list) {
    json out = json::array();
    // Because `out` is an array, the pair is appended as [name, [x, y]]. On a JSON object,
    // push_back would take the same two-entry list as a key and its value.
    for (const WeatherSprite& s : list) out.push_back({s.name, J(s.size)});
    return out;
}

json Dump(const WeatherContent& c) {
    return {J(c.pluscolor), J(c.minuscolor), c.values, c.strs, Dump(c.backGroundSprites), Dump(c.bigIConSprites),
            Dump(c.smallIConSprites)};
}

json Dump(const SideGameContent& c) {
    json quests = json::array(), cards = json::array(), offers = json::array();
    for (const QuestContent& q : c.quests) {
        quests.push_back({q.id, q.name, q.detail, J(q.CostTime), q.costStrength, q.stoneReceive});
    }
    for (const Character& k : c.cards) cards.push_back({k.id, k.icon, k.BackImage, static_cast<int>(k.type), k.name});
    // Five separate members become one list, where the position alone says which offer it is: 0 is
    // firstCharge, 4 is big. Reordering them changes the dump.
    for (const StoneOffer& o : {c.firstCharge, c.monthCard, c.little, c.middle, c.big}) {
        offers.push_back({o.money, o.stone});
    }
    return {c.startStone, J(c.SignInReSetTime), c.signIn, c.monthCardSignIn, offers, c.startStrength,
            c.MaxStrengthValue, c.IncreasePerHour, quests, J(c.towerTime), c.towerStone, c.EffectTime, c.leftToRight,
            c.rightToLeft, cards};
}

// Serves both intro.json and notes.json, since both parsers yield an IntroScript. The dump has the
// same seven entries for either file, whichever of them that file fills.
json Dump(const IntroScript& s) {
    json guide = json::array();
    for (const GuidePage& p : s.guide) guide.push_back({p.title, p.text, p.icon});
    return {s.contact, s.conversation, guide, s.appearTime, s.disappearTime, s.noteTitle, s.noteParagraphs};
}

}  // namespace

json ReadAs(const std::string& file, const std::string& text, const std::string& shippedMap) {
    // What the readers complain about is collected here and dropped. A result therefore does not
    // show that the text kept its rules; a caller who needs to know has to run the content check
    // as well.
    std::vector<std::string> problems;
    if (file == "game.json") return Dump(GameContent::Parse(text, file, problems));
    if (file == "map.json") return Dump(MapContent::Parse(text, file, problems));
    if (file == "items.json") return Dump(ItemsContent::Parse(text, file, problems));
    if (file == "weather.json") return Dump(WeatherContent::Parse(text, file, problems));
    if (file == "sidegame.json") return Dump(SideGameContent::Parse(text, file, problems));
    if (file == "intro.json") return Dump(IntroScript::ParseIntro(text, file, problems));
    if (file == "notes.json") return Dump(IntroScript::ParseNote(text, file, problems));
    if (file == "actions.json") {
        // The cards' reader takes the ids of the places, so the map is parsed first; the other
        // branches ignore shippedMap. It must yield at least one place, because front() on an
        // empty vector is undefined. The ids keep the map's order, and the first one is also
        // passed by itself.
        const MapContent city = MapContent::Parse(shippedMap, "map.json", problems);
        std::vector<std::string> ids;
        for (const MapPlace& p : city.places) ids.push_back(p.id);
        return Dump(ActionsContent::Parse(text, file, problems, ids, ids.front()));
    }
    // An unknown file name gives JSON null, so two readings under the same misspelt name would
    // compare as equal.
    return nullptr;
}

}  // namespace game::test
