/*
 * The first label to wake claims the shared pointer; a later one destroys its node and leaves it.
 */
#include "game/views/PhoneText.h"

#include "engine/core/Node.h"

namespace game {

void PhoneText::Awake() {
    if (instance && instance != this) {
        node->Destroy();
        return;
    }
    instance = this;
    TextController::Awake();
}

void PhoneText::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
