// tests/window/RenderFixture.h — draws small scenes offscreen and reads their pixels.
//
// Every test here needs a display with GLES 2 (Xvfb with Mesa is enough). Without one the
// fixture skips the test rather than failing it, so the suite stays green on a machine
// that cannot open windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace heatwave_test {

// Opens a hidden window for its GL context, builds a small scene, renders it into an offscreen
// target and returns the pixels as a plain picture that can be probed by position or counted by
// colour. A test calls MakeScene first and passes the result to Render, which may be repeated
// after nodes are changed. Window, renderer, target and director are fixture members, so each test
// starts with new ones, and stats_ describes the latest Render.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Top row first, as screenshots are.
struct Picture {
    int width = 0;
    int height = 0;
    // Four bytes a pixel in the order r, g, b, a, with no padding between rows. Empty if the
    // render target could not be created.
    std::vector<std::uint8_t> pixels;

    Rgba At(int x, int y) const {
        // The caller keeps x and y inside the picture. At width 640, pixel (2, 1) starts at byte
        // (640 + 2) * 4 = 2568.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Pixels within the box whose brightness (r+g+b)/3 is below `level`.
    int CountDarker(int x0, int y0, int x1, int y1, int level) const {
        int n = 0;
        // x1 and y1 are exclusive, so the box 0, 0, 640, 360 covers a whole picture of that size.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgba p = At(x, y);
                if ((p.r + p.g + p.b) / 3 < level) ++n;
            }
        }
        return n;
    }
    int CountNear(int x0, int y0, int x1, int y1, engine::Color c, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (Near(At(x, y), c, tolerance)) ++n;
            }
        }
        return n;
    }
    // Each of r, g and b must be within the tolerance by itself; alpha is not compared.
    static bool Near(Rgba p, engine::Color c, int tolerance) {
        // Adding a half rounds to the nearest byte: 0.5 gives 128.0 and so 128, where plain
        // truncation of 127.5 would give 127.
        const auto byte = [](float f) { return static_cast<int>(f * 255.0f + 0.5f); };
        return std::abs(p.r - byte(c.r)) <= tolerance && std::abs(p.g - byte(c.g)) <= tolerance &&
               std::abs(p.b - byte(c.b)) <= tolerance;
    }
};

inline ::testing::AssertionResult ColorNear(Rgba p, engine::Color c, int tolerance = 3) {
    if (Picture::Near(p, c, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << p.r << "," << p.g << "," << p.b << ") is not near ("
           << static_cast<int>(c.r * 255 + 0.5f) << "," << static_cast<int>(c.g * 255 + 0.5f)
           << "," << static_cast<int>(c.b * 255 + 0.5f) << ")";
}

class RenderTest : public ::testing::Test {
protected:
    // In bytes this is 51, 102, 153. The channels differ, so swapped red and blue would show up in
    // a comparison.
    static constexpr engine::Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};

    void SetUp() override {
        engine::WindowSettings hidden;
        hidden.visible = false;
        hidden.width = 64;
        hidden.height = 64;
        hidden.vsync = false;
        std::string error;
        // A skip here returns from SetUp and keeps the test body from running, but TearDown still
        // runs.
        if (!window_.Open(hidden, error)) GTEST_SKIP() << "no display: " << error;
        // The directory is read at this point, so a derived fixture has to set it before calling
        // this SetUp.
        renderer_ = std::make_unique<engine::SceneRenderer>(spritesDirectory_);
        ASSERT_TRUE(renderer_->Init(error)) << error;
    }

    void TearDown() override {
        // After a skip the window is not open and there is nothing to release. Otherwise the GL
        // objects go first, while the window's context still exists.
        if (window_.IsOpen()) {
            target_.Destroy();
            if (renderer_) renderer_->Shutdown();
            window_.Close();
        }
    }

    // Builds a scene with a camera (clearing to kBackground) and one screen canvas, then
    // lets `build` fill the canvas.
    engine::Scene& MakeScene(const std::function<void(engine::Scene&, engine::Node* canvas)>& build,
                             int width = 640, int height = 360) {
        // The lambda holds its own copy of build, so it does not depend on the caller's argument
        // staying alive.
        director_.Register("Test", [build](engine::Scene& s) {
            engine::Node* cam = s.CreateNode("Camera");
            auto* camera = cam->AddComponent<engine::Camera>();
            camera->clearColor = kBackground;
            engine::Canvas* canvas = engine::Canvas::Create(s, "Canvas", engine::RenderMode::ScreenSpace);
            build(s, canvas->node);
        });
        director_.Load("Test");
        engine::Scene& scene = *director_.current();
        // Set before the tick, so whatever the first frame computes already has the requested
        // size.
        engine::SceneRenderer::SetScreenSize(scene, width, height);
        director_.Tick(1.0f / 60.0f);
        return scene;
    }

    Picture Render(engine::Scene& scene, int width = 640, int height = 360, bool allowReuse = false) {
        Picture p;
        std::string error;
        // Calls with the same size keep the target, so a reused frame, which issues no draw calls,
        // can still be read back from it.
        if (target_.width() != width || target_.height() != height) {
            if (!target_.Create(width, height, error)) {
                ADD_FAILURE() << error;
                // The picture returned here is 0 by 0 with no pixels, so At must not be called on
                // it.
                return p;
            }
        }
        engine::SceneRenderer::SetScreenSize(scene, width, height);
        target_.Bind();
        stats_ = renderer_->Render(scene, width, height, allowReuse);
        p.width = width;
        p.height = height;
        p.pixels = target_.ReadPixels();
        engine::RenderTarget::Unbind();
        return p;
    }

    // Writes the picture for a person to look at when HEATWAVE_TEST_PICTURES names a folder.
    static void Keep(const Picture& p, const std::string& name) {
        const char* folder = std::getenv("HEATWAVE_TEST_PICTURES");
        if (!folder || !*folder || p.pixels.empty()) return;
        std::string error;
        engine::PngWriter::Write(std::string(folder) + "/" + name + ".png", p.width, p.height,
                                 p.pixels, true, error);
    }

    std::string spritesDirectory_;  // empty: the shipped atlas
    // Declared before the renderer and the target, so it is destroyed after them.
    engine::DesktopWindow window_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    engine::RenderTarget target_;
    engine::SceneDirector director_;
    engine::RenderStats stats_;
};

}  // namespace heatwave_test
