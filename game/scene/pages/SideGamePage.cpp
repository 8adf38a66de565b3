/*
 * Builds the side game inside the phone: a home page of four tiles, the panels they open for
 * stones, quests, drawing and the card box, and the pictures of the chosen card behind the game.
 * The managers share one SideGameProgress in the game state, so a draw, a top-up and a quest work
 * on the same record. Build creates and binds the managers first, then the panels, then the tiles
 * that point at those panels, and records the managers in the parts. The save, restore and rules
 * functions at the end reach the progress through those recorded managers and cope with absent
 * ones.
 */
#include "game/scene/pages/SideGamePage.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlowLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayout.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/sidegame/CardShowPage.h"
#include "game/sidegame/DailyQuest.h"
#include "game/sidegame/DailyQuestManager.h"
#include "game/sidegame/DrawCardManager.h"
#include "game/sidegame/SideGameContent.h"
#include "game/sidegame/StoneManager.h"
#include "game/sidegame/CardBox.h"
#include "game/sidegame/Tower.h"
#include "game/sidegame/TopUpConfirmation.h"
#include "game/state/GameState.h"
#include "game/ui/BasicShowPage.h"
#include "game/ui/ClosedPageDeactivator.h"
#include "game/ui/ConfirmPanel.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/UiFactory.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveDataReader.h"
#include "game/sidegame/SideGameState.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

constexpr float kTop = 96.0f;       // below the home's title
constexpr float kHeader = 84.0f;    // the title row that stays above every panel
constexpr float kPanelTop = 80.0f;  // a panel's content, below its back button
// BuildDrawPanel subtracts this again when it places its buttons from the panel's left edge, so
// the two uses must stay in step.
constexpr float kSheetInset = 10.0f;
constexpr float kGap = 12.0f;
constexpr float kRowHeight = 88.0f;
constexpr float kQuestHeight = 124.0f;
constexpr float kTileHeight = 196.0f;
constexpr float kSlotIcon = 88.0f;
constexpr float kSlotHeight = 96.0f;
constexpr float kEntryIcon = 84.0f;

// The result of a draw is a night sky so that the cards glow on it.
constexpr Color kNight = Color::Hex(0x1F2233);
constexpr Color kNightLow = Color::Hex(0x3B2A63);
constexpr Color kStarGold = Color::Hex(0xFFC940);
constexpr Color kIdleGrey = Color::Hex(0xC9CDD6);
constexpr Color kMuted = Color::Hex(0x5C6075);

engine::Label* Line(Node* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                    const std::string& text, float fontSize, Color color, bool bold, TextAlignment alignment) {
    return UI::Line(UI::Box(parent, name, anchor, pos, size), text, fontSize, color, alignment, bold);
}

// A white row that is itself a button.
engine::Button* RowButton(Node* row) { return UI::CardButton(row, palette::kPanel, palette::kCornerRadius).button; }

// A panel's node, which takes the content, and the component that opens and closes it, which tiles
// and other handlers hold on to.
struct Panel {
    Node* node = nullptr;
    BasicShowPage* page = nullptr;
};

// A slide-in panel over the whole side-game page, with its title and back button; it
// keeps the quit button away while open.
Panel MakePanel(Node* page, const std::string& name, const std::string& title, GameParts& parts, SwitchUI* gameUI) {
    Panel p;
    // Under the page's title row, so that the stones stay in sight in every panel.
    // A sheet inset from the screen's sides and bottom by enough to stay inside the
    // screen's rounded corners.
    p.node = UI::Fill(page, name);
    // The node is stretched over the page, so these are differences from the page's size: 20
    // narrower and 94 lower. Moving the centre by (10 - 84) / 2 = -37 shares out the 94 unevenly:
    // 47 + 37 = 84 stays free at the top and 47 - 37 = 10 at the bottom.
    p.node->rect.sizeDelta = {-2 * kSheetInset, -kHeader - kSheetInset};
    p.node->rect.anchoredPosition = {0, (kSheetInset - kHeader) / 2};
    auto* group = p.node->AddComponent<engine::CanvasGroup>();
    auto* backdrop = PhonePages::PageBackdrop(p.node);
    backdrop->cornerRadius = palette::kCornerRadius;
    backdrop->shadow.enabled = true;
    Line(p.node, "Title", {0, 1}, {132, -12}, {220, 52}, title, palette::kTitleSize, palette::kText, true,
         TextAlignment::MiddleLeft);
    Node* back = UI::Box(p.node, "BackButton", {0, 1}, {24, -14}, {96, 48});
    engine::Button* backButton = UI::TextButton(back, "返回");
    p.page = p.node->AddComponent<BasicShowPage>();
    p.page->canvasGroup = group;
    p.page->SelectPnalePanel = &p.node->rect;
    // `p` is a local that is returned by value, so the handler captures the component's pointer
    // and not `p` itself.
    BasicShowPage* bsp = p.page;
    backButton->onClick.Add([bsp] { bsp->DontShow(); });
    p.node->AddComponent<CardShowPage>()->Guard(p.page, parts.currentUI, gameUI);
    return p;
}

// A home tile that opens its panel out of itself.
void Tile(Node* home, const std::string& name, Vector2 pos, float width, const std::string& sprite,
          const std::string& title, const std::string& subtitle, BasicShowPage* panel) {
    Node* tile = UI::Box(home, name, {0, 1}, pos, {width, kTileHeight});
    engine::Button* button = RowButton(tile);
    UI::Picture(UI::Box(tile, "Icon", {0.5f, 1}, {0, -22}, {88, 88}), sprite);
    Line(tile, "Caption", {0.5f, 0}, {0, 54}, {width - 16, 40}, title, palette::kBodySize, palette::kText, true,
         TextAlignment::MiddleCenter);
    Line(tile, "Detail", {0.5f, 0}, {0, 20}, {width - 16, 30}, subtitle, palette::kSmallSize, kMuted, false,
         TextAlignment::MiddleCenter);
    // The panel grows out of this rectangle. The handler keeps its address, so the tile must live
    // as long as its button can be tapped.
    engine::RectTransform* from = &tile->rect;
    button->onClick.Add([panel, from] { panel->SelectThisShow(from); });
}

