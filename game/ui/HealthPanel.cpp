#include "game/ui/HealthPanel.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CurrentUI.h"

namespace game {

void HealthPanel::Awake() {
    SwitchUI::Awake();
    Place(upright);
}

void HealthPanel::Place(bool isUpright) {
    // Turned sideways while open as an app page: the page now stands beside the phone, so
    // the phone is given back at once, with nothing open on it; turned upright again, the
    // page opens again as it was.
    if (isUpright != upright && !isUpright) {
        StopAllSequences();  // a zoom under way ends where the new layout puts the page
        if (currentUI && currentUI->GetIsShow() && currentUI->GetEnabledUI() == this) {
            currentUI->Release();
            reopenUpright_ = true;
        }
    }
    upright = isUpright;
    thisRt = &node->rect;
    if (upright) {
        node->SetActive(true);
        if (panelRt && centreTransform) panelRt->SetWorldPosition(centreTransform->WorldPosition());
        if (image) image->enabled = true;
        if (rectMask) rectMask->enabled = true;
        if (thisCanvas) thisCanvas->enabled = false;
        if (cg) {
            cg->alpha = 0.0f;
            cg->blocksRaycasts = false;
        }
        RetakePlaces();
        if (replaceTransform) {
            // captionLift is measured on the phone at its design size; a phone drawn
            // larger (a tall upright screen) lifts the caption by as much more.
            const float k = (thisRt->LocalToWorld({0.0f, 1.0f}) - thisRt->LocalToWorld({0.0f, 0.0f})).y *
                            engine::kPixelsPerWorldUnit;
            replaceTransform->SetWorldPosition(thisRt->WorldPosition() + engine::Vector2{0.0f, captionLift * k});
        }
        if (replaceText) replaceText->text = replaceStr;
        // Unless another page was opened meanwhile.
        if (reopenUpright_ && currentUI && !currentUI->GetIsShow() && currentUI->GetEnabledUI() == this) {
            if (thisCanvas) thisCanvas->enabled = true;
            if (cg) {
                cg->alpha = 1.0f;
                cg->interactable = true;
                cg->blocksRaycasts = true;
            }
            if (panelRt) panelRt->localScale = ogscale;
            currentUI->Resume(this);
        }
        reopenUpright_ = false;
        return;
    }
    if (panelRt) {
        panelRt->anchoredPosition = landscapeAnchoredPosition;
        panelRt->localScale = {1.0f, 1.0f};
    }
    if (image) image->enabled = false;
    if (rectMask) rectMask->enabled = false;
    if (thisCanvas) thisCanvas->enabled = true;
    // Always on screen, so always fully drawn and able to take taps.
    if (cg) {
        cg->alpha = 1.0f;
        cg->interactable = true;
        cg->blocksRaycasts = true;
    }
    node->SetActive(false);
}

}  // namespace game
