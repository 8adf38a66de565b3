// game/phone/IntroOverlay.h — builds the introduction: the chat screen and the guide.
//
//   Intro                          the chat's own screen (hidden once the chat is over)
//   Intro/Conversation             the chat panel that flies into the phone
//   Intro/Conversation/Bubble0..N  the bubbles, the player's on the right
//   Intro/SkipButton               ends the whole introduction at once
//   Guide                          the guide over the game
//   Guide/TapArea                  a tap anywhere turns the page
//   Guide/Card/Page0..N            the guide pages
//   Guide/SkipButton               ends the guide at once
#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class IntroContent;
class StatueManager;
struct IntroScript;

class IntroOverlay {
public:
    static constexpr int kIntroSortOrder = 120;  // above the ending and faint screens
    static constexpr int kGuideSortOrder = 121;

    static IntroContent* Build(engine::Scene& scene, const IntroScript& script, StatueManager* statueManager,
                               engine::Camera* camera, float phoneX);
};

}  // namespace game
