#pragma once

#include <utility>

#include "engine/render/Gl.h"

namespace engine::render {

// Owns one OpenGL object name and deletes it with its context still current.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { reset(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    // The OpenGL name, 0 when empty.
    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // Deletes the object now.
    void reset() {
        if (id_ != 0) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

// The deleters of each kind of object.
inline void deleteGlBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void deleteGlVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void deleteGlTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void deleteGlFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void deleteGlRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }

using GlBuffer = GlHandle<deleteGlBuffer>;
using GlVertexArray = GlHandle<deleteGlVertexArray>;
using GlTexture = GlHandle<deleteGlTexture>;
using GlFramebuffer = GlHandle<deleteGlFramebuffer>;
using GlRenderbuffer = GlHandle<deleteGlRenderbuffer>;

// Makes a new buffer, vertex array or texture name.
inline GlBuffer makeGlBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
inline GlVertexArray makeGlVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
inline GlTexture makeGlTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

}  // namespace engine::render
