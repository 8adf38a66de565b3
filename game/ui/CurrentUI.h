// game/ui/CurrentUI.h — the page switcher: at most one full page open at a time.
//
// Opening a page while another is open does nothing, so pages never stack. The one
// shared quit button closes whichever page is open; it stays invisible while a page zooms
// in and appears, usable, the moment the page has landed, and fades out as the page
// closes. The side-game page's card panels take the quit button away from their page
// while they are open (DrawCardDisabledUI) and give it back when they close.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class Button;
class Canvas;
class Image;
}  // namespace engine

namespace game {

class BasicShowPage;
class SwitchUI;

class CurrentUI final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    engine::Button* quitButton = nullptr;
    float appearTime = 0.3f;  // every full-page transition and the quit button's fades
    BasicShowPage* gameDrawCardPage = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SwitchTo(engine::Canvas* canvas, SwitchUI* sui);
    // The quit button was tapped.
    void Quit();
    bool GetIsShow() const { return IsShow; }
    // The page the quit button would close (it keeps its value after a close).
    SwitchUI* GetEnabledUI() const { return EnabledUI; }

    void DrawCardDisabledUI() { EnabledUI = nullptr; }
    void DrawCardResetEnabledUI(SwitchUI* gameUI) { EnabledUI = gameUI; }

    void StartShowButton();
    void StartUnShowButton();
    // A turn of the phone takes the open page off the phone (the health page stands beside
    // it sideways): nothing is open any more, at once and without a sound. Resume gives
    // the phone that page back open, at once, when it turns upright again.
    void Release();
    void Resume(SwitchUI* page);

private:
    engine::Sequence ShowButton();
    engine::Sequence UnShowButton();
    void SetButtonAlpha(float alpha);

    SwitchUI* EnabledUI = nullptr;
    engine::Image* ButtonImage = nullptr;
    engine::CanvasGroup* buttonGroup_ = nullptr;
    bool IsShow = false;
};

}  // namespace game
