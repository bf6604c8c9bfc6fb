#pragma once

// The OpenGL functions the renderer calls. The desktop loads them through epoxy (OpenGL 3.3
// core or ES 3.0); the browser build gets WebGL 2, which is ES 3.0, from Emscripten.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render {

// True when the current context speaks OpenGL ES (and its shading language) rather than
// desktop OpenGL.
inline bool isGlEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

}  // namespace engine::render