// ---- stones ----

struct OfferRow {
    // Two wordings of one offer: `topUp` carries what the confirmation shows and which
    // StoneManager method it charges through, `detail` is the shorter line for the list.
    TopUp topUp;
    std::string detail;
};

engine::Button* AddOffer(Node* content, float width, const OfferRow& entry, TopUpConfirmation* confirm) {
    const TopUp& o = entry.topUp;
    // The position is left at zero because the list's VerticalLayout sets the rows one below
    // another.
    Node* row = UI::Box(content, o.name, {0, 1}, {0, 0}, {width, kRowHeight});
    engine::Button* button = RowButton(row);
    UI::Picture(UI::Box(row, "Icon", {0, 0.5f}, {16, 0}, {52, 52}), "stone");
    Line(row, "Caption", {0, 1}, {80, -10}, {width - 200, 36}, o.title, palette::kBodySize, palette::kText, true,
         TextAlignment::MiddleLeft);
    Line(row, "Detail", {0, 0}, {80, 10}, {width - 200, 30}, entry.detail, palette::kSmallSize, kMuted, false,
         TextAlignment::MiddleLeft);
    Node* price = UI::Box(row, "Price", {1, 0.5f}, {-16, 0}, {104, 48});
    UI::Panel(price, palette::kHeatWarm, 24.0f, false);
    Line(price, "Label", {0.5f, 0.5f}, {0, 0}, {104, 40}, "￥" + std::to_string(o.offer.money), palette::kBodySize,
         palette::kText, true, TextAlignment::MiddleCenter);
    // The tap only asks; the panel's yes pays.
    const engine::RectTransform* from = &row->rect;
    // `o` is captured by value: it refers into the caller's vector of offers, which is gone once
    // the panel is built. The row's rectangle is passed along as the place the question comes
    // from.
    button->onClick.Add([confirm, o, from] { confirm->Ask(o, from); });
    return button;
}

// The question every top-up asks first: the stone, "要购买…吗？", the price, what it gives,
// and 充值 / 取消. It sits over the stone panel's list, its last child.
TopUpConfirmation* BuildTopUpPanel(Node* panel, StoneManager* stones) {
    ConfirmLook look;
    look.name = "TopUpPanel";
    look.spot = Spot::At({0.5f, 0.5f}, {0, 0}, {380, 400});
    look.yesCaption = "充值";
    // The callback assigns these three while ConfirmPanel::Build runs; they are handed to the
    // controller only after that.
    engine::Label* question = nullptr;
    engine::Label* price = nullptr;
    engine::Label* gives = nullptr;
    const ConfirmPanel confirm = ConfirmPanel::Build(panel, look, [&](Node* p) {
        UI::Picture(UI::Box(p, "Icon", {0.5f, 1}, {0, -24}, {80, 80}), "stone");
        question = ConfirmPanel::Question(p, Spot::At({0.5f, 1}, {0, -110}, {332, 56}));
        price = Line(p, "Price", {0.5f, 1}, {0, -166}, {332, 50}, "", palette::kTitleSize, palette::kPrice, true,
                     TextAlignment::MiddleCenter);
        // Two lines where an offer gives more than stones (the month card's sign-in).
        gives = UI::Paragraph(UI::Box(p, "Gives", {0.5f, 1}, {0, -218}, {332, 64}), "", palette::kSmallSize, kMuted,
                              TextAlignment::MiddleCenter, 1.2f);
    });
    // The controller plays the opening and closing sounds itself.
    auto* topUp = TradePanel::On<TopUpConfirmation>(confirm, stones->statusManager, nullptr);
    // The wallet's statusManager was read just above, at build time. SideGamePage::Build therefore
    // binds the wallet before it builds this panel.
    topUp->stones = stones;
    topUp->question = question;
    topUp->price = price;
    topUp->gives = gives;
    return topUp;
}

