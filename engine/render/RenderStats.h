// engine/render/RenderStats.h — what one frame cost the GPU, for the driver and benchmarks.
#pragma once

#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;            // glDrawElements calls issued for the frame
    std::int64_t vertices = 0;    // vertices submitted
    std::int64_t indices = 0;     // indices submitted (three per triangle)
    int batches = 0;              // batches in the frame's draw list
    int textureUploads = 0;       // texture (sub)uploads made for the frame
    // True when the frame's draw list matched the previous one and nothing was sent to
    // the GPU: the picture on screen is already right.
    bool reused = false;

    // The cost of the last frame the process actually drew (a reused frame keeps the one
    // before it), for the driver's `state`; all zero in a build that never draws.
    static RenderStats& LastDrawn() {
        static RenderStats last;
        return last;
    }
};

}  // namespace engine
