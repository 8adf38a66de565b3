// tests/game/ui/PageFixture.h — a phone in the world plane with two app pages, the page
// switcher and its quit button, as the game scene lays them out.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/CurrentUI.h"
#include "game/ui/SwitchUI.h"
#include "tests/game/core/TestSound.h"

namespace game_test {

// Plain pointers to one page's parts and the button that opens it. The scene holds the objects, so
// a Page must not be used after the scene is gone.
struct Page {
    engine::Button* button = nullptr;
    game::SwitchUI* sui = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* cg = nullptr;
    engine::Node* panel = nullptr;
    engine::Button* inner = nullptr;  // a control on the page
};

// Base fixture for the page tests. SetUp leaves out scene.Begin, so a test first makes its pages
// and adjusts colours, scales or times, and then begins the scene itself.
class PageScene : public ::testing::Test {
protected:
    // Exact in binary, so the elapsed times below carry no rounding of their own.
    static constexpr float kDt = 0.0625f;

    TestSound sound;
    engine::Scene scene{"Pages", nullptr, 1};
    // Initialised from scene, so it must stay declared after it.
    engine::EventSystem* events = scene.AddHook<engine::EventSystem>();
    engine::Canvas* phone = nullptr;
    engine::Node* screen = nullptr;
    game::CurrentUI* switcher = nullptr;
    engine::Button* quit = nullptr;
    engine::Image* quitImage = nullptr;

    void SetUp() override {
        sound.Attach(scene, {"EnterA", "EnterB", "Quit"});
        auto* cam = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        cam->position = {20.5f, 0.0f};
        cam->screenSize = {1920, 1080};
        phone = engine::Canvas::Create(scene, "Phone", engine::RenderMode::WorldSpace);
        phone->node->rect.anchoredPosition = {20.5f, 0.0f};
        phone->node->rect.sizeDelta = {444, 995};
        screen = phone->node->CreateChild("Screen");
        screen->rect.StretchToParent();
        // MakePage looks up these two nodes by name, so the names here and there must match.
        screen->CreateChild("Pages")->rect.StretchToParent();
        screen->CreateChild("Apps")->rect.StretchToParent();

        switcher = scene.CreateNode("PageSwitcher")->AddComponent<game::CurrentUI>();
        engine::Node* q = screen->CreateChild("QuitButton");
        // Anchored to the top right corner of the 444 × 995 screen, which puts it at (172, 447.5)
        // from the centre.
        q->rect.SetAnchors({1, 1}, {1, 1});
        q->rect.anchoredPosition = {-50, -50};
        q->rect.sizeDelta = {64, 64};
        quitImage = q->AddComponent<engine::Image>();
        quit = q->AddComponent<engine::Button>();
        // The tests read the button's fade from this image's colour.
        quit->targetGraphic = quitImage;
        switcher->quitButton = quit;
    }

    // The instance is static and would outlive the scene, leaving the next test a pointer to a
    // destroyed manager.
    void TearDown() override { game::AudioManager::instance = nullptr; }

    // A page filling the phone screen, opened by a button at `buttonAt` (canvas pixels
    // from the screen's centre).
    Page MakePage(const std::string& name, engine::Vector2 buttonAt) {
        Page p;
        engine::Node* b = screen->FindChild("Apps")->CreateChild(name + "Button");
        // An offset of (-150, -420) with a size of 120 spans x from -210 to -90 and y from -480 to
        // -360, still inside the screen.
        b->rect.anchoredPosition = buttonAt;
        b->rect.sizeDelta = {120, 120};
        auto* image = b->AddComponent<engine::Image>();
        p.button = b->AddComponent<engine::Button>();
        p.button->targetGraphic = image;
        p.sui = b->AddComponent<game::SwitchUI>();

        p.panel = screen->FindChild("Pages")->CreateChild(name + "Page");
        p.panel->rect.StretchToParent();
        // The page has its own canvas, so it can be switched off without touching the phone's.
        p.canvas = p.panel->AddComponent<engine::Canvas>();
        p.cg = p.panel->AddComponent<engine::CanvasGroup>();
        p.panel->AddComponent<engine::Image>();
        // A tap on this button shows whether the page's CanvasGroup lets taps through.
        engine::Node* inner = p.panel->CreateChild("Inner");
        inner->rect.sizeDelta = {200, 80};
        inner->AddComponent<engine::Image>();
        p.inner = inner->AddComponent<engine::Button>();

        p.sui->currentUI = switcher;
        p.sui->thisCanvas = p.canvas;
        p.sui->cg = p.cg;
        // Points at the rect inside the panel node, not at a copy, so moves made through it show
        // on the panel.
        p.sui->panelRt = &p.panel->rect;
        return p;
    }

    // Five frames make 0.3125 s, the first whole count past the default 0.3 s of an opening or
    // closing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kDt);
    }

    // Each call returns the sounds since the last one and empties the log.
    static std::vector<std::string> Played() { return TestSound::Played(); }
};

// Stores v first, so an expression with side effects runs once, and the do-while lets the macro
// stand as one statement, also under an if without braces.
#define EXPECT_VEC_NEAR(v, ex, ey)            \
    do {                                      \
        const engine::Vector2 vv_ = (v);      \
        EXPECT_NEAR(vv_.x, (ex), 1e-4f);      \
        EXPECT_NEAR(vv_.y, (ey), 1e-4f);      \
    } while (0)

}  // namespace game_test