// Fills the stone panel from top to bottom: the stone count, the daily sign-in and the list of
// offers. The widgets whose state changes later are stored in the StoneManager, which updates
// them; Tune passes it the amounts from the content at the end.
void BuildStonePanel(const Panel& stonePanel, float inner, const SideGameContent& c, StoneManager* stones) {
    Node* panel = stonePanel.node;
    Node* count = UI::Box(panel, "Count", {0.5f, 1}, {0, -kPanelTop}, {inner, kRowHeight});
    UI::Panel(count);
    UI::Picture(UI::Box(count, "Icon", {0, 0.5f}, {16, 0}, {60, 60}), "stone");
    stones->stoneText2 = Line(count, "Value", {0, 0.5f}, {88, 0}, {200, 52}, "0", palette::kTitleSize, palette::kText,
                              true, TextAlignment::MiddleLeft);
    Line(count, "Caption", {1, 0.5f}, {-20, 0}, {120, 30}, "宝石", palette::kSmallSize, kMuted, false,
         TextAlignment::MiddleRight);

    Node* sign = UI::Box(panel, "SignInButton", {0.5f, 1}, {0, -(kPanelTop + kRowHeight + kGap)}, {inner, kRowHeight});
    engine::Button* signButton = RowButton(sign);
    UI::Picture(UI::Box(sign, "Icon", {0, 0.5f}, {16, 0}, {52, 52}), "icon_calendar");
    Line(sign, "Caption", {0, 1}, {80, -10}, {inner - 160, 36}, "每日签到", palette::kBodySize, palette::kText, true,
         TextAlignment::MiddleLeft);
    Line(sign, "Detail", {0, 0}, {80, 10}, {inner - 160, 30},
         "+" + std::to_string(c.signIn) + "宝石 · " + c.SignInReSetTime.TransToString() + "刷新",
         palette::kSmallSize, kMuted, false, TextAlignment::MiddleLeft);
    Node* tick = UI::Box(sign, "Tick", {1, 0.5f}, {-20, 0}, {48, 48});
    UI::Picture(tick, "icon_check");
    signButton->onClick.Add([stones] { stones->OnSignInClock(); });

    // Two rows of 88, each followed by a gap of 12, stand above the list, so it starts at 80 + 2 *
    // 100 = 280. The view is 5 * 100 = 500 high, and the five offers need 5 * 88 + 4 * 12 = 488,
    // so they fit without scrolling.
    const float listTop = kPanelTop + 2 * (kRowHeight + kGap);
    Node* view = UI::Box(panel, "Offers", {0.5f, 1}, {0, -listTop}, {inner, 5 * (kRowHeight + kGap)});
    Node* content = UI::ScrollView(view, "Content");
    auto* layout = content->AddComponent<engine::VerticalLayout>();
    layout->fitHeight = true;
    layout->spacing = kGap;

    const auto stone = [](const StoneOffer& o) { return std::to_string(o.stone) + "宝石"; };
    // The month card is described in two ways: the question gives the whole daily sign-in, the
    // list gives only the extra. With a plain sign-in of 60 and a month-card sign-in of 150 the
    // question says 150 and the row says +90.
    const std::vector<OfferRow> offers = {
        {{"FirstCharge", "首充特惠", "获得" + stone(c.firstCharge) + "（限购1次）", c.firstCharge,
          &StoneManager::FirstChargeClick},
         stone(c.firstCharge) + " 限购1次"},
        {{"MonthCard", "月卡",
          "获得" + stone(c.monthCard) + "\n此后每日签到得" + std::to_string(c.monthCardSignIn) + "宝石", c.monthCard,
          &StoneManager::MonthCardClick},
         stone(c.monthCard) + " 签到+" + std::to_string(c.monthCardSignIn - c.signIn)},
        {{"LittleCharge", "一小袋宝石", "获得" + stone(c.little), c.little, &StoneManager::LittleCharge}, stone(c.little)},
        {{"MiddleCharge", "一箱宝石", "获得" + stone(c.middle), c.middle, &StoneManager::MiddleCharge}, stone(c.middle)},
        {{"BigCharge", "一仓库宝石", "获得" + stone(c.big), c.big, &StoneManager::BigCharge}, stone(c.big)},
    };
    TopUpConfirmation* confirm = BuildTopUpPanel(panel, stones);
    for (const OfferRow& o : offers) {
        engine::Button* b = AddOffer(content, inner, o, confirm);
        // The wallet needs the buttons of the first charge and the month card, and the offers are
        // told apart by the method they charge through. Reordering the list is therefore harmless,
        // but pointing one of these offers at another method would leave its button unset.
        if (o.topUp.charge == &StoneManager::FirstChargeClick) stones->FirstCharge = b;
        if (o.topUp.charge == &StoneManager::MonthCardClick) stones->MonthCard = b;
    }
    // Closing the stone panel takes the question with it, unanswered.
    stonePanel.page->OnUnShowEvent.Add([confirm] { confirm->Dismiss(); });
    confirm->panel.node->SetAsLastSibling();

    // Relies on ScrollView putting the ScrollRect on the view node itself and not on the content
    // it returns.
    stones->scrollRect = view->GetComponent<engine::ScrollRect>();
    stones->checkMate = tick;
    stones->Tune(c);
}

// ---- quests and the tower ----

struct GoParts {
    engine::Button* button = nullptr;
    engine::Image* front = nullptr;
};

// The start button: its coloured face is the countdown, full while idle and draining
// while the run goes on.
GoParts GoButton(Node* row, const std::string& caption) {
    // The grey plate is the button and the coloured front lies over it. As the front's horizontal
    // fill shrinks, the grey shows through from behind. The label is added last so that it stays
    // readable above both.
    Node* go = UI::Box(row, "GoButton", {1, 0.5f}, {-20, 14}, {100, 60});
    GoParts g;
    g.button = UI::CardButton(go, kIdleGrey, 30.0f, false).button;
    g.front = UI::Panel(UI::Fill(go, "Front"), palette::kAccent, 30.0f, false);
    g.front->fillMethod = engine::FillMethod::Horizontal;
    Line(go, "Label", {0.5f, 0.5f}, {0, 0}, {100, 40}, caption, palette::kBodySize, palette::kTextOnDark, true,
         TextAlignment::MiddleCenter);
    return g;
}

// Lays out what quest rows and the tower row share. The bottom left is left free for the caller's
// time and cost, and the child name "Caption" matters, because BuildQuestPanel looks the tower's
// title up by it.
Node* QuestRow(Node* panel, const std::string& name, float top, float inner, const std::string& sprite,
               const std::string& title, const std::string& detail) {
    Node* row = UI::Box(panel, name, {0.5f, 1}, {0, -top}, {inner, kQuestHeight});
    UI::Panel(row);
    UI::Picture(UI::Box(row, "Icon", {0, 1}, {14, -14}, {44, 44}), sprite);
    Line(row, "Caption", {0, 1}, {66, -12}, {inner - 200, 40}, title, palette::kBodySize, palette::kText, true,
         TextAlignment::MiddleLeft);
    Line(row, "Detail", {0, 1}, {18, -56}, {inner - 140, 28}, detail, palette::kSmallSize, kMuted, false,
         TextAlignment::MiddleLeft);
    return row;
}

