// The kit's confirmation panel: what it says, which answer does what and sounds how, and
// that it covers what lies under it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/ConfirmPanel.h"
#include "tests/game/core/TestSound.h"

namespace {

using game::ConfirmLook;
using game::ConfirmPanel;
using game::Spot;

class ConfirmPanelTest : public ::testing::Test {
protected:
    game_test::TestSound sound;
    engine::Scene scene{"Confirm", nullptr, 1};
    engine::EventSystem* events = scene.AddHook<engine::EventSystem>();
    engine::Canvas* canvas = nullptr;
    int yes = 0;
    int no = 0;
    engine::Label* question = nullptr;

    void SetUp() override {
        sound.Attach(scene, {"Ok", "Quit"});
        canvas = engine::Canvas::Create(scene, "Screen", engine::RenderMode::ScreenSpace);
    }
    void TearDown() override { game::AudioManager::instance = nullptr; }

    ConfirmPanel Make(ConfirmLook look) {
        look.spot = Spot::At({0.5f, 0.5f}, {0, 0}, {380, 440});
        const ConfirmPanel p = ConfirmPanel::Build(canvas->node, look, [this](engine::Node* panel) {
            question = ConfirmPanel::Question(panel, Spot::At({0.5f, 1}, {0, -172}, {332, 84}), "要购买电风扇吗？");
        });
        p.OnAnswer([this] { ++yes; }, [this] { ++no; });
        Frame();
        return p;
    }

    void Frame() {
        scene.Tick(1.0f / 60.0f);
        scene.LateFrame();
    }

    static std::string Caption(const engine::Button* b) {
        return b->node->FindChild("Label")->GetComponent<engine::Label>()->text;
    }
};

TEST_F(ConfirmPanelTest, EachAnswerRunsItsOwnHandlerAfterItsSound) {
    struct Case {
        const char* tap;
        int yes, no;
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        {"ConfirmButton", 1, 0, {"Ok"}},
        {"CancelButton", 0, 1, {"Quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        ConfirmLook look;
        look.name = std::string("Panel_") + c.tap;
        look.yesSound = "Ok";
        look.noSound = "Quit";
        const ConfirmPanel p = Make(look);
        yes = no = 0;
        game_test::TestSound::Played();
        ASSERT_TRUE(events->Tap(p.node->FindChild(c.tap)).ok());
        Frame();
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        EXPECT_EQ(game_test::TestSound::Played(), c.played);
        p.node->SetActive(false);  // out of the way of the next case's panel
    }
}

TEST_F(ConfirmPanelTest, SaysWhatItsLookSaysInTheTreeOrderOfTheLook) {
    ConfirmLook look;
    look.name = "SellPanel";
    look.yesName = "ListButton";
    look.yesCaption = "上架";
    look.noCaption = "下架/取消";
    const ConfirmPanel p = Make(look);

    EXPECT_EQ(p.node->name, "SellPanel");
    EXPECT_EQ(question->text, "要购买电风扇吗？");
    EXPECT_TRUE(question->bold);
    EXPECT_EQ(Caption(p.yes), "上架");
    EXPECT_EQ(Caption(p.no), "下架/取消");
    // The body between the backing and the answers; the answers last, the yes first.
    std::vector<std::string> children;
    for (const auto& child : p.node->children()) children.push_back(child->name);
    EXPECT_EQ(children, (std::vector<std::string>{"Question", "ListButton", "CancelButton"}));
    EXPECT_LT(p.yes->node->rect.anchoredPosition.x, p.no->node->rect.anchoredPosition.x);
    // Without sounds named the answers are silent: the panel's controller plays its own.
    game_test::TestSound::Played();
    ASSERT_TRUE(events->Tap(p.yes->node).ok());
    Frame();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(game_test::TestSound::Played().empty());
}

// A card that asks on itself gets the panel's answers and nothing else: the same buttons
// as a panel with that look, appended to what the card already holds, with no backing or
// flight of their own, and answering as a panel's do.
TEST_F(ConfirmPanelTest, AnswersAloneAreThePanelsAnswersOnTheCaller) {
    ConfirmLook look;
    look.noSound = "Quit";
    const ConfirmPanel panel = Make(look);
    engine::Node* card = canvas->node->CreateChild("Card");
    card->rect.sizeDelta = {600, 200};
    card->CreateChild("Detail");
    const ConfirmPanel answers = ConfirmPanel::Answers(card, look);
    answers.OnAnswer([this] { ++yes; }, [this] { ++no; });
    panel.node->SetActive(false);
    Frame();

    EXPECT_EQ(answers.node, card);
    EXPECT_EQ(answers.group, nullptr);
    EXPECT_EQ(card->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(card->GetComponent<engine::Image>(), nullptr);
    std::vector<std::string> children;
    for (const auto& child : card->children()) children.push_back(child->name);
    EXPECT_EQ(children, (std::vector<std::string>{"Detail", "ConfirmButton", "CancelButton"}));
    const std::pair<const engine::Button*, const engine::Button*> pairs[] = {{panel.yes, answers.yes},
                                                                             {panel.no, answers.no}};
    for (const auto& [fromPanel, alone] : pairs) {
        SCOPED_TRACE(alone->node->name);
        EXPECT_EQ(Caption(alone), Caption(fromPanel));
        EXPECT_EQ(alone->node->GetComponent<engine::Image>()->color, fromPanel->node->GetComponent<engine::Image>()->color);
        EXPECT_EQ(alone->node->rect.sizeDelta, fromPanel->node->rect.sizeDelta);
    }
    EXPECT_EQ(answers.no->node->GetComponent<engine::Image>()->color, game::palette::kCancel);

    game_test::TestSound::Played();
    ASSERT_TRUE(events->Tap(answers.no->node).ok());
    Frame();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(game_test::TestSound::Played(), std::vector<std::string>{"Quit"});
}

TEST_F(ConfirmPanelTest, CoversWhatLiesUnderIt) {
    // A button under the middle of the panel, built first so the panel is drawn over it.
    engine::Node* under = canvas->node->CreateChild("Under");
    under->rect.sizeDelta = {200, 80};
    auto* image = under->AddComponent<engine::Image>();
    auto* button = under->AddComponent<engine::Button>();
    button->targetGraphic = image;
    int pressed = 0;
    button->onClick.Add([&pressed] { ++pressed; });
    Make(ConfirmLook{});

    const engine::TapResult r = events->Tap(under);
    EXPECT_EQ(r.error, "blocked");
    EXPECT_NE(r.detail.find("ConfirmPanel"), std::string::npos) << r.detail;
    EXPECT_EQ(pressed, 0);
}

}  // namespace
