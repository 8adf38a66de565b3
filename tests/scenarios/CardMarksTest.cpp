// The marks of every shipped card as the player sees them on the real travel panel, in
// both layouts: each mark's strokes stay inside their own column, clear of the next
// mark's caption.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "tests/scenarios/ScenarioDriver.h"

TEST(CardMarks, EveryShippedMarkFitsItsColumnOnTheWideAndTheNarrowCard) {
    for (const char* device : {"desktop", "phone"}) {
        SCOPED_TRACE(device);
        ScenarioDriver game(1, device);
        engine::Scene* scene = game.director.current();
        ASSERT_NE(scene, nullptr);
        const std::string list = std::string(device) == "phone"
                                     ? "Phone/Screen/Travel/TravelPanel/Scroll/Content/Cards/ActionList"
                                     : "Play/TravelPanel/Scroll/Content/Cards/ActionList";
        engine::Node* listNode = scene->Find(list);
        ASSERT_NE(listNode, nullptr);
        const auto* manager = listNode->GetComponent<game::LocationActionManager>();
        ASSERT_NE(manager, nullptr);
        int checked = 0;
        for (game::LocationAction* card : manager->Actions()) {
            if (!card) continue;
            // Every card is laid out as it would be shown, whether or not it is at this
            // place: the width comes from the list, the marks from the card's content.
            card->node->SetActive(true);
            card->SetProperty();
            game.Run("frames 1");
            for (const engine::Label* mark : {card->hotUI, card->energyUI, card->waterUI}) {
                SCOPED_TRACE(card->ActionName + " " + mark->text);
                const engine::Node* group = mark->node->parent();
                const float column = group->rect.Size().x;
                const float strokes = mark->PreferredSize(1.0e6f).x;
                EXPECT_LE(mark->node->rect.anchoredPosition.x + strokes, column);
                ++checked;
            }
            card->node->SetActive(false);
        }
        EXPECT_GE(checked, 60);
    }
}