// Stacks the stamina bar, one row per quest in the content and the tower's row. Each row's
// component gets its data through Bind and its widgets through Show, and the rows share the one
// stamina pool. The tower is returned so that Build can record it for saving.
Tower* BuildQuestPanel(Node* panel, float inner, const SideGameContent& c, DailyQuestManager* pool,
                       SideGameProgress* progress) {
    Node* strength = UI::Box(panel, "Strength", {0.5f, 1}, {0, -kPanelTop}, {inner, 72});
    UI::Panel(strength);
    UI::Picture(UI::Box(strength, "Icon", {0, 0.5f}, {14, 0}, {48, 48}), "stamina");
    Line(strength, "Caption", {0, 0.5f}, {70, 0}, {70, 36}, "体力", palette::kBodySize, palette::kText, true,
         TextAlignment::MiddleLeft);
    pool->strengthText = Line(strength, "Value", {0, 0.5f}, {140, 0}, {130, 40}, "", palette::kBodySize,
                              palette::kEnergy, true, TextAlignment::MiddleLeft);
    char regen[48];
    // %g drops trailing zeros, so 6 prints as "+6" and 6.5 as "+6.5". It writes at most 13
    // characters for a double, so the text with its UTF-8 prefix stays well inside the 48 bytes;
    // snprintf would cut it off rather than overrun.
    std::snprintf(regen, sizeof regen, "每小时+%g", static_cast<double>(c.IncreasePerHour));
    Line(strength, "Detail", {1, 0.5f}, {-16, 0}, {130, 30}, regen, palette::kSmallSize, kMuted, false,
         TextAlignment::MiddleRight);
    pool->Tune(c);

    // The first row starts at 80 + 72 + 12 = 164 and each further one 124 + 12 = 136 lower, at
    // 300, 436 and so on. The rows sit straight on the panel with no scroll view, so every quest
    // added to the content pushes the tower's row down.
    float top = kPanelTop + 72 + kGap;
    for (const QuestContent& q : c.quests) {
        Node* row = QuestRow(panel, "Quest_" + q.id, top, inner, "icon_quest", q.name, q.detail);
        auto* time = Line(row, "Time", {0, 0}, {18, 12}, {140, 30}, "", palette::kSmallSize, palette::kText, false,
                          TextAlignment::MiddleLeft);
        auto* cost = Line(row, "Cost", {0, 0}, {164, 12}, {90, 30}, "", palette::kSmallSize, palette::kEnergy, true,
                          TextAlignment::MiddleLeft);
        // The reward under the start button.
        Line(row, "Reward", {1, 0}, {-12, 8}, {116, 30}, "+" + std::to_string(q.stoneReceive) + "宝石",
             palette::kSmallSize, palette::kText, true, TextAlignment::MiddleCenter);
        const GoParts go = GoButton(row, "开始");
        auto* quest = row->AddComponent<DailyQuest>();
        quest->Bind(pool, q);
        quest->Show(time, cost, go.front, go.button);
        top += kQuestHeight + kGap;
    }

    // The title is left empty here; the label is fetched below and handed to the Tower, which
    // writes it.
    Node* row = QuestRow(panel, "Tower", top, inner, "icon_tower", "",
                         "0~" + std::to_string(c.towerStone) + "宝石，不耗体力");
    auto* name = row->FindChild("Caption")->GetComponent<engine::Label>();
    auto* time = Line(row, "Time", {0, 0}, {18, 12}, {150, 30}, "", palette::kSmallSize, palette::kText, false,
                      TextAlignment::MiddleLeft);
    const GoParts go = GoButton(row, "挑战");
    auto* tower = row->AddComponent<Tower>();
    tower->Bind(pool, progress, c);
    tower->Show(time, name, go.front, go.button);
    return tower;
}

// ---- the draw ----

