/*
 * Runs one purchase question at a time as a small state machine. Ask copies the offer and opens
 * the panel; Pay, Cancel or Dismiss ends the question by clearing asked_.name, and Closing flies
 * the panel back. The empty name blocks a second answer, while asking_ stays set through the
 * flight and blocks a new question.
 */
#include "game/sidegame/TopUpConfirmation.h"

#include <utility>

#include "engine/ui/Label.h"
#include "game/feedback/Feedback.h"

namespace game {

void TopUpConfirmation::Start() {
    TradePanel::Start();
    asking_ = false;
}

std::string TopUpConfirmation::QuestionText(const TopUp& topUp) {
    return "要购买" + topUp.title + "吗？";
}

std::string TopUpConfirmation::PriceText(const TopUp& topUp) { return "￥" + std::to_string(topUp.offer.money); }

void TopUpConfirmation::Ask(const TopUp& topUp, const engine::RectTransform* from) {
    if (asking_ || !topUp.charge) return;
    asking_ = true;
    asked_ = topUp;
    from_ = from;
    if (question) question->text = QuestionText(topUp);
    if (price) price->text = PriceText(topUp);
    if (gives) gives->text = topUp.gives;
    Feedback::Play("EnterB");
    Run(FlyOpen(from_));
}

void TopUpConfirmation::Pay() {
    if (!asking_ || asked_.name.empty()) return;
    const auto charge = asked_.charge;
    // The name is cleared first so that the question is over however the top-up ends.
    asked_.name.clear();
    if (stones && charge) (stones->*charge)();
    Run(Closing());
}

void TopUpConfirmation::Cancel() {
    if (!asking_ || asked_.name.empty()) return;
    Feedback::Play("Quit");
    Dismiss();
}

void TopUpConfirmation::Dismiss() {
    if (!asking_ || asked_.name.empty()) return;
    asked_.name.clear();
    Run(Closing());
}

engine::Sequence TopUpConfirmation::Closing() {
    co_await FlyClose(from_);
    from_ = nullptr;
    // Cleared only after the awaited flight, so Ask cannot replace from_ or reopen the panel while
    // it is still closing.
    asking_ = false;
}

}  // namespace game
