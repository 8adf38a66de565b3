// game/possessions/BuyConfirmation.h — the one confirmation panel of the shop. It flies out of
// the tapped entry, asks "要购买…吗？", and flies back into it on confirm or cancel.
//
// Closed → opening (blocks input, not interactable) → open (interactable) → closing (not
// interactable) → closed. isSelect holds from opening until the close ends, so a second
// tap on any entry and a second press of its buttons do nothing meanwhile.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/feedback/IconType.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class BasicItem;
class PlayerItemManager;
class StatusManager;

class BuyConfirmation final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    IconType type = IconType::shop;  // the icon of the panel's own (busy) refusal
    engine::CanvasGroup* canvasGroup = nullptr;
    BasicItem* nowShopItem = nullptr;
    bool isSelect = false;
    float appearTime = 0.3f;
    engine::RectTransform* SelectPanelRT = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Label* item = nullptr;
    engine::Label* time = nullptr;
    PlayerItemManager* playerItemManager = nullptr;
    StatusManager* statusManager = nullptr;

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

private:
    engine::Sequence Show();
    engine::Sequence UnShow();

    engine::Vector2 ogposition;
    engine::SequenceId running = 0;  // the open or close under way
};

}  // namespace game