void BuildDrawPanel(Node* panel, float inner, const SideGameContent& c, GameParts& parts, StoneManager* stones,
                    CardBox* box, DrawCardManager* draw) {
    // The ten cards fly in from beyond the panel's sides; the panel clips them.
    panel->AddComponent<engine::RectMask>();
    // Keeps the banner at 16:9; an inner width of 440 gives a height of 247.5. The picture is then
    // stretched to this box, since its own aspect is switched off.
    const float bannerHeight = inner * 9.0f / 16.0f;
    Node* banner = UI::Box(panel, "Banner", {0.5f, 1}, {0, -kPanelTop}, {inner, bannerHeight});
    auto* bannerPicture = UI::Picture(banner, "card_hero_large");
    bannerPicture->preserveAspect = false;
    Node* badge = UI::Box(banner, "Badge", {0, 0}, {12, 12}, {inner - 24, 44});
    UI::Panel(badge, Color::Hex(0x1F2233, 0.72f), 22.0f, false);
    std::string featured = "夏日限定";
    // Appends the name of each ssr card in the content, so the badge follows the card list: two
    // such cards A and B give "夏日限定 · A · B".
    for (const Character& cha : c.cards) {
        if (cha.type == CardType::ssr) featured += " · " + cha.name;
    }
    Line(badge, "Label", {0.5f, 0.5f}, {0, 0}, {inner - 40, 36}, featured, palette::kSmallSize, palette::kTextOnDark,
         true, TextAlignment::MiddleCenter);

    float top = kPanelTop + bannerHeight + kGap;
    Node* odds = UI::Box(panel, "Odds", {0.5f, 1}, {0, -top}, {inner, 56});
    UI::Panel(odds);
    // These rates are written out as text and not taken from `c`, so changing the content does not
    // change what is shown here.
    Line(odds, "Rates", {0.5f, 0.5f}, {0, 0}, {inner - 32, 30}, "SSR 2% · 稀有 8% · 普通 90%", palette::kSmallSize,
         kMuted, false, TextAlignment::MiddleCenter);
    top += 56 + kGap;

    const float half = (inner - kGap) / 2.0f;
    // The buttons hang from the panel's left edge, and the panel is already inset by kSheetInset.
    // Taking that off the page margin lines them up with the centred rows above, which are `inner`
    // wide.
    const float left = PhonePages::kMargin - kSheetInset;
    Node* one = UI::Box(panel, "DrawOneButton", {0, 1}, {left, -top}, {half, 96});
    Node* ten = UI::Box(panel, "DrawTenButton", {0, 1}, {left + half + kGap, -top}, {half, 96});
    engine::Button* oneButton = UI::TextButton(one, "祈愿一次");
    engine::Button* tenButton = UI::TextButton(ten, "祈愿十次", palette::kHeat);
    // TextButton centres its caption; it is raised by 14 here to make room for the price line at
    // the bottom of the button. This relies on the caption's node being named "Label".
    for (Node* b : {one, ten}) {
        Node* label = b->FindChild("Label");
        label->rect.anchoredPosition = {0, 14};
        label->GetComponent<engine::Label>()->bold = true;
    }
    Line(one, "Price", {0.5f, 0}, {0, 12}, {half, 28}, std::to_string(DrawCardManager::kOnePrice) + "宝石",
         palette::kSmallSize, palette::kTextOnDark, false, TextAlignment::MiddleCenter);
    Line(ten, "Price", {0.5f, 0}, {0, 12}, {half, 28}, std::to_string(DrawCardManager::kTenPrice) + "宝石",
         palette::kSmallSize, palette::kTextOnDark, false, TextAlignment::MiddleCenter);
    top += 96 + 2 * kGap;
    Node* about = UI::Box(panel, "About", {0.5f, 1}, {0, -top}, {inner, 150});
    UI::Panel(about);
    UI::Paragraph(UI::Box(about, "Text", {0.5f, 0.5f}, {0, 0}, {inner - 40, 120}),
                  "每次祈愿都会立刻收入图鉴。抽到的新卡片会成为游戏背景，在图鉴里随时可以换回别的卡片。",
                  palette::kSmallSize, kMuted, TextAlignment::MiddleLeft, 1.25f);
    oneButton->onClick.Add([draw] { draw->DrawOneCard(); });
    tenButton->onClick.Add([draw] { draw->DrawTenCards(); });

    // The result: a night sky over the whole panel, the large picture, its name, and
    // either the single card's stars or the ten slots.
    Node* result = UI::Fill(panel, "Result");
    UI::Backdrop(result, kNight, kNightLow, palette::kCornerRadius);
    const float pictureWidth = inner;
    const float pictureHeight = pictureWidth * 9.0f / 16.0f;
    Node* group = UI::Box(result, "Showcase", {0.5f, 1}, {0, -20}, {inner, pictureHeight + 106});
    auto* picture = UI::Picture(UI::Box(group, "OneCard", {0.5f, 1}, {0, 0}, {pictureWidth, pictureHeight}), "");
    auto* cardName = Line(group, "Name", {0.5f, 1}, {0, -(6 + pictureHeight)}, {inner, 40}, "", palette::kBodySize,
                          palette::kTextOnDark, true, TextAlignment::MiddleCenter);
    auto* stars = Line(group, "Stars", {0.5f, 1}, {0, -(50 + pictureHeight)}, {inner, 56}, "", palette::kTitleSize,
                       kStarGold, true, TextAlignment::MiddleCenter);
    // A single card stands in the middle of the sky; ten put their slots under it.
    const float resultHeight = panel->rect.Size().y;
    // Centres the showcase in what is left above the back button, for which 100 is set aside. With
    // a panel 800 high and a picture 247.5 high the showcase takes 353.5, so it drops by (800 -
    // 100 - 353.5) / 2 = 173.25. On a low panel the maximum keeps it at least 20 below the top.
    const float singleY = -std::max(20.0f, (resultHeight - 100.0f - (pictureHeight + 106)) / 2.0f);

    // The showcase hangs 20 down when ten cards are shown, so the name ends at 20 + 6 + 40 = 66
    // below the picture's height and the grid starts at 72. That is the place of the stars line,
    // so the stars and the grid cannot be shown together.
    const float gridTop = 72 + pictureHeight;
    Node* grid = UI::Box(result, "Ten", {0.5f, 1}, {0, -gridTop}, {inner, 5 * (kSlotHeight + 8)});
    const float cellWidth = (inner - kGap) / 2.0f;
    for (int i = 0; i < DrawCardManager::kSlots; ++i) {
        // Fills the grid by rows, two cells each: slot 3 lands in row 1, column 1. With an inner
        // width of 440 a cell is 214 wide, so that slot sits at x = 214 + 12 = 226 and y = -(96 +
        // 8) = -104.
        const int row = i / 2, column = i % 2;
        Node* cell = UI::Box(grid, "Cell" + std::to_string(i), {0, 1},
                             {static_cast<float>(column) * (cellWidth + kGap), -static_cast<float>(row) * (kSlotHeight + 8)},
                             {cellWidth, kSlotHeight});
        // The cell's plate stays put while its card flies in; the card (the slot) sits
        // at (0, 0) of the cell's left edge when at rest.
        UI::Panel(cell, Color::Hex(0xFFFFFF, 0.10f), 16.0f, false);
        Node* slot = UI::Box(cell, "Card", {0, 0.5f}, {0, 0}, {kSlotIcon, kSlotIcon});
        slot->rect.anchoredPosition = {0, 0};
        auto* icon = UI::Picture(slot, "");
        // The slots are only looked at, so their pictures let taps pass.
        icon->raycastTarget = false;
        Line(slot, "CardStar", {0, 0.5f}, {kSlotIcon + 6, 0}, {cellWidth - kSlotIcon - 10, 40}, "",
             palette::kSmallSize, kStarGold, true, TextAlignment::MiddleLeft);
        // Pushed in reading order, so an index in this list is the slot's number. The card's
        // rectangle is stored and not the cell's, which is why the plate can stay behind while the
        // card moves.
        draw->tenCardsRect.push_back(&slot->rect);
    }
    Node* back = UI::Box(result, "BackButton", {0.5f, 0}, {0, 20}, {200, 60});
    engine::Button* backButton = UI::TextButton(back, "收下");
    backButton->onClick.Add([draw] { draw->BackToDrawCard(); });

    // The flash: a burst of light over the panel; a tap skips it.
    Node* flash = UI::Fill(panel, "Flash");
    auto* light = UI::Backdrop(flash, Color::Hex(0xFFFFFF), Color::Hex(0xFFE08A), palette::kCornerRadius);
    auto* flashGroup = flash->AddComponent<engine::CanvasGroup>();
    auto* skip = flash->AddComponent<engine::Button>();
    // The light fills the whole panel, so as the button's graphic it makes a tap anywhere on the
    // flash skip it.
    skip->targetGraphic = light;
    UI::Picture(UI::Box(flash, "Sparkle", {0.5f, 0.5f}, {0, 40}, {220, 220}), "icon_sparkle");
    Line(flash, "Hint", {0.5f, 0}, {0, 40}, {inner, 30}, "点击跳过", palette::kSmallSize, kMuted, false,
         TextAlignment::MiddleCenter);
    skip->onClick.Add([draw] { draw->SkipEffect(); });

    // Hands over the widgets by name, with the two heights the showcase moves between: centred for
    // a single card, and near the top when the ten slots need the space below.
    draw->Show({.panel = result,
                .picture = picture,
                .name = cardName,
                .stars = stars,
                .ten = grid,
                .group = &group->rect,
                .singleY = singleY,
                .tenY = -20.0f});
    draw->Flash(&flash->rect, flashGroup);
    draw->Tune(c);
    draw->Bind(box, stones, parts.statues);
}

