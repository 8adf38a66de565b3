// game/possessions/BasicItem.h — what every shop entry shares: its name, price, effect
// marks and the tap that opens the shared confirmation panel.
//
// The entry's node carries its background image and its button; Awake takes them and
// routes the tap to OnButtonClick. SetProperty (at Start) fills the labels. BuyThis is the
// purchase itself, run by BuyConfirmation::Buy once the busy check has passed.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/FourStatuses.h"

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class BuyConfirmation;
struct ItemsContent;

class BasicItem : public engine::Component {
public:
    // Scene data, set by the scene builder.
    std::string itemName;
    engine::Color pluscolor{0.09f, 0.51f, 0.31f, 1.0f};
    engine::Color minuscolor{0.69f, 0.11f, 0.03f, 1.0f};
    BuyConfirmation* buy = nullptr;
    engine::Image* icon = nullptr;
    // The colours of priceUI and nameUI colour the price and the name inside notices.
    engine::Label* priceUI = nullptr;
    engine::Label* hotUI = nullptr;
    engine::Label* energyUI = nullptr;
    engine::Label* nameUI = nullptr;
    int timeMinutes = 0;
    // Money is what buying it moves: the price as a cost, so negative (Money.h's sign rule);
    // the rest is added to the player.
    FourStatuses fourStatuses;

    // What every entry's builder sets alike: what it sells (its name, the minutes it takes
    // and its effect, the money a price to pay), the content's mark colours, the
    // confirmation its tap opens, and the picture, name and price along its top.
    void Offer(std::string name, int minutes, const FourStatuses& change);
    void Show(const ItemsContent& looks, BuyConfirmation* confirmation, engine::Image* picture,
              engine::Label* name, engine::Label* price);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    virtual void SetProperty();
    virtual void BuyThis() = 0;
    virtual std::string GetTimeStr() const;

    void OnButtonClick();
    engine::RectTransform* GetRectTransform() const { return rectTransform; }
    // "￥ 12.5": the entry's own price, with a space.
    std::string GetPriceStr() const;
    // "￥12": any amount, without the space.
    static std::string GetPriceStr(float money);
    // 12.5 reads "12.5", 12.05 reads "12": one decimal only when the fraction exceeds 0.1.
    static std::string PriceNumber(float value);
    void SetBackColor(engine::Color backColor);
    // Marks of an effect: "+" per scale unit (rounded up), "卌" per four of them; "-" and
    // "亖" for losses; "/" for none.
    void Setvalue(engine::Label* ui, float value, float scale) const;
    static std::string Marks(float value, float scale);

    engine::Button* Button() const { return button; }

protected:
    // "现有余额￥…，无法购买…！", the refusal of a price the money cannot cover.
    void RefuseMoney(float money) const;

    engine::Button* button = nullptr;
    engine::Image* backImage = nullptr;
    engine::RectTransform* rectTransform = nullptr;
};

}  // namespace game
