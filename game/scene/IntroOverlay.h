// game/scene/IntroOverlay.h — builds the introduction: the chat screen and the guide.
//
//   Intro                          the chat's own screen (hidden once the chat is over)
//   Intro/Conversation             the chat panel that flies into the phone
//   Intro/Conversation/Bubble0..N  the bubbles, the player's on the right
//   Intro/SkipButton               ends the whole introduction at once
//   Guide                          the guide over the game
//   Guide/TapArea                  a tap anywhere turns the page
//   Guide/Card/Page0..N            the guide pages
//   Guide/SkipButton               ends the guide at once
//
// The words come from content/intro.json (IntroScript).
#pragma once

namespace game {

struct Subsystem;

class IntroContent;
struct GameParts;

class IntroOverlay {
public:
    // Builds the introduction after the overlays.
    static const Subsystem kEntry;

    static IntroContent* Build(GameParts& parts);
};

}  // namespace game
