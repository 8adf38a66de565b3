/*
 * Keeps the player's cards and shows them as entries in the box. Awake seeds the progress with the
 * card list's amounts, Start applies a restore that came early and then sorts the card ids into
 * rarity pools, and GetRandomCard draws from those pools. IncreaseCharacterAmount counts a drawn
 * copy, builds the entry for a first one, announces it and checks for a full collection. Each
 * count lives twice, in the card's record and in the progress, and SetAmount writes both.
 */
#include "game/sidegame/CardBox.h"

#include <algorithm>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/GameEnd.h"

namespace game {

void CardBox::Bind(GameEnd* end, SideGameProgress* sideGame, BasicShowPage* page) {
    gameEnd = end;
    progress = sideGame;
    bsp = page;
}

void CardBox::Collect(std::vector<Character> cards, CharacterTemplate entry) {
    characterList = std::move(cards);
    characterPrefab = std::move(entry);
}

// The progress counts are cleared before the list's amounts go in, so nothing from an earlier game
// stays behind. Cards and progress must therefore be set before this runs, and a loaded game has
// to be restored after it.
void CardBox::Awake() {
    FlowLayoutTransform = node;
    boxGroup = GetComponent<engine::ToggleGroup>();
    if (entries_.size() < characterList.size()) entries_.resize(characterList.size());
    std::vector<int>& amounts = Progress().cardAmounts;
    amounts.assign(characterList.size(), 0);
    for (Character& cha : characterList) SetAmount(cha, cha.amount);
}

// The progress is indexed by card id, not by place in the list, and grows when an id lies beyond
// its end: id 12 in a vector of 10 makes it 13 long, with zeros between. A negative id has no
// slot, so only the record changes.
void CardBox::SetAmount(Character& cha, int amount) {
    cha.amount = amount;
    std::vector<int>& amounts = Progress().cardAmounts;
    if (cha.id < 0) return;
    const std::size_t slot = static_cast<std::size_t>(cha.id);
    if (slot >= amounts.size()) amounts.resize(slot + 1, 0);
    amounts[slot] = amount;
}

void CardBox::Start() {
    started_ = true;
    if (progressText) progressText->text = "已收集 0/" + std::to_string(characterList.size());
    if (pendingRestore_) {
        pendingRestore_ = false;
        ApplyRestore(pendingSaved_, pendingBackImageId_);
        pendingSaved_.clear();
    }
    BuildPools();
}

// Before the start step the arguments are copied, so the caller's list need not outlive the call;
// a second early call replaces the first.
void CardBox::Restore(const std::vector<Character>& saved, int savedBackImageId) {
    // Entries are built from their template, which awakens what it makes at once; that
    // must wait until the scene's own creation steps have all run.
    if (!started_) {
        pendingRestore_ = true;
        pendingSaved_ = saved;
        pendingBackImageId_ = savedBackImageId;
        return;
    }
    ApplyRestore(saved, savedBackImageId);
}

// Counts come first, then missing entries, then the background and the labels, because each step
// reads what the one before it wrote. Cards the save doesn't mention keep their amounts. No
// collected event is sent and no ending is checked here: a collection restored full starts the
// ending only at the next copy counted.
void CardBox::ApplyRestore(const std::vector<Character>& saved, int savedBackImageId) {
    // By id, not by place: a record's list in another order still owns the same cards.
    for (const Character& s : saved) {
        if (Character* cha = FindCharacterById(s.id)) SetAmount(*cha, std::max(0, s.amount));
    }
    for (Character& cha : characterList) {
        if (cha.amount > 0 && !cha.characterObject) CreateCharacterPrefab(cha);
    }
    // The background is a card the player owns; a saved choice of a card that is not
    // owned (or not in the list) leaves the scene's own background.
    if (!saved.empty() && !characterList.empty()) {
        const Character* chosen = FindCharacterById(savedBackImageId);
        if (chosen && chosen->amount > 0) SetBackImageByIndex(savedBackImageId);
    }
    for (const Character& cha : characterList) ShowAmount(cha);
}

// Goes by ids from 0 up to the list's size, so a card whose id lies outside that range gets into
// no pool and can't be drawn. A type that is neither rare nor ssr counts as normal.
void CardBox::BuildPools() {
    normalCardId.clear();
    rareCardId.clear();
    ssrCardId.clear();
    for (int id = 0; id < static_cast<int>(characterList.size()); ++id) {
        const Character* cha = FindCharacterById(id);
        if (!cha) continue;
        if (cha->type == CardType::rare) {
            rareCardId.push_back(id);
        } else if (cha->type == CardType::ssr) {
            ssrCardId.push_back(id);
        } else {
            normalCardId.push_back(id);
        }
    }
}

const std::vector<int>& CardBox::Pool(CardType type) const {
    if (type == CardType::rare) return rareCardId;
    if (type == CardType::ssr) return ssrCardId;
    return normalCardId;
}

Character* CardBox::GetRandomCard() {
    // Of the 1000 equally likely values, 0 to 19 mean SSR, 20 to 99 rare and 100 to 999 normal.
    const int r = random().Range(0, 1000);
    const std::vector<int>* pool = r < 20 ? &ssrCardId : r < 100 ? &rareCardId : &normalCardId;
    // The content always has every rarity; should one be missing, the draw falls back
    // to the commonest pool that has cards rather than failing.
    for (const std::vector<int>* fallback : {&normalCardId, &rareCardId, &ssrCardId}) {
        if (!pool->empty()) break;
        pool = fallback;
    }
    if (pool->empty()) return nullptr;
    const int at = random().Range(0, static_cast<int>(pool->size()));
    return FindCharacterById((*pool)[static_cast<std::size_t>(at)]);
}

// The order matters: the count is written before the labels and the completeness test read it, and
// the entry must exist before SetBackImageByIndex can switch its toggle on. Listeners of the event
// therefore see a box already up to date, and they run before an ending can start.
void CardBox::IncreaseCharacterAmount(Character& character) {
    SetAmount(character, character.amount + 1);
    if (!character.characterObject) {
        CreateCharacterPrefab(character);
        SetBackImageByIndex(character.id);
    }
    ShowAmount(character);
    CardCollectedEvent.Invoke(CardCollected{character.id, character.amount});
    if (!IsFullCharacter && IsComplete()) {
        IsFullCharacter = true;
        if (gameEnd) gameEnd->StartGameEnd(3);
    }
}

bool CardBox::IsComplete() const {
    // all_of is true for an empty range, so without this test a box with no cards would count as
    // complete.
    if (characterList.empty()) return false;
    return std::all_of(characterList.begin(), characterList.end(), [](const Character& c) { return c.amount != 0; });
}

int CardBox::OwnedCount() const {
    return static_cast<int>(
        std::count_if(characterList.begin(), characterList.end(), [](const Character& c) { return c.amount > 0; }));
}

Character* CardBox::FindCharacterById(int id) {
    return const_cast<Character*>(static_cast<const CardBox*>(this)->FindCharacterById(id));
}

// Tries the place equal to the id first, which hits at once for a list in id order, and searches
// the whole list otherwise; the first match wins. The pointer leads into characterList, so it
// holds only while that vector isn't resized or replaced.
const Character* CardBox::FindCharacterById(int id) const {
    if (id >= 0 && id < static_cast<int>(characterList.size()) &&
        characterList[static_cast<std::size_t>(id)].id == id) {
        return &characterList[static_cast<std::size_t>(id)];
    }
    for (const Character& c : characterList) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

void CardBox::CreateCharacterPrefab(Character& cha) {
    if (!characterPrefab || !FlowLayoutTransform) return;
    CharacterEntry entry = scene().Instantiate([&] { return characterPrefab(scene()); });
    if (!entry.node) return;
    entry.node->name = characterPrefabName + std::to_string(cha.id);
    entry.node->SetParent(FlowLayoutTransform, false);
    // The entry takes its card's place in id order, over the grey tile that held it.
    const std::size_t slot = static_cast<std::size_t>(cha.id);
    // A sibling index means something only among children of the same parent, hence the parent
    // test. The entry takes the tile's index and the tile is then hidden, so the order by id stays
    // unbroken.
    if (slot < placeholders.size() && placeholders[slot] && placeholders[slot]->parent() == FlowLayoutTransform) {
        entry.node->SetSiblingIndex(placeholders[slot]->GetSiblingIndex());
        placeholders[slot]->SetActive(false);
    }
    cha.characterObject = entry.node;
    if (entry.image) entry.image->sprite = cha.icon;
    if (entry.toggle) {
        entry.toggle->SetGroup(boxGroup);
        // The handler keeps the id by value and looks the card up on each tap, so it doesn't
        // depend on where the record lies in memory.
        const int id = cha.id;
        entry.toggle->onValueChanged.Add([this, id](bool on) {
            if (on) OnToggleIsOn(id);
        });
    }
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    entries_[slot] = entry;
}

// The index is a card id. It is stored as the chosen background even if no card has it, while the
// pictures change only for a card that is found.
void CardBox::SetBackImageByIndex(int index) {
    Progress().backImageId = index;
    const Character* cha = FindCharacterById(index);
    if (GameBackImage && cha) {
        GameBackImage->sprite = cha->BackImage;
        GameBackImage->node->SetActive(true);
    }
    if (PhoneBackImage && cha) {
        PhoneBackImage->sprite = cha->BackImage;
        PhoneBackImage->node->SetActive(true);
    }
    MarkChosen(index);
}

void CardBox::ShowAmount(const Character& cha) const {
    // The total is rewritten before the entry is looked up, so it stays right even for a card that
    // has no entry or no copies label.
    if (progressText) {
        progressText->text = "已收集 " + std::to_string(OwnedCount()) + "/" + std::to_string(characterList.size());
    }
    const std::size_t slot = static_cast<std::size_t>(cha.id);
    if (slot >= entries_.size() || !entries_[slot].amountText) return;
    entries_[slot].amountText->text = "×" + std::to_string(cha.amount);
}

// The box's toggles show which card is behind the game, also when a new card took the
// place by itself; setting them quietly keeps the choice from running twice.
void CardBox::MarkChosen(int index) const {
    const std::size_t slot = static_cast<std::size_t>(index);
    if (index < 0 || slot >= entries_.size() || !entries_[slot].toggle) return;
    entries_[slot].toggle->SetIsOnWithoutNotify(true);
    if (boxGroup) {
        for (engine::Toggle* t : boxGroup->toggles()) {
            if (t != entries_[slot].toggle) t->SetIsOnWithoutNotify(false);
        }
    }
}

}  // namespace game
