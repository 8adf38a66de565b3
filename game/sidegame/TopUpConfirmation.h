// game/sidegame/TopUpConfirmation.h — the question every top-up of the side game asks
// before it takes the player's money: "要购买一仓库宝石吗？", its price and what it gives, on
// a confirmation panel of the kit that flies out of the tapped offer and back into it.
//
// Money and stones move only on the yes, through the wallet's own top-up (so a purse that
// cannot pay is refused there, with its notice, and the panel closes). A no, or the stone
// panel closing under the question, changes nothing. One question at a time: from the
// opening until the close ends, another offer's tap and a second answer do nothing.
#pragma once

#include <string>

#include "game/possessions/TradePanel.h"
#include "game/sidegame/StoneManager.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace game {

// One offer as the panel asks about it.
struct TopUp {
    std::string name;   // the offer's row (FirstCharge, MonthCard, ...)
    std::string title;  // 一仓库宝石
    std::string gives;  // what the yes adds, as the player reads it
    StoneOffer offer;
    void (StoneManager::*charge)() = nullptr;  // the wallet's top-up the yes runs
};

class TopUpConfirmation final : public TradePanel {
public:
    // Scene data, set by the scene builder (the panel by TradePanel::On).
    StoneManager* stones = nullptr;
    engine::Label* question = nullptr;
    engine::Label* price = nullptr;
    engine::Label* gives = nullptr;

    void Start() override;

    // Opens the question about `topUp` out of `from` (its row); ignored while a question
    // is on the panel.
    void Ask(const TopUp& topUp, const engine::RectTransform* from);
    // The yes: runs the wallet's top-up, then closes.
    void Pay();
    // The no: closes with its sound, nothing paid.
    void Cancel();
    // Closes without a sound (the stone panel went away under the question).
    void Dismiss();

    void Yes() override { Pay(); }
    void No() override { Cancel(); }

    // The row of the offer on the panel; empty when none is asked about.
    const std::string& Asked() const { return asked_.name; }

    // "要购买一仓库宝石吗？" and "￥648".
    static std::string QuestionText(const TopUp& topUp);
    static std::string PriceText(const TopUp& topUp);

private:
    engine::Sequence Closing();

    TopUp asked_;
    const engine::RectTransform* from_ = nullptr;
    bool asking_ = false;
};

}  // namespace game
