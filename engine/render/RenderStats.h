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
};

}  // namespace engine
