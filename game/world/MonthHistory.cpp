#include "game/world/MonthHistory.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "game/core/FaintManager.h"
#include "game/state/MoneyCause.h"
#include "game/core/StatueManager.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "game/world/PointNavigation.h"

namespace game {

namespace {

void AddTo(std::vector<std::pair<std::string, float>>& list, const std::string& what, float amount) {
    for (auto& [name, sum] : list) {
        if (name == what) {
            sum += amount;
            return;
        }
    }
    list.emplace_back(what, amount);
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

void MonthHistory::Awake() {
    if (!statueManager) return;
    statueManager->CheckNowTimeEvent.Add(this, &MonthHistory::OnClock);
    statueManager->MoneyChangeEvent.Add(this, &MonthHistory::OnMoney);
    lastFaints_ = faintManager ? faintManager->faintNumber : 0;
}

void MonthHistory::OnDestroy() {
    if (!statueManager) return;
    statueManager->CheckNowTimeEvent.Remove(this, &MonthHistory::OnClock);
    statueManager->MoneyChangeEvent.Remove(this, &MonthHistory::OnMoney);
}

DayHistory& MonthHistory::Today() {
    const int day = std::clamp(statueManager->NowTime().Days(), 0, kMaxDays - 1);
    if (days.empty() || days.back().day < day) {
        DayHistory d;
        d.day = day;
        d.money = statueManager->PlayerMoney();
        d.maxHotness = statueManager->PlayerHotness();
        days.push_back(d);
    }
    // A record restored with a later day than the clock (impossible, but stored records
    // are outside input) is written into its last entry rather than out of order.
    return days.back();
}

void MonthHistory::OnClock(ClockTime now) {
    DayHistory& d = Today();
    d.money = statueManager->PlayerMoney();
    d.maxHotness = std::max(d.maxHotness, statueManager->PlayerHotness());
    if (d.dawnEnergy < 0.0f && now.Hours() >= kDawnHour) {
        d.dawnEnergy = statueManager->PlayerEnergy();
        d.dawnWater = statueManager->PlayerWater();
    }
    const int faints = faintManager ? faintManager->faintNumber : 0;
    if (faints > lastFaints_) d.faints += faints - lastFaints_;
    lastFaints_ = faints;
}

void MonthHistory::CatchUp() {
    if (statueManager) OnClock(statueManager->NowTime());
}

std::string MonthHistory::Cause() {
    if (const char* named = statueManager->PaymentCause()) return named;
    if (actions) {
        for (const LocationAction* a : actions->Actions()) {
            if (a && a->MinutesLeft() > 0) {
                passCause_ = a->ActionName;
                return passCause_;
            }
        }
    }
    // A card counts its minutes down on the clock's step, so the pass's last share can
    // arrive just after the card has finished: it still belongs to that card.
    if (!passCause_.empty() && !statueManager->IsNotBusy()) return passCause_;
    passCause_.clear();
    if (navigation && navigation->Moving() && navigation->Taxi()) return moneyCause::kTaxi;
    return moneyCause::kOther;
}

void MonthHistory::OnMoney(float change) {
    DayHistory& d = Today();
    d.money = statueManager->PlayerMoney();
    const std::string cause = Cause();
    if (change > 0.0f) {
        d.earned += change;
        AddTo(d.earnedOn, cause, change);
    } else {
        d.spent -= change;
        AddTo(d.spentOn, cause, -change);
    }
}

void MonthHistory::Restore(std::vector<DayHistory> saved) {
    days = std::move(saved);
    // Faints of the loaded game are in its days already, not new ones.
    lastFaints_ = faintManager ? faintManager->faintNumber : 0;
}

nlohmann::json MonthHistory::ToJson(const std::vector<DayHistory>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const DayHistory& d : list) {
        nlohmann::json earned = nlohmann::json::array(), spent = nlohmann::json::array();
        for (const auto& [what, amount] : d.earnedOn) earned.push_back({{"what", what}, {"amount", amount}});
        for (const auto& [what, amount] : d.spentOn) spent.push_back({{"what", what}, {"amount", amount}});
        out.push_back({{"day", d.day},
                       {"money", d.money},
                       {"maxHotness", d.maxHotness},
                       {"dawnEnergy", d.dawnEnergy},
                       {"dawnWater", d.dawnWater},
                       {"faints", d.faints},
                       {"earned", d.earned},
                       {"spent", d.spent},
                       {"earnedOn", std::move(earned)},
                       {"spentOn", std::move(spent)}});
    }
    return out;
}

std::vector<DayHistory> MonthHistory::FromJson(const nlohmann::json& j) {
    std::vector<DayHistory> list;
    if (!j.is_array()) return list;
    const auto number = [](const nlohmann::json& o, const char* key, float fallback) {
        const auto it = o.find(key);
        if (it == o.end() || !it->is_number()) return fallback;
        const float v = it->get<float>();
        return Finite(v) ? v : fallback;
    };
    const auto causes = [](const nlohmann::json& o, const char* key) {
        std::vector<std::pair<std::string, float>> out;
        const auto it = o.find(key);
        if (it == o.end() || !it->is_array()) return out;
        for (const auto& e : *it) {
            if (!e.is_object() || !e.contains("what") || !e["what"].is_string() || !e.contains("amount") ||
                !e["amount"].is_number()) {
                continue;
            }
            const float amount = e["amount"].get<float>();
            if (Finite(amount) && amount >= 0.0f && out.size() < 32) out.emplace_back(e["what"].get<std::string>(), amount);
        }
        return out;
    };
    for (const auto& e : j) {
        if (!e.is_object() || !e.contains("day") || !e["day"].is_number_integer()) continue;
        DayHistory d;
        d.day = e["day"].get<int>();
        // Days in order, each once, inside the month's range.
        if (d.day < 0 || d.day >= kMaxDays || (!list.empty() && d.day <= list.back().day)) continue;
        d.money = number(e, "money", 0.0f);
        d.maxHotness = number(e, "maxHotness", 0.0f);
        d.dawnEnergy = number(e, "dawnEnergy", -1.0f);
        d.dawnWater = number(e, "dawnWater", -1.0f);
        d.faints = e.contains("faints") && e["faints"].is_number_integer() ? std::max(0, e["faints"].get<int>()) : 0;
        d.earned = std::max(0.0f, number(e, "earned", 0.0f));
        d.spent = std::max(0.0f, number(e, "spent", 0.0f));
        d.earnedOn = causes(e, "earnedOn");
        d.spentOn = causes(e, "spentOn");
        list.push_back(std::move(d));
    }
    return list;
}

}  // namespace game
