// A small interface scene for the toolkit's tests: one screen-space canvas at the
// 1920 × 1080 reference (so a canvas point (x, y) is the pixel (960 + x, 540 − y)), an
// event system and helpers that build buttons and feed the pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace uitest {

using namespace engine;

// The pixel of a point of the reference screen canvas.
inline Vector2 Px(Vector2 canvasPoint) { return {960.0f + canvasPoint.x, 540.0f - canvasPoint.y}; }

// A child that wants a given area: its height is area / width, as wrapped text does.
class WrappingBlock : public Component, public LayoutElement {
public:
    float area = 10000.0f;
    float naturalWidth = 400.0f;
    Vector2 PreferredSize(float availableWidth) const override {
        const float w = std::min(naturalWidth, std::max(1.0f, availableWidth));
        return {w, area / w};
    }
};

class UiScene : public ::testing::Test {
protected:
    Scene scene{"Ui", nullptr, 1};
    EventSystem* events = scene.AddHook<EventSystem>();
    Canvas* canvas = Canvas::Create(scene, "Screen", RenderMode::ScreenSpace);

    Node* Box(Node* parent, const std::string& name, Vector2 centre, Vector2 size) {
        Node* n = parent->CreateChild(name);
        n->rect.anchoredPosition = centre;
        n->rect.sizeDelta = size;
        return n;
    }

    Image* Panel(Node* parent, const std::string& name, Vector2 centre, Vector2 size) {
        return Box(parent, name, centre, size)->AddComponent<Image>();
    }

    // A button whose image is its target graphic; every click adds one to clicks[name].
    Button* MakeButton(Node* parent, const std::string& name, Vector2 centre, Vector2 size, int* clicks) {
        Node* n = Box(parent, name, centre, size);
        auto* image = n->AddComponent<Image>();
        auto* b = n->AddComponent<Button>();
        b->targetGraphic = image;
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    void Frame() {
        scene.Tick(1.0f / 60.0f);
        scene.LateFrame();
    }

    void Click(Vector2 canvasPoint) {
        events->PointerDown(Px(canvasPoint));
        events->PointerUp(Px(canvasPoint));
        Frame();
    }
};

}  // namespace uitest
