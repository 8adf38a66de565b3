/*
 * Listens to a card panel's show and unshow events from Start to OnDestroy, and passes them to the
 * phone's page tracker to disable the shared quit button or to hand it back to the side-game page.
 */
#include "game/sidegame/CardShowPage.h"

#include "game/ui/BasicShowPage.h"
#include "game/ui/CurrentUI.h"

namespace game {

void CardShowPage::Guard(BasicShowPage* panel, CurrentUI* pages, SwitchUI* game) {
    basicPage = panel;
    currentUI = pages;
    gameUI = game;
}

void CardShowPage::Start() {
    if (!basicPage) return;
    basicPage->OnShowEvent.Add(this, &CardShowPage::OnShowAction);
    basicPage->OnUnShowEvent.Add(this, &CardShowPage::OnUnShowAction);
}

// Removes the same two handlers Start added, so basicPage must not be changed in between.
void CardShowPage::OnDestroy() {
    if (!basicPage) return;
    basicPage->OnShowEvent.Remove(this, &CardShowPage::OnShowAction);
    basicPage->OnUnShowEvent.Remove(this, &CardShowPage::OnUnShowAction);
}

void CardShowPage::OnShowAction() {
    if (currentUI) currentUI->DrawCardDisabledUI();
}

void CardShowPage::OnUnShowAction() {
    if (currentUI) currentUI->DrawCardResetEnabledUI(gameUI);
}

}  // namespace game
