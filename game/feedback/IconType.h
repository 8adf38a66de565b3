// game/feedback/IconType.h — which icon a notification row shows.
//
// The value doubles as the position of the icon picture in MessageManager::iconSprites,
// so the order below is part of the scene data and must not be shuffled.
#pragma once

namespace game {

enum class IconType : int {
    shop = 0,     // shop purchases
    sHand = 1,    // second-hand market listings and sales
    weather = 2,  // forecasts and the weather on arrival
    food = 3,     // food deliveries
    map = 4,      // travel, taxi and place refusals
    game = 5,     // side games, stones and save slots
    money = 6,    // income, low balance, rent
    health = 7,   // body alarms, sleepiness, stopped activities
    unknown = 8,  // reserved; nothing posts it
};

inline constexpr int kIconTypeCount = 9;

}  // namespace game
