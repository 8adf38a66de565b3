#include "game/ui/healthPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace game {

void healthPage::Awake() {
    SwitchUI::Awake();
    Place(upright);
}

void healthPage::Place(bool isUpright) {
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