// ---- the box ----

// One box entry: the card's icon on a toggle, a ring while it is the background, and the
// number of copies.
CharacterEntry MakeEntry(engine::Scene& scene) {
    // CardBox::Collect receives this function as its factory, which is why it takes nothing but
    // the scene. The node is created in the scene without a parent, and putting it into the box is
    // left to the caller.
    CharacterEntry e;
    e.node = scene.CreateNode("Character");
    e.node->rect.sizeDelta = {kEntryIcon, kEntryIcon};
    // The inset of -5 makes the ring 5 larger than the 84 icon on each side, 94 in all. It is
    // created before the icon and so lies behind it, leaving just the rim visible.
    auto* ring = UI::Panel(UI::Fill(e.node, "Chosen", -5.0f), palette::kAccent, 20.0f, false);
    e.image = UI::Picture(UI::Fill(e.node, "Icon"), "");
    e.image->raycastTarget = true;
    e.toggle = e.node->AddComponent<engine::Toggle>();
    e.toggle->targetGraphic = e.image;
    e.toggle->graphic = ring;
    // White in both states keeps the toggle from tinting the card's picture; the choice is shown
    // by the ring instead, which is the toggle's graphic.
    e.toggle->colors.selectedColor = Color::White();
    e.toggle->colors.highlightedColor = Color::White();
    ring->enabled = false;
    Node* badge = UI::Box(e.node, "Amount", {1, 0}, {4, -4}, {44, 28});
    UI::Panel(badge, palette::kBezel, 14.0f, false);
    e.amountText = Line(badge, "Label", {0.5f, 0.5f}, {0, 0}, {44, 26}, "×1", 20.0f,
                        palette::kTextOnDark, true, TextAlignment::MiddleCenter);
    return e;
}

// `height` is the page below the title row, without the sheet's own bottom inset taken off. The
// scroll view thus ends kMargin - kSheetInset above the panel's edge, which is kMargin above the
// page's.
CardBox* BuildBoxPanel(Node* panel, float inner, float height, const SideGameContent& c) {
    auto* progress = Line(panel, "Progress", {0.5f, 1}, {0, -kPanelTop}, {inner, 36}, "", palette::kBodySize,
                          palette::kText, true, TextAlignment::MiddleLeft);
    Line(panel, "Hint", {0.5f, 1}, {0, -(kPanelTop + 40)}, {inner, 30}, "点选一张卡片，设为游戏背景", palette::kSmallSize,
         kMuted, false, TextAlignment::MiddleLeft);
    const float top = kPanelTop + 84;
    Node* view = UI::Box(panel, "Scroll", {0.5f, 1}, {0, -top}, {inner + 16, height - top - PhonePages::kMargin});
    Node* content = UI::ScrollView(view, "Box");
    auto* flow = content->AddComponent<engine::FlowLayout>();
    flow->fitHeight = true;
    flow->spacing = {14.0f, 16.0f};
    // The chosen ring reaches 5 past its entry and the amount badge 4. Every side is padded by at
    // least 8, so neither is clipped at the edge of the scroll view.
    flow->padding = {10.0f, 10.0f, 8.0f, 8.0f};
    // Lets the group have no entry switched on, as when no card has been chosen as background.
    content->AddComponent<engine::ToggleGroup>()->allowSwitchOff = true;

    auto* box = content->AddComponent<CardBox>();
    // One unknown picture for each card in the content, in the content's order. Collect then
    // receives the same card list together with the function that makes a real entry.
    for (const Character& cha : c.cards) {
        Node* unknown = UI::Box(content, "Unknown" + std::to_string(cha.id), {0, 1}, {0, 0}, {kEntryIcon, kEntryIcon});
        UI::Picture(UI::Fill(unknown, "Icon"), "card_unknown_icon");
        box->placeholders.push_back(unknown);
    }
    box->Collect(c.cards, &MakeEntry);
    box->progressText = progress;
    return box;
}

