// game/state/MoneyCause.h — what a payment or an income is put down to, and the one fact a
// change of the player's money is.
//
// The code that moves the money names its cause when it pays or earns; an action card's pay
// and cost name the card. The month in review reads every change from MoneyChange alone.
//
// The captions are the phone's own, so the review reads like the phone the player used (and
// needs no glyph the game's fonts do not already carry).
#pragma once

#include <string>

#include "game/state/Money.h"

namespace game {

enum class MoneyCause {
    kOther,
    kRent,
    kShop,
    kDelivery,
    kMarket,
    kSideGame,
    kTaxi,
    kCard,  // an action card's pay or cost: the change names the card
};

constexpr const char* Caption(MoneyCause cause) {
    switch (cause) {
        case MoneyCause::kRent: return "房租";
        case MoneyCause::kShop: return "商店";
        case MoneyCause::kDelivery: return "外卖";
        case MoneyCause::kMarket: return "二手";
        case MoneyCause::kSideGame: return "星愿";
        case MoneyCause::kTaxi: return "打车";
        case MoneyCause::kCard:
        case MoneyCause::kOther: break;
    }
    return "其他";
}

// One change of the player's money, raised by the purse's owner after the balance moved.
struct MoneyChange {
    Money amount;    // income positive, a cost negative
    MoneyCause cause = MoneyCause::kOther;
    std::string card;  // the card's name when cause is kCard
    Money balance;   // the balance after the change

    // What the review calls it: the card's name, else the cause's caption.
    std::string What() const { return cause == MoneyCause::kCard && !card.empty() ? card : Caption(cause); }
};

}  // namespace game
