// game/world/OpeningHours.h — a place's opening hours, optionally across
// midnight, and its closure on days of heavy rain.
//
// Sits on the node of a location action card. It keeps the card's IsOpen flag and its
// background colour up to date on every clock change and explains a tap on a closed card.
// Both ends of the opening hours are closed minutes: a place open 8:00–20:00 opens at
// 8:01 and is shut again at 20:00. Across midnight the ends belong to the open part.
//
// A refusal says which side of the hours the player is on. The closed span runs from
// the closing time round to the opening time; in its first half the place has shut for
// the day ("图书馆已闭馆。"), in its second half it is still to open ("图书馆还没开门。").
// So the library is "shut" at 21:00 and 1:00 but "not open yet" at 3:00 and 7:59.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/ClockTime.h"
#include "game/state/TimeSchedule.h"

namespace engine {
class Button;
}

namespace game {

class LocationAction;
struct PlaceHours;

class OpeningHours final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    TimeSchedule OpenTime;
    TimeSchedule CloseTime;
    bool IsOverDay = false;      // opens in the evening, closes the next morning
    std::string refuseMessage;     // the first part of the refusal before opening
    std::string refuseAfterClose;  // the same after closing; empty uses refuseMessage
    engine::Button* button = nullptr;  // the card's button
    // Closed for the day by heavy rain; the weather sets it for the places it lists.
    bool IsCloseByRain = false;

    static constexpr engine::Color kOpenColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kClosedColor{0.75f, 0.75f, 0.75f, 1.0f};

    // The place's hours as the content sets them (without hours, round the clock: across
    // midnight from 0:00 to 0:00 is never closed) and the card's button.
    void Keep(const PlaceHours& hours, engine::Button* card);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // When the scene starts: the rule for the current time, the colour, and the clock
    // subscription.
    void FirstCheck();
    // CheckNowTimeEvent subscriber.
    void OnShow(ClockTime nowTime);
    // Listener of the card's button: the refusal when closed.
    void OnButtonClick();

    // The opening rule at a time of day.
    bool IsOpenAt(const ClockTime& nowTime) const;
    // Whether a closed time of day lies in the second half of the closed span, where the
    // place is still to open (rather than shut for the day).
    bool IsBeforeOpening(const ClockTime& nowTime) const;
    // What a tap at that time is told: the rain text, or the side of the hours followed
    // by the opening time in the duration's colour.
    std::string RefuseText(const ClockTime& nowTime) const;

    LocationAction* Action() const { return laction; }

private:
    LocationAction* laction = nullptr;
};

}  // namespace game
