// game/scene/pages/SideGamePage.h — the phone's card game, 夏日星愿: a home with four
// tiles, each opening a slide-in panel that grows out of it.
//
//   Phone/Screen/Apps/SideGameButton                 the app's icon
//   Phone/Screen/Pages/SideGamePage                  the home: StoneTile, QuestTile, DrawTile, BoxTile
//   .../SideGamePage/StonePanel                      sign-in and top-ups (StoneManager)
//   .../StonePanel/TopUpPanel                        a top-up's question: pays only on its yes (TopUpConfirmation)
//   .../SideGamePage/QuestPanel                      stamina, quests, the tower (DailyQuestManager, DailyQuest, Tower)
//   .../SideGamePage/DrawPanel                       single and ten draws, the flash, the result (DrawCardManager)
//   .../SideGamePage/BoxPanel                        the collection, the background choice (CardBox)
//
// Each panel has a BackButton at its top left; while one is open the shared quit button
// does nothing (CardShowPage). The chosen card's large picture shows behind the game
// (the world background) and, on an upright phone where the phone hides that, as the
// phone's wallpaper.
#pragma once

namespace game {

struct Subsystem;

struct GameParts;
struct PhoneAppBuild;

class SideGamePage {
public:
    // The side game's progress in the record, its wallpaper's place and its members of
    // the driver's state.
    static const Subsystem kEntry;

    static void Build(PhoneAppBuild& app);
    // The wallpaper is the upright phone's only; elsewhere the world background shows the
    // card. Repeatable.
    static void Place(GameParts& parts);
};

}  // namespace game
