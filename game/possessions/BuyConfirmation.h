// game/possessions/BuyConfirmation.h — the one confirmation panel of the shop. It flies out of
// the tapped entry, asks "要购买…吗？", and flies back into it on confirm or cancel.
//
// Closed → opening (blocks input, not interactable) → open (interactable) → closing (not
// interactable) → closed. isSelect holds from opening until the close ends, so a second
// tap on any entry and a second press of its buttons do nothing meanwhile.
#pragma once

#include "engine/core/Event.h"
#include "game/feedback/IconType.h"
#include "game/possessions/TradePanel.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class BasicItem;

class BuyConfirmation final : public TradePanel {
public:
    // Scene data, set by the scene builder (the panel and the managers by TradePanel::On).
    IconType type = IconType::shop;  // the icon of the panel's own (busy) refusal
    BasicItem* nowShopItem = nullptr;
    bool isSelect = false;
    engine::Image* IconImage = nullptr;
    engine::Label* item = nullptr;
    engine::Label* time = nullptr;

    // What the panel shows of the entry: its picture, the question and the delivery time.
    void Show(engine::Image* picture, engine::Label* question, engine::Label* deliveryTime);

    // Raised when the panel starts opening, starts closing, and before a confirmed
    // purchase runs.
    engine::Event<> OnShowEvent;
    engine::Event<> OnUnShowEvent;
    engine::Event<> OnBuyEvent;

    // The panel is closed from the start; its resting place is taken here.
    void Start() override;

    void SelectThis(BasicItem* sitem);
    void Buy();
    void DontBuy();
    void Yes() override { Buy(); }
    void No() override { DontBuy(); }

private:
    engine::Sequence Opening();
    engine::Sequence Closing();
};

}  // namespace game
