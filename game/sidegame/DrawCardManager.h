// game/sidegame/DrawCardManager.h — the draw page: one card for 160 stones or ten for
// 1600, a flash, and the result.
//
// The cards are picked and owned, and the stones paid, the moment the draw is tapped; the
// flash and the result only show what already happened, so skipping or closing changes
// nothing. The flash reveals the result at its bright middle, or at once when it is
// skipped before then, and exactly once either way. Game time does not flow by itself
// from the start of a flash until the result is closed.
//
// Luck reaches the body: a rare or SSR single card, or an SSR among ten, sets the heart
// racing (energy, a few busy minutes, a health notice); ten plain cards chill the player.
//
// The ten-card result slides its cards in: a slot e named in leftToRight starts at
// x = -1120 and its neighbour e - 1 at x = +640, a slot e in rightToLeft at +1120 and
// e + 1 at -640 (later assignments win), all easing in by 1 - (t / EffectTime)^2.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/Character.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class StatusManager;
class StoneManager;
class CardBox;
struct SideGameContent;

class DrawCardManager final : public engine::Component {
public:
    static constexpr int kOnePrice = 160;
    static constexpr int kTenPrice = 1600;
    static constexpr int kSlots = 10;
    static constexpr float kFarOffset = 1120.0f;
    static constexpr float kNearOffset = 640.0f;
    // A single card's stars light up one after another, this far apart.
    static constexpr float kStarSeconds = 0.12f;

    // Scene data, set by the scene builder.
    engine::Image* OneCardImage = nullptr;  // the large picture of the result
    game::CardBox* cardBox = nullptr;
    StoneManager* stoneManager = nullptr;
    StatusManager* statusManager = nullptr;
    engine::Label* OneCardStarText = nullptr;
    engine::Node* TencardLayout = nullptr;
    std::vector<engine::RectTransform*> tenCardsRect;  // slots 0..9; each has a "CardStar" label
    std::vector<int> leftToRight;  // entries 1..9
    std::vector<int> rightToLeft;  // entries 0..8
    engine::Node* showCardPanel = nullptr;
    engine::RectTransform* effectRect = nullptr;
    float EffectTime = 1.0f;
    engine::CanvasGroup* EffectCanvasGroup = nullptr;  // the flash
    // The name and rarity of the card in the large picture (optional).
    engine::Label* OneCardNameText = nullptr;
    // The large picture, its name and the single card's stars as one group, which sits
    // lower for a single card (nothing under it) than above the ten slots (optional).
    engine::RectTransform* OneCardGroup = nullptr;
    float OneCardGroupSingleY = 0.0f;
    float OneCardGroupTenY = 0.0f;

    // What the result of a draw shows it on: the panel, the large picture, its name, the
    // single card's stars, the ten slots' layout, and the group of the picture with where it
    // stands for a single card and for ten.
    struct Result {
        engine::Node* panel = nullptr;
        engine::Image* picture = nullptr;
        engine::Label* name = nullptr;
        engine::Label* stars = nullptr;
        engine::Node* ten = nullptr;
        engine::RectTransform* group = nullptr;
        float singleY = 0.0f;
        float tenY = 0.0f;
    };

    // The box the cards go into, the wallet that pays and the clock the game ends by.
    void Bind(CardBox* box, StoneManager* stones, StatusManager* status);
    // The flash's length and the ten cards' ways in as the content sets them.
    void Tune(const SideGameContent& content);
    void Show(const Result& result);
    // The flash over the panel and its canvas group.
    void Flash(engine::RectTransform* rect, engine::CanvasGroup* group);

    void Awake() override;

    // Controls.
    void DrawOneCard();
    void DrawTenCards();
    void SkipEffect() { IsContinueEffect = false; }
    void BackToDrawCard();

    // Steps of a draw.
    void GetOneCard();
    void GetTenCards();
    void ShowOneCard();
    void ShowTenCards();

    // A star count for a card of this rarity: 1-3 normal, 4-5 rare, 6 SSR.
    int RollStars(CardType type);
    // The slot whose stars are strictly greater than every earlier one's; ties keep the
    // earlier slot.
    static int BestSlot(const std::vector<int>& stars);
    static std::string StarText(int stars);

    // What the driver reports.
    bool IsFlashing() const { return flashing_; }
    bool IsSliding() const { return IsDrawTen; }
    bool IsResultShown() const;
    const Character* LastOne() const { return oneCha; }
    const std::vector<Character*>& LastTen() const { return tenCardsCha; }
    int RevealCount() const { return reveals_; }

private:
    engine::Sequence StartEffect(bool ten);
    engine::Sequence StartTenCard();
    engine::Sequence LightStars(int count);
    void PlaceSlots(float k);
    void SetSlotX(int slot, float x);
    void ShowName(const Character* cha);
    bool GameOver() const;

    std::vector<engine::Image*> tenCardsImage;
    std::vector<engine::Label*> tenCardsText;
    bool IsDrawTen = false;
    bool IsContinueEffect = true;
    bool IsShowCard = false;
    Character* oneCha = nullptr;
    std::vector<Character*> tenCardsCha;
    bool flashing_ = false;
    int reveals_ = 0;
    engine::SequenceId starsSequence_ = 0;
};

}  // namespace game
