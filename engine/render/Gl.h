// engine/render/Gl.h — the one place the OpenGL ES 2 header is included.
//
// The desktop build talks to GLES 2 through libGLESv2 (Mesa, or a vendor driver through
// GLVND); emscripten maps the very same header onto WebGL 1. Keeping the include here
// means the renderer's sources are identical for both builds.
#pragma once

#include <GLES2/gl2.h>