// The chosen card behind the game: over the sky of the world background, under its dim;
// and as the upright phone's wallpaper.
void BuildBackPictures(GameParts& parts, CardBox* box) {
    // Without a world background GameBackImage is not set here, while the phone's wallpaper is
    // built either way. `parts.screen` is used without a check and must exist.
    if (parts.background) {
        // The whole picture fills the landscape design view (1920 x 1080 canvas pixels of
        // the plane, what a 16:9 screen shows); a taller screen sees the sky above and
        // below it. Any larger and the view would show only a blurred middle of the card.
        const Vector2 cover{1920.0f, 1080.0f};
        Node* card = UI::Box(parts.background, "Card", {0.5f, 0.5f}, {0, 0}, cover);
        // Index 0 is the sky, so this slips the card in just above it and pushes the dim up.
        card->SetSiblingIndex(1);
        auto* picture = UI::Picture(card, "");
        picture->preserveAspect = false;
        // Hidden for now, since the picture has no sprite until a card is chosen.
        card->SetActive(false);
        box->GameBackImage = picture;
    }
    Node* wall = UI::Fill(parts.screen, "Wallpaper");
    wall->SetAsFirstSibling();
    wall->AddComponent<engine::RectMask>();
    // The whole picture across the screen's width, just above the app icons: it shows
    // through the feed's strip and around the pages' corners, crisp at the phone's size.
    const Vector2 screen = parts.screen->rect.Size();
    Node* card = UI::Box(wall, "Card", {0.5f, 0}, {0, 0}, {screen.x, screen.x * 9.0f / 16.0f});
    auto* picture = UI::Picture(card, "");
    picture->preserveAspect = false;
    // Created after the card, so it lies over the card and softens it behind the icons. Place
    // looks up "Wallpaper" and "Card" by name, so those two names must not change.
    UI::Panel(UI::Fill(wall, "Dim"), Color::Hex(0xFFF4E0, 0.35f), 0.0f, false);
    card->SetActive(false);
    box->PhoneBackImage = picture;
}

}  // namespace

void SideGamePage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    // The content is a local: the builders copy what they need out of it or pass it on during this
    // call. `parts.problems` is dereferenced here and must be set.
    const SideGameContent content = SideGameContent::Load(parts.contentDir, *parts.problems);
    const PhonePage page = PhonePages::MakePage(parts.pages, "SideGamePage", parts.currentUI, app.button);
    Node* home = page.panel;
    PhonePages::PageTitle(home, "夏日星愿");
    const Vector2 size = parts.screen->rect.Size();
    const float inner = size.x - 2 * PhonePages::kMargin;

    // The wallet, the pool, the tower and the box keep the side game's progress in the
    // game state, where the save finds it.
    SideGameProgress* progress = parts.state ? &parts.state->sideGame : nullptr;
    // The order matters: the quest pool is bound to the wallet, and the top-up panel reads the
    // wallet's status manager, so both are bound before a panel is built. `progress` is null when
    // the parts have no game state.
    auto* stones = home->AddComponent<StoneManager>();
    stones->Bind(parts.statues, progress);
    auto* pool = home->AddComponent<DailyQuestManager>();
    pool->Bind(stones, parts.statues, progress);

    // The panels are built first so the tiles can name them; the tiles go under them.
    Panel stonePanel = MakePanel(home, "StonePanel", "宝石", parts, page.switchUI);
    Panel questPanel = MakePanel(home, "QuestPanel", "任务", parts, page.switchUI);
    Panel drawPanel = MakePanel(home, "DrawPanel", "祈愿", parts, page.switchUI);
    Panel boxPanel = MakePanel(home, "BoxPanel", "图鉴", parts, page.switchUI);

    BuildStonePanel(stonePanel, inner, content, stones);
    Tower* tower = BuildQuestPanel(questPanel.node, inner, content, pool, progress);
    CardBox* box = BuildBoxPanel(boxPanel.node, inner, size.y - kHeader, content);
    // The box needs its own panel's page and the shared progress, and it has to exist before the
    // draw panel and the back pictures, which both take it as an argument.
    box->Bind(parts.gameEnd, progress, boxPanel.page);
    auto* draw = drawPanel.node->AddComponent<DrawCardManager>();
    BuildDrawPanel(drawPanel.node, inner, content, parts, stones, box, draw);
    BuildBackPictures(parts, box);

    const float tileWidth = (inner - kGap) / 2.0f;
    const float x0 = PhonePages::kMargin, x1 = PhonePages::kMargin + tileWidth + kGap;
    // The rows of tiles start at 96 and at 96 + 196 + 12 = 304 below the top; the note under them
    // follows at 96 + 2 * 208 = 512.
    const float y0 = -kTop, y1 = -(kTop + kTileHeight + kGap);
    Tile(home, "StoneTile", {x0, y0}, tileWidth, "stone", "宝石", "签到 · 充值", stonePanel.page);
    Tile(home, "QuestTile", {x1, y0}, tileWidth, "icon_quest", "任务", "体力 · 无尽深渊", questPanel.page);
    Tile(home, "DrawTile", {x0, y1}, tileWidth, "card_back", "祈愿", "单抽 · 十连", drawPanel.page);
    Tile(home, "BoxTile", {x1, y1}, tileWidth, "icon_star", "图鉴", "收集 · 换背景", boxPanel.page);

    // The stones, beside the title and above every panel.
    Node* wallet = UI::Box(home, "Wallet", {1, 1}, {-84, -20}, {150, 48});
    UI::Panel(wallet, palette::kPanel, 24.0f, false);
    UI::Picture(UI::Box(wallet, "Icon", {0, 0.5f}, {10, 0}, {36, 36}), "stone");
    // Stored as stoneText1 beside the stone panel's own stoneText2, so the wallet has two labels
    // to keep up to date with one count.
    stones->stoneText1 = Line(wallet, "Value", {0, 0.5f}, {52, 0}, {92, 40}, "0", palette::kBodySize, palette::kText,
                              true, TextAlignment::MiddleLeft);

    // Under the tiles: the game's little story.
    const float noteTop = kTop + 2 * (kTileHeight + kGap);
    Node* note = UI::Box(home, "Note", {0.5f, 1}, {0, -noteTop}, {inner, 176});
    UI::Panel(note);
    Line(note, "Caption", {0, 1}, {20, -16}, {inner - 40, 36}, "集齐全部卡片会怎样？", palette::kBodySize,
         palette::kText, true, TextAlignment::MiddleLeft);
    UI::Paragraph(UI::Box(note, "Detail", {0, 1}, {20, -58}, {inner - 40, 108}),
                  "做任务、爬无尽深渊、每日签到都能拿宝石。宝石不够？充值会花掉你真正的钱哦。",
                  palette::kSmallSize, kMuted, TextAlignment::TopLeft, 1.2f);

    // The tiles and the note were created after the panels and would lie over them, so the panels
    // are moved to the end first. The wallet follows them; swapping the two lines would hide it
    // behind an open panel.
    for (Node* panel : {stonePanel.node, questPanel.node, drawPanel.node, boxPanel.node}) panel->SetAsLastSibling();
    wallet->SetAsLastSibling();

    // A hundred labels and two scroll views rest while the page is closed.
    auto* sleep = app.button->AddComponent<ClosedPageDeactivator>();
    sleep->page = page.switchUI;
    sleep->body = home;

    parts.stones = stones;
    parts.quests = pool;
    parts.tower = tower;
    parts.box = box;
    parts.draw = draw;
}

