// game/sidegame/CardBox.h — every card of the game, the copies owned, and the box that
// shows the collection.
//
// The first copy of a card gives it an entry in the box and makes its large picture the
// game's background at once; tapping an entry's toggle chooses that card again later.
// Draws pick a rarity first (2 % SSR, 8 % rare, 90 % normal, however many cards each
// rarity has) and then a card of that rarity, owned or not. Owning every card starts the
// collection ending, once per scene.
//
// The box lists the cards in id order: a card not owned yet holds its place with a
// grey "unknown" tile, which the card's own entry replaces when the first copy comes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/state/Character.h"
#include "game/state/Required.h"
#include "game/state/SideGameProgress.h"

namespace engine {
class Image;
class Label;
class Node;
class Scene;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace game {

class BasicShowPage;
class GameEnd;

// What the entry template builds: a fresh subtree under the scene root with a picture
// and a toggle (and, if the layout shows it, a label for the number of copies).
struct CharacterEntry {
    engine::Node* node = nullptr;
    engine::Image* image = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Label* amountText = nullptr;
};

// A copy of a card has come to the player: which card, and how many copies are owned now.
struct CardCollected {
    int id = 0;
    int amount = 0;
};

class CardBox final : public engine::Component {
public:
    using CharacterTemplate = std::function<CharacterEntry(engine::Scene&)>;

    // Scene data, set by the scene builder.
    CharacterTemplate characterPrefab;
    std::string characterPrefabName = "Character";  // entries are named this + card id
    // Every card, in id order. Pictures, names and rarities are content; each record's
    // amount shows the copies the progress counts (the box writes both together).
    std::vector<Character> characterList;
    engine::Image* GameBackImage = nullptr;          // the game's background picture
    // The side game's progress, the game state's section (set by the builder): the
    // copies owned and the background card live there. Required. On waking, the progress takes the card list's amounts as the new game's.
    SideGameProgress* progress = nullptr;
    SideGameProgress& Progress() { return Required(progress); }
    const SideGameProgress& Progress() const { return Required(progress); }
    int BackImageId() const { return Progress().backImageId; }
    // Each copy drawn, after it is counted and shown.
    engine::Event<CardCollected> CardCollectedEvent;
    BasicShowPage* bsp = nullptr;
    GameEnd* gameEnd = nullptr;
    // The place holders of cards not yet owned, by card id (may be empty).
    std::vector<engine::Node*> placeholders;
    // The phone's wallpaper, which shows the same picture where the phone fills the
    // screen and hides the game's background (optional).
    engine::Image* PhoneBackImage = nullptr;
    // "已收集 n/total" (optional).
    engine::Label* progressText = nullptr;

    // The end it reports a full collection to, the game state's section it keeps the
    // copies in, and its page.
    void Bind(GameEnd* end, SideGameProgress* sideGame, BasicShowPage* page);
    // Every card, in id order, and the template of an owned card's entry.
    void Collect(std::vector<Character> cards, CharacterTemplate entry);

    // The box is this component's own node: its flow layout and its toggle group.
    void Awake() override;
    void Start() override;

    // A loaded game's collection: the copies of each card (matched by id, wherever the
    // saved entry stands; an id the box lacks is passed over) and the chosen background. Called before the scene starts, it takes
    // effect in the start step. Negative amounts count as none.
    void Restore(const std::vector<Character>& saved, int savedBackImageId);

    Character* GetRandomCard();
    void IncreaseCharacterAmount(Character& character);
    Character* FindCharacterById(int id);
    const Character* FindCharacterById(int id) const;
    void CreateCharacterPrefab(Character& cha);
    void SetBackImageByIndex(int index);
    void OnToggleIsOn(int index) { SetBackImageByIndex(index); }

    // Every card owned at least once.
    bool IsComplete() const;
    int OwnedCount() const;
    const std::vector<int>& Pool(CardType type) const;
    // The ids of each rarity, ascending; rebuilt when the scene starts.
    void BuildPools();

private:
    // Writes a card's copies into the progress and its record alike.
    void SetAmount(Character& cha, int amount);
    void ApplyRestore(const std::vector<Character>& saved, int savedBackImageId);
    void ShowAmount(const Character& cha) const;
    void MarkChosen(int index) const;

    engine::ToggleGroup* boxGroup = nullptr;
    engine::Node* FlowLayoutTransform = nullptr;
    std::vector<int> normalCardId;
    std::vector<int> rareCardId;
    std::vector<int> ssrCardId;
    std::vector<CharacterEntry> entries_;  // by card id; empty node until owned
    bool IsFullCharacter = false;
    bool started_ = false;
    bool pendingRestore_ = false;
    std::vector<Character> pendingSaved_;
    int pendingBackImageId_ = 0;
};

}  // namespace game
