/*
 * Keeps a day-by-day diary of the month: balance, highest hotness, energy and water at dawn,
 * faints, and what money came and went for. Clock and money events from the status manager both
 * write into the entry that Today finds or creates, so a day appears with its first event. Faints
 * are counted as the growth of a running total since lastFaints_. ToJson and FromJson carry the
 * list through a save, the latter testing each value, and Restore puts it back and resets the
 * faint total.
 */
#include "game/world/MonthHistory.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/core/FaintManager.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatusManager.h"

namespace game {

namespace {

// Merges by cause and caption together, since different cards share one cause. Two purchases of 12
// and 8 with the same cause and caption become one entry of 20. The amount is passed separately
// because OnMoney turns spending positive first.
void AddTo(std::vector<MoneyEntry>& list, const MoneyChange& change, Money amount) {
    const std::string what = change.What();
    for (MoneyEntry& e : list) {
        if (e.cause == change.cause && e.what == what) {
            e.amount += amount;
            return;
        }
    }
    list.push_back(MoneyEntry{change.cause, what, amount});
}

bool Finite(float v) { return std::isfinite(v); }

// A record keeps an entry's caption only; the caption is the cause's own, or a card's name.
MoneyCause CauseOf(const std::string& what) {
    // Whatever matches none of these captions counts as a card, so a new cause with its own
    // caption has to be added to this list or it comes back from a save as kCard.
    for (const MoneyCause c : {MoneyCause::kRent, MoneyCause::kShop, MoneyCause::kDelivery, MoneyCause::kMarket,
                               MoneyCause::kSideGame, MoneyCause::kTaxi, MoneyCause::kOther}) {
        if (what == Caption(c)) return c;
    }
    return MoneyCause::kCard;
}

}  // namespace

void MonthHistory::Awake() {
    if (!statusManager) return;
    statusManager->CheckNowTimeEvent.Add(this, &MonthHistory::OnClock);
    statusManager->MoneyChangeEvent.Add(this, &MonthHistory::OnMoney);
    // Takes the present total as the baseline, so faints from before this moment are not booked on
    // the first day.
    lastFaints_ = faintManager ? faintManager->FaintNumber() : 0;
}

void MonthHistory::OnDestroy() {
    if (!statusManager) return;
    statusManager->CheckNowTimeEvent.Remove(this, &MonthHistory::OnClock);
    statusManager->MoneyChangeEvent.Remove(this, &MonthHistory::OnMoney);
}

// Needs statusManager; callers make sure of it. The reference points into the list and holds until
// the list next grows or is replaced. If the last entry is day 3 and the clock says 4, a new entry
// is added. Past the last day of the range the clamp keeps writing into that final day.
DayHistory& MonthHistory::Today() {
    std::vector<DayHistory>& days = Days();
    const int day = std::clamp(statusManager->NowTime().Days(), 0, kMaxDays - 1);
    if (days.empty() || days.back().day < day) {
        DayHistory d;
        d.day = day;
        d.money = statusManager->Balance();
        // The starting value for the maximum that OnClock raises during the day.
        d.maxHotness = statusManager->PlayerHotness();
        days.push_back(d);
    }
    // A record restored with a later day than the clock (impossible, but stored records
    // are outside input) is written into its last entry rather than out of order.
    return days.back();
}

void MonthHistory::OnClock(ClockTime now) {
    DayHistory& d = Today();
    d.money = statusManager->Balance();
    d.maxHotness = std::max(d.maxHotness, statusManager->PlayerHotness());
    // A negative dawnEnergy means not taken yet. The first tick at or after kDawnHour fills both
    // values, and later ticks leave them alone as long as the energy taken was not negative.
    if (d.dawnEnergy < 0.0f && now.Hours() >= kDawnHour) {
        d.dawnEnergy = statusManager->PlayerEnergy();
        d.dawnWater = statusManager->PlayerWater();
    }
    const int faints = faintManager ? faintManager->FaintNumber() : 0;
    // With a last total of 2 and a present one of 3, the day gains one faint. A total that went
    // down adds nothing and just becomes the new baseline.
    if (faints > lastFaints_) d.faints += faints - lastFaints_;
    lastFaints_ = faints;
}

// Runs the same step as a clock tick. Calling it twice in a row is harmless, because the second
// call finds no growth in faints.
void MonthHistory::CatchUp() {
    if (statusManager) OnClock(statusManager->NowTime());
}

void MonthHistory::OnMoney(const MoneyChange& change) {
    DayHistory& d = Today();
    d.money = change.balance;
    if (change.amount > Money()) {
        d.earned += change.amount;
        AddTo(d.earnedOn, change, change.amount);
    } else {
        // The amount is negative here, so subtracting it makes spent grow: a change of -30 adds
        // 30, and the entry below is stored as 30 too.
        d.spent -= change.amount;
        AddTo(d.spentOn, change, -change.amount);
    }
}

// Call this once faintManager holds the loaded game's total; if that total rose afterwards, the
// next tick would book the difference as new faints.
void MonthHistory::Restore(std::vector<DayHistory> saved) {
    Days() = std::move(saved);
    // Faints of the loaded game are in its days already, not new ones.
    lastFaints_ = faintManager ? faintManager->FaintNumber() : 0;
}

// The keys must match those FromJson looks up. An entry's cause is not written, as CauseOf derives
// it from the caption.
nlohmann::json MonthHistory::ToJson(const std::vector<DayHistory>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const DayHistory& d : list) {
        nlohmann::json earned = nlohmann::json::array(), spent = nlohmann::json::array();
        // Money as yuan, exact to the fen (two decimals).
        for (const MoneyEntry& e : d.earnedOn) earned.push_back({{"what", e.what}, {"amount", e.amount.ToYuan()}});
        for (const MoneyEntry& e : d.spentOn) spent.push_back({{"what", e.what}, {"amount", e.amount.ToYuan()}});
        out.push_back({{"day", d.day},
                       {"money", d.money.ToYuan()},
                       {"maxHotness", d.maxHotness},
                       {"dawnEnergy", d.dawnEnergy},
                       {"dawnWater", d.dawnWater},
                       {"faints", d.faints},
                       {"earned", d.earned.ToYuan()},
                       {"spent", d.spent.ToYuan()},
                       {"earnedOn", std::move(earned)},
                       {"spentOn", std::move(spent)}});
    }
    return out;
}