// Fits the wallpaper to the current layout and can be called again whenever that changes. It looks
// the nodes up by name, so before Build has made them it simply does nothing. The wallpaper is
// shown in portrait alone, and is sent back behind its siblings each time.
void SideGamePage::Place(GameParts& parts) {
    if (!parts.screen) return;
    if (Node* wall = parts.screen->FindChild("Wallpaper")) {
        wall->SetActive(parts.layout.portrait);
        wall->SetAsFirstSibling();
        if (Node* card = wall->FindChild("Card"); card && parts.apps) {
            // The card is anchored to the screen's bottom, so this lifts it to 8 above the apps:
            // with an app area 100 high it starts at 108.
            card->rect.anchoredPosition = {0, parts.apps->rect.sizeDelta.y + 8.0f};
        }
    }
}

namespace {

// Copies the side game's progress into the save data. Each manager is optional, and the fields of
// an absent one are left as they came in `d`.
void SaveSideGame(const GameParts& parts, SaveData& d) {
    if (parts.tower) d.layer = parts.tower->Progress().layer;
    if (const CardBox* box = parts.box) {
        // The shipped card records with the copies the progress counts.
        const SideGameProgress& cards = box->Progress();
        d.characterList = box->characterList;
        for (Character& cha : d.characterList) {
            const std::size_t slot = static_cast<std::size_t>(cha.id);
            // Copies are looked up by the card's id and not by its place in the list. The test for
            // a negative id comes before the slot is used, since the cast above turns it into a
            // huge number. An id past the end counts as 0: with five amounts, id 5 has no copies.
            cha.amount = cha.id >= 0 && slot < cards.cardAmounts.size() ? cards.cardAmounts[slot] : 0;
        }
        d.backImageId = cards.backImageId;
    }
    if (parts.quests) d.strengthValue = parts.quests->Progress().strengthValue;
    if (parts.stones) {
        const SideGameProgress& wallet = parts.stones->Progress();
        d._stoneNumber = wallet.stones;
        d.IsSignToday = wallet.IsSignToday;
        d.IsMonthCard = wallet.IsMonthCard;
        d.IsFirstCharge = wallet.IsFirstCharge;
    }
}

// Undoes SaveSideGame one manager at a time. A refused value adds a line to `problems` and the
// rest is still restored, so one bad field does not cost the player the others. The box reports
// nothing here.
void RestoreSideGame(GameParts& parts, const SaveData& r, std::vector<std::string>& problems) {
    if (parts.stones && !parts.stones->Restore(r._stoneNumber, r.IsSignToday, r.IsMonthCard, r.IsFirstCharge)) {
        problems.push_back("_stoneNumber: refused by the wallet; the new game's stones are kept");
    }
    if (parts.quests && !parts.quests->Restore(r.strengthValue)) {
        problems.push_back("strengthValue: refused by the stamina pool; it starts full");
    }
    if (parts.tower && !parts.tower->Restore(r.layer)) problems.push_back("layer: refused by the tower; it starts at floor 1");
    if (parts.box) parts.box->Restore(r.characterList, r.backImageId);
}

// Supplies the limits that saved values are checked against, read from the built managers so that
// they follow the loaded content. Without a box or a pool the matching rule keeps the value it
// came with.
void SideGameRules(const GameParts& parts, SaveContentRules& rules) {
    if (parts.box) rules.cardCount = static_cast<int>(parts.box->characterList.size());
    if (parts.quests) rules.maxStrength = parts.quests->MaxStrengthValue;
}

}  // namespace

// The entry ties the page to the phone and to the save. The eight keys name the fields that
// SaveSideGame writes and RestoreSideGame reads, so a new saved field has to be added in all three
// places.
const Subsystem SideGamePage::kEntry{
    .name = "side game",
    .app = {"SideGameButton", "app_game", "星愿", &SideGamePage::Build},
    .place = &SideGamePage::Place,
    .keys = {"layer", "characterList", "backImageId", "strengthValue", "_stoneNumber", "IsSignToday", "IsMonthCard",
             "IsFirstCharge"},
    .save = &SaveSideGame,
    .restore = &RestoreSideGame,
    .rules = &SideGameRules,
    .state = &SideGameState,
};

}  // namespace game
