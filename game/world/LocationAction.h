// game/world/LocationAction.h — one thing the player can do at a place: a card in the
// action list under the city map.
//
// Collapsed, the card shows the action's name, duration, price and marks for its effect
// on body temperature, energy and water; tapped, it expands to its description with a
// confirm and a cancel button. Confirming runs the checks below in a fixed order and then
// starts a timed activity through the status manager: the clock passes the duration at
// pass speed while the change is spread over it, the card's own temperature offsets
// apply, the background drains as time passes and a cooldown starts. When the activity
// stops, for whatever reason, the done event tells the rest of the game what was
// actually applied.
//
// Confirm order: open → sleep hooks → cooldown → busy → fitness → money. Each refusal
// plays "CantTip" and posts exactly one map notification; the sleep hooks speak for
// themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/state/TimeSchedule.h"
#include "game/state/TimedRun.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class WeatherSystem;
struct ActionCardData;
struct ActionsContent;
class StatusManager;

// A callback without arguments (the start event).
using BasicDelegate = std::function<void()>;
// Set on sleeping actions by the sleep schedule: true when sleeping is allowed now.
using SleepCheck = std::function<bool()>;
// Set on actions that must not run into the compulsory bedtime: true when an action
// lasting ts may start now.
using ForceSleepCheck = std::function<bool(TimeSchedule ts)>;

class LocationAction : public engine::Component {
public:
    // Scene data, set by the scene builder.
    int index = 0;  // the number map points list their actions by
    std::string ActionName;
    std::string detail;
    engine::Color pluscolor{0.18f, 0.76f, 0.49f, 1.0f};
    engine::Color minuscolor{0.69f, 0.11f, 0.03f, 1.0f};
    // The card's texts. The colours of priceUI and timeUI are reused inside notices.
    engine::Label* priceUI = nullptr;
    engine::Label* detailUI = nullptr;
    engine::Label* nameUI = nullptr;
    engine::Label* timeUI = nullptr;
    engine::Label* hotUI = nullptr;
    engine::Label* energyUI = nullptr;
    engine::Label* waterUI = nullptr;
    engine::Node* property = nullptr;  // shown only while collapsed
    engine::Button* backbutton = nullptr;  // the card itself
    engine::Image* backImage = nullptr;    // drains while running; greyed while closed
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;

    bool IsOpen = true;    // kept by the opening hours, if the place has any
    bool IsActive = true;  // switched by owned items and the staff lounge
    TimeSchedule timeCoolDown;
    TimeSchedule timeCost;
    FourStatuses fourStatuses;  // a cost in Money is positive, income negative

    SleepCheck sleepCheck;
    ForceSleepCheck forceSleepCheck;

    // Raised when the action starts, and when its activity stops with the part that was
    // really applied. Only the card raises them; others subscribe.
    engine::Event<> OnActionStartEvent;
    engine::Event<FourStatuses> OnActionDoneEvent;

    // Taken from the manager the card registers with; a builder may also set it.
    StatusManager* statusManager = nullptr;
    float plusMaxHotness = 0.0f;
    float plusBasicHotness = 0.0f;
    // A card that runs in a cooled room (the staff lounge) at a place that is not one:
    // while it runs, today's weather is shut out. Null leaves the place's air alone.
    WeatherSystem* weatherShutOut = nullptr;

    // What a card is made of: its texts, the marks of its change, the icon shown while
    // collapsed, the card's own button and its draining back, and the two answers.
    struct Card {
        engine::Label* name = nullptr;
        engine::Label* time = nullptr;
        engine::Label* price = nullptr;
        engine::Label* detail = nullptr;
        engine::Label* hot = nullptr;
        engine::Label* energy = nullptr;
        engine::Label* water = nullptr;
        engine::Node* property = nullptr;
        engine::Button* button = nullptr;
        engine::Image* back = nullptr;
        engine::Button* yes = nullptr;
        engine::Button* no = nullptr;
    };

    // What the action is as the content sets it (its name and detail, its length, cooldown
    // and change, whether it starts available) and the content's mark colours.
    void Offer(const ActionCardData& data, const ActionsContent& looks);
    void Show(const Card& card);

    // Wires the card's buttons and registers with the manager on the parent node.
    void Awake() override;
    // Fills the card's texts.
    void Start() override;
    void OnDestroy() override;

    // Bound to backbutton, yesButton and noButton.
    void OnButtonClick();
    virtual void OnYesButtonClick();
    void OnNoButtonClick();

    void EnableExpand();
    void Collapse();
    bool Expanded() const { return IsExpand; }

    // The completion callback handed to the status manager.
    virtual void ActionCallBack(FourStatuses fs);
    // TimeChangeEvent and TemperatureBasicMaxEvent subscribers while the action runs.
    void CheckTimeLeft(ClockTime diffTime);
    void OnTemperature(float& basic, float& max);
    void ResetAction();

    void SetActionActive();
    void SetActionDisactive();
    void ShowThis();
    virtual void SetProperty();

    // "1时 30分", "2时", "45分".
    std::string TimeToString() const;
    // The price as the card shows it: "￥12", "+ ￥40" for income, "免费".
    virtual std::string GetPriceStr() const;
    // "￥" and |money|, with one decimal only when the fraction is worth showing.
    static std::string GetPriceStr(float money);
    // Marks of a per-action change: "+" per scale, "卌" per four of them; "-" and "亖"
    // for losses; "/" for none.
    void Setvalue(engine::Label* ui, float value, float scale) const;
    void SetHotValue(engine::Label* ui) const;
    void SetBackColor(engine::Color backColor);

    // The first minute the card may run again (the zero time before its first run).
    ClockTime NextUse() const { return coolDown_.Running() ? coolDown_.End() : ClockTime{}; }
    int MinutesLeft() const { return minutesLeft; }

    // A colour as notices write it: eight upper-case hex digits RRGGBBAA, each channel
    // × 255 and truncated.
    static std::string ColorDigits(const engine::Color& color);
    // The colour digits of a label's current colour (white when there is no label).
    static std::string ColorDigits(const engine::Label* label);

protected:
    // Posts a refusal with the map icon after "CantTip".
    static void Refuse(const std::string& text, float seconds);
    // The cooldown refusal text.
    std::string CoolDownText() const;
    // The confirm checks every kind of card shares, in their order: the cooldown, the busy
    // flag, the body; false after posting the refusal.
    bool PassesCooldownBusyAndBodyChecks() const;
    // Step 8 of confirming: the pass, the countdown and the temperature offsets.
    void StartActivity(bool IsInstantAddMoney);
    // Step 9: the card goes busy and the next start is pushed back.
    void StartCoolDown();
    // A confirm on a closed card: the place's own words for before opening or after
    // closing when it keeps hours, else the plain "not open".
    void RefuseClosed() const;

    TimedRun coolDown_;
    int minutesLeft = 0;

private:
    bool IsExpand = false;
};

}  // namespace game
