#include "game/ui/healthPage.h"

#include "engine/core/Device.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/GetSaveBeforeLoad.h"

namespace game {

bool healthPage::IsUprightPhone() {
    const engine::DeviceFacts& facts = engine::Device::Current();
    return GetSaveBeforeLoad::IsMobile && facts.screenHeight > facts.screenWidth;
}

void healthPage::Awake() {
    if (IsUprightPhone()) {
        if (panelRt && centreTransform) panelRt->SetWorldPosition(centreTransform->WorldPosition());
        if (image) image->enabled = true;
        if (rectMask) rectMask->enabled = true;
        SwitchUI::Awake();
        if (replaceTransform) {
            replaceTransform->SetWorldPosition(thisRt->WorldPosition() + engine::Vector2{0.0f, captionLift});
        }
        if (replaceText) replaceText->text = replaceStr;
        return;
    }
    if (panelRt) panelRt->anchoredPosition = landscapeAnchoredPosition;
    if (image) image->enabled = false;
    if (rectMask) rectMask->enabled = false;
    if (thisCanvas) thisCanvas->enabled = true;
    // Always on screen, so always fully drawn and able to take taps.
    if (cg) {
        cg->alpha = 1.0f;
        cg->interactable = true;
        cg->blocksRaycasts = true;
    }
    thisRt = &node->rect;
    button = GetComponent<engine::Button>();
    node->SetActive(false);
}

}  // namespace game
