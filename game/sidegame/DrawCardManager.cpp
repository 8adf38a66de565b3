/*
 * Sells single and tenfold card draws and plays their reveal. A draw pays, puts the cards into the
 * box at once, then starts a flash that holds the game clock; at its brightest moment the result
 * is put on screen, where a single card lights its stars and ten cards slide into place.
 * BackToDrawCard closes the result and releases the clock. IsContinueEffect and IsDrawTen are the
 * flags that let the flash and the slide end early.
 */
#include "game/sidegame/DrawCardManager.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEnd.h"
#include "game/core/StatusManager.h"
#include "game/sidegame/SideGameContent.h"
#include "game/feedback/Feedback.h"
#include "game/sidegame/StoneManager.h"
#include "game/sidegame/CardBox.h"

namespace game {

void DrawCardManager::Bind(CardBox* box, StoneManager* stones, StatusManager* status) {
    cardBox = box;
    stoneManager = stones;
    statusManager = status;
}

void DrawCardManager::Tune(const SideGameContent& content) {
    EffectTime = content.EffectTime;
    leftToRight = content.leftToRight;
    rightToLeft = content.rightToLeft;
}

void DrawCardManager::Show(const Result& result) {
    showCardPanel = result.panel;
    OneCardImage = result.picture;
    OneCardNameText = result.name;
    OneCardStarText = result.stars;
    TencardLayout = result.ten;
    OneCardGroup = result.group;
    OneCardGroupSingleY = result.singleY;
    OneCardGroupTenY = result.tenY;
}

void DrawCardManager::Flash(engine::RectTransform* rect, engine::CanvasGroup* group) {
    effectRect = rect;
    EffectCanvasGroup = group;
}

namespace {

constexpr float kPi = 3.14159265358979f;

void SetShown(engine::Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

const char* RarityName(CardType type) {
    switch (type) {
        case CardType::ssr: return "SSR";
        case CardType::rare: return "稀有";
        case CardType::normal: break;
    }
    return "普通";
}

}  // namespace

void DrawCardManager::Awake() {
    tenCardsImage.clear();
    tenCardsText.clear();
    // Both lists get an element for each slot, null where a part is missing, so that one index
    // means the same slot in tenCardsRect, tenCardsImage and tenCardsText.
    for (engine::RectTransform* slot : tenCardsRect) {
        engine::Node* n = slot ? slot->node() : nullptr;
        tenCardsImage.push_back(n ? n->GetComponent<engine::Image>() : nullptr);
        engine::Node* star = n ? n->FindChild("CardStar") : nullptr;
        tenCardsText.push_back(star ? star->GetComponent<engine::Label>() : nullptr);
    }
    if (OneCardStarText) SetShown(OneCardStarText->node, false);
    SetShown(TencardLayout, false);
    SetShown(showCardPanel, false);
    if (EffectCanvasGroup) {
        EffectCanvasGroup->alpha = 0.0f;
        EffectCanvasGroup->interactable = false;
        EffectCanvasGroup->blocksRaycasts = false;
    }
}

bool DrawCardManager::IsResultShown() const { return showCardPanel && showCardPanel->activeSelf(); }

// Once an ending is under way the game is frozen for good: a draw's reaction must not
// start the clock again behind the ending screen.
bool DrawCardManager::GameOver() const {
    return statusManager && statusManager->gameEnd && statusManager->gameEnd->IsEnd;
}

// The empty-list test stands before the payment, so no stones are taken when there is nothing to
// draw. The card is counted in the box before the flash begins; the animation only shows a result
// that is already settled.
void DrawCardManager::DrawOneCard() {
    if (!stoneManager || !cardBox || cardBox->characterList.empty()) return;
    if (!stoneManager->ChangeStone(-kOnePrice)) {
        Feedback::Refuse(IconType::game, "宝石不足，请充值。");
        return;
    }
    Feedback::Play("ButtonClick");
    GetOneCard();
    StartSequence(StartEffect(false));
}

void DrawCardManager::DrawTenCards() {
    if (!stoneManager || !cardBox || cardBox->characterList.empty()) return;
    if (!stoneManager->ChangeStone(-kTenPrice)) {
        Feedback::Refuse(IconType::game, "宝石不足，请充值。");
        return;
    }
    Feedback::Play("ButtonClick");
    GetTenCards();
    StartSequence(StartEffect(true));
}

// The upper bound of Range is not included: SSR gives 6 stars, rare 4 or 5, normal 1 to 3. The
// ranges don't overlap, so a star count also tells the rarity.
int DrawCardManager::RollStars(CardType type) {
    switch (type) {
        case CardType::ssr: return 6;
        case CardType::rare: return random().Range(4, 6);
        case CardType::normal: break;
    }
    return random().Range(1, 4);
}

// Only a strictly higher count replaces the best so far, so the first of equals wins: 3, 5, 5
// gives slot 1. An empty list gives 0, which is no valid slot, so callers check for that first.
int DrawCardManager::BestSlot(const std::vector<int>& stars) {
    int best = 0;
    for (std::size_t i = 1; i < stars.size(); ++i) {
        if (stars[i] > stars[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    }
    return best;
}

std::string DrawCardManager::StarText(int stars) {
    std::string text;
    for (int i = 0; i < stars; ++i) text += "★";
    return text;
}

void DrawCardManager::GetOneCard() {
    Character* c = cardBox->GetRandomCard();
    if (!c) return;
    cardBox->IncreaseCharacterAmount(*c);
    if (OneCardImage) OneCardImage->sprite = c->BackImage;
    ShowName(c);
    oneCha = c;
    Feedback::Play(c->type == CardType::normal ? "NormalDraw" : "EpicDraw");
}

// The old cards are dropped first, so the reveal shows this draw alone. Each card is counted
// before the next is drawn, and repeats within the ten are possible.
void DrawCardManager::GetTenCards() {
    tenCardsCha.clear();
    int largest = 0;
    for (int i = 0; i < kSlots; ++i) {
        Character* c = cardBox->GetRandomCard();
        if (!c) return;
        tenCardsCha.push_back(c);
        cardBox->IncreaseCharacterAmount(*c);
        const std::size_t slot = static_cast<std::size_t>(i);
        if (slot < tenCardsImage.size() && tenCardsImage[slot]) tenCardsImage[slot]->sprite = c->icon;
        largest = std::max(largest, RollStars(c->type));
    }
    Feedback::Play(largest < 5 ? "NormalDraw" : "EpicDraw");
}

void DrawCardManager::ShowOneCard() {
    ++reveals_;
    if (!oneCha) return;
    const bool react = !GameOver();
    if (oneCha->type == CardType::rare && react) {
        statusManager->AddTime(5, false);
        statusManager->SetStatuses(FourStatuses(0.0f, 0.0f, 30.0f, 0.0f));
        Feedback::Post(IconType::health, "检测到您心率波动，请注意身体！", 2.0f);
    } else if (oneCha->type == CardType::ssr && react) {
        statusManager->AddTime(10, false);
        statusManager->SetStatuses(FourStatuses(0.0f, 0.0f, 100.0f, 0.0f));
        Feedback::Post(IconType::health, "检测到您心率骤变，您近期是否受到惊吓？");
    }
    const int stars = RollStars(oneCha->type);
    if (OneCardStarText) OneCardStarText->text = StarText(stars);
    // A star run left from an earlier reveal would write to the same label, so it is stopped
    // before a new one starts.
    StopSequence(starsSequence_);
    starsSequence_ = StartSequence(LightStars(stars));
    // Both kinds of draw share this group, so each reveal sets its own height again.
    if (OneCardGroup) OneCardGroup->anchoredPosition.y = OneCardGroupSingleY;
    SetShown(TencardLayout, false);
    if (OneCardStarText) SetShown(OneCardStarText->node, true);
    IsDrawTen = false;
    SetShown(showCardPanel, true);
}

void DrawCardManager::ShowTenCards() {
    ++reveals_;
    if (tenCardsCha.empty()) return;
    std::vector<int> stars;
    for (std::size_t i = 0; i < tenCardsCha.size(); ++i) {
        stars.push_back(RollStars(tenCardsCha[i]->type));
        if (i < tenCardsText.size() && tenCardsText[i]) tenCardsText[i]->text = StarText(stars.back());
    }
    const int best = BestSlot(stars);
    const Character* bestCard = tenCardsCha[static_cast<std::size_t>(best)];
    if (OneCardImage) OneCardImage->sprite = bestCard->BackImage;
    if (OneCardGroup) OneCardGroup->anchoredPosition.y = OneCardGroupTenY;
    ShowName(bestCard);

    const int bestStars = stars[static_cast<std::size_t>(best)];
    if (!GameOver()) {
        // Three stars or fewer at best means all the cards were normal, and six means at least one
        // SSR. A best of 4 or 5, a rare card, brings no reaction.
        if (bestStars <= 3) {
            statusManager->AddTime(10, false);
            statusManager->SetStatuses(FourStatuses(0.0f, -10.0f, 0.0f, -10.0f));
            Feedback::Post(IconType::health, "检测到您体温骤降，请注意保暖！");
        } else if (bestStars >= 6) {
            statusManager->AddTime(10, false);
            statusManager->SetStatuses(FourStatuses(0.0f, 0.0f, 100.0f, 0.0f));
            Feedback::Post(IconType::health, "检测到您心率骤变，您近期是否受到惊吓？");
        }
    }
    StartSequence(StartTenCard());
}

void DrawCardManager::ShowName(const Character* cha) {
    if (OneCardNameText && cha) OneCardNameText->text = std::string(RarityName(cha->type)) + " · " + cha->name;
}

// In a tenfold result the first call during the slide only cuts the slide short; the next one
// closes the panel. The clock held since the flash began is released only on closing, so game time
// stays held while the player looks at the result.
void DrawCardManager::BackToDrawCard() {
    if (IsDrawTen) {
        IsDrawTen = false;  // the slide settles on its next step
        return;
    }
    if (statusManager) statusManager->ReleaseClock(ClockHold::draw);
    SetShown(showCardPanel, false);
}

engine::Sequence DrawCardManager::LightStars(int count) {
    if (!OneCardStarText) co_return;
    OneCardStarText->maxVisibleCharacters = 0;
    float time = 0.0f;
    for (int lit = 0; lit < count;) {
        // Leftover time carries, so a long frame lights several at once.
        while (time < kStarSeconds) time += co_await engine::NextFrame();
        time -= kStarSeconds;
        OneCardStarText->maxVisibleCharacters = ++lit;
    }
    OneCardStarText->maxVisibleCharacters = -1;
}

engine::Sequence DrawCardManager::StartEffect(bool ten) {
    flashing_ = true;
    if (statusManager) statusManager->HoldClock(ClockHold::draw);
    float t = 0.0f;
    float previous = 0.0f;
    if (EffectCanvasGroup) {
        EffectCanvasGroup->interactable = true;
        EffectCanvasGroup->blocksRaycasts = true;
    }
    IsContinueEffect = true;
    IsShowCard = false;
    const float half = EffectTime * 0.5f;
    // The first step uses the current frame's length, since nothing has been awaited yet.
    float dt = scene().deltaTime();
    while (t < EffectTime && IsContinueEffect) {
        t += dt;
        // Half a sine wave: 0 at the start, about 0.71 after a quarter of EffectTime, 1 at the
        // middle and back to 0 at the end.
        if (EffectCanvasGroup) EffectCanvasGroup->alpha = std::sin(kPi * t / EffectTime);
        // True in just one step, the one that crosses the middle, however long the frame. The
        // alpha is forced to 1 there because a long frame may land past the peak, and the result
        // should appear under the full flash.
        if (previous < half && half <= t) {
            if (EffectCanvasGroup) EffectCanvasGroup->alpha = 1.0f;
            IsShowCard = true;
            ten ? ShowTenCards() : ShowOneCard();
        }
        previous = t;
        dt = co_await engine::NextFrame();
    }
    // Reached when the flash was cut short before its middle; the cards are already paid for and
    // counted, so the result must still be shown.
    if (!IsShowCard) {
        IsShowCard = true;
        ten ? ShowTenCards() : ShowOneCard();
    }
    IsContinueEffect = true;
    if (EffectCanvasGroup) {
        EffectCanvasGroup->interactable = false;
        EffectCanvasGroup->blocksRaycasts = false;
        EffectCanvasGroup->alpha = 0.0f;
    }
    flashing_ = false;
}

void DrawCardManager::SetSlotX(int slot, float x) {
    if (slot < 0 || slot >= static_cast<int>(tenCardsRect.size())) return;
    if (engine::RectTransform* rt = tenCardsRect[static_cast<std::size_t>(slot)]) rt->anchoredPosition = {x, 0.0f};
}

// k is the share of the starting offset still left, 1 at the start and 0 in place. Each listed
// slot moves with a neighbour coming from the other side: a 1 in leftToRight puts slot 1 at
// -kFarOffset * k and slot 0 at kNearOffset * k. SetSlotX passes over a neighbour outside the row.
void DrawCardManager::PlaceSlots(float k) {
    for (const int e : leftToRight) SetSlotX(e, -kFarOffset * k);
    for (const int e : leftToRight) SetSlotX(e - 1, kNearOffset * k);
    for (const int e : rightToLeft) SetSlotX(e, kFarOffset * k);
    for (const int e : rightToLeft) SetSlotX(e + 1, -kNearOffset * k);
}

engine::Sequence DrawCardManager::StartTenCard() {
    IsDrawTen = true;
    if (OneCardStarText) SetShown(OneCardStarText->node, false);
    SetShown(TencardLayout, true);
    SetShown(showCardPanel, true);
    PlaceSlots(1.0f);
    for (float t = 0.0f; t < EffectTime && IsDrawTen; t += co_await engine::NextFrame()) {
        const float r = t / EffectTime;
        // The slide starts slowly and speeds up: halfway through the time 0.75 of the offset is
        // left, at nine tenths 0.19.
        PlaceSlots(1.0f - r * r);
    }
    // The loop ends before k reaches 0, or earlier when BackToDrawCard clears IsDrawTen, so the
    // slots are put exactly in place here. Clearing the flag afterwards lets the next
    // BackToDrawCard close the panel.
    for (engine::RectTransform* rt : tenCardsRect) {
        if (rt) rt->anchoredPosition = {0.0f, 0.0f};
    }
    IsDrawTen = false;
}

}  // namespace game