std::vector<DayHistory> MonthHistory::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
    std::vector<DayHistory> list;
    // Captured by reference in note, so changing it in the loop makes later messages name the day
    // being read.
    std::string where = "history";
    const auto note = [&](const std::string& what) {
        if (problems) problems->push_back(where + ": " + what);
    };
    if (!j.is_array()) {
        note("not a list of days; the month is remembered from today");
        return list;
    }
    const auto number = [&](const nlohmann::json& o, const char* key, float fallback) {
        const auto it = o.find(key);
        // A missing value falls back silently; one that is present but unusable also gets a
        // message.
        if (it == o.end()) return fallback;
        const float v = it->is_number() ? it->get<float>() : fallback;
        if (!it->is_number() || !Finite(v)) {
            note(std::string(key) + " is not a number a body can have; left out");
            return fallback;
        }
        return v;
    };
    // Yuan, to the nearest fen: an older record's float sums (159.99993896484375) read exact.
    const auto money = [&](const nlohmann::json& o, const char* key, bool atLeastZero) {
        const auto it = o.find(key);
        if (it == o.end()) return Money();
        const double v = it->is_number() ? it->get<double>() : 0.0;
        // In yuan, like v, and compared before the conversion so that FromYuan is not given more
        // than kMaxFen. The balance may be below zero, while earned and spent may not.
        const double limit = static_cast<double>(Money::kMaxFen) / 100.0;
        if (!it->is_number() || !std::isfinite(v) || std::fabs(v) > limit || (atLeastZero && v < 0.0)) {
            note(std::string(key) + " is not an amount of money; taken as 0");
            return Money();
        }
        return Money::FromYuan(v);
    };
    const auto causes = [&](const nlohmann::json& o, const char* key) {
        std::vector<MoneyEntry> out;
        const auto it = o.find(key);
        if (it == o.end()) return out;
        if (!it->is_array()) {
            note(std::string(key) + " is not a list; left out");
            return out;
        }
        for (const auto& e : *it) {
            const bool whole = e.is_object() && e.contains("what") && e["what"].is_string() && e.contains("amount") &&
                               e["amount"].is_number();
            // A malformed entry gets -1 so that its amount is not read from a value that may not
            // be there. The test below also refuses entries once 32 have been kept.
            const double amount = whole ? e["amount"].get<double>() : -1.0;
            if (!whole || !std::isfinite(amount) || amount < 0.0 ||
                amount > static_cast<double>(Money::kMaxFen) / 100.0 || out.size() >= 32) {
                note(std::string(key) + " has an entry that is not a caption and an amount of at least 0; left out");
                continue;
            }
            std::string what = e["what"].get<std::string>();
            const MoneyCause cause = CauseOf(what);
            out.push_back(MoneyEntry{cause, std::move(what), Money::FromYuan(amount)});
        }
        return out;
    };
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        where = "history[" + std::to_string(i) + "]";
        const bool hasDay = e.is_object() && e.contains("day") && e["day"].is_number_integer();
        // Anything without a whole-number day becomes -1 and is refused by the range test. The
        // value stays 64 bits wide until it has passed, so a huge number is not cut down into a
        // valid day. Days 3, 5, 5, 4 keep 3 and the first 5, which preserves the rising order
        // Today relies on.
        const std::int64_t day = hasDay ? e["day"].get<std::int64_t>() : -1;
        // Days in order, each once, inside the month's range.
        if (day < 0 || day >= kMaxDays || (!list.empty() && day <= list.back().day)) {
            note("not a day of the month after the one before; the day is left out");
            continue;
        }
        DayHistory d;
        d.day = static_cast<int>(day);
        d.money = money(e, "money", false);
        d.maxHotness = number(e, "maxHotness", 0.0f);
        // The fallback of -1 leaves dawn marked as not taken, so OnClock can still fill it in if
        // this is the current day.
        d.dawnEnergy = number(e, "dawnEnergy", -1.0f);
        d.dawnWater = number(e, "dawnWater", -1.0f);
        if (const auto f = e.find("faints"); f != e.end()) {
            // The upper bound also makes sure the count fits the int it is read into.
            if (f->is_number_integer() && f->get<std::int64_t>() >= 0 && f->get<std::int64_t>() <= 1000000) {
                d.faints = f->get<int>();
            } else {
                note("faints is not a count; taken as 0");
            }
        }
        d.earned = money(e, "earned", true);
        d.spent = money(e, "spent", true);
        d.earnedOn = causes(e, "earnedOn");
        d.spentOn = causes(e, "spentOn");
        list.push_back(std::move(d));
    }
    return list;
}

}  // namespace game
