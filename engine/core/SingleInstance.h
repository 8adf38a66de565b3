// engine/core/SingleInstance.h — a service reached through a static instance.
//
// The first component of type T to claim the instance keeps it; a later one removes
// itself (its whole node) when created, so a scene reload that builds a second copy of a
// surviving service ends up with just the first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

template <class T>
class SingleInstance {
public:
    static inline T* instance = nullptr;

protected:
    // Call from Awake. Returns false when another instance exists; this one is then
    // removed at the end of the frame and should do nothing more.
    bool ClaimInstance(T* self) {
        if (instance && instance != self) {
            self->node->Destroy();
            return false;
        }
        instance = self;
        return true;
    }
    // Call from OnDestroy.
    void ReleaseInstance(T* self) {
        if (instance == self) instance = nullptr;
    }
};

}  // namespace engine
