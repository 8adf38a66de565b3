// game/state/MoneyCause.h — what a payment or an income is put down to in the month in
// review. The code that moves the money names its cause when it calls
// StatueManager::ChangeMoney or SetPlayerMoney; a change that names none is put down to
// the running action card or the taxi by MonthHistory, else to kOther.
//
// The texts are the phone's own captions, so the review reads like the phone the player
// used (and needs no glyph the game's fonts do not already carry).
#pragma once

namespace game::moneyCause {

inline constexpr const char* kRent = "房租";
inline constexpr const char* kShop = "商店";
inline constexpr const char* kDelivery = "外卖";
inline constexpr const char* kMarket = "二手";
inline constexpr const char* kSideGame = "星愿";
inline constexpr const char* kTaxi = "打车";
inline constexpr const char* kOther = "其他";

}  // namespace game::moneyCause
