#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace engine::render {

// One linked vertex + fragment program. Sources are written in the GLSL shared by
// "#version 330 core" and "#version 300 es"; the version line and precision are added here.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the parts of each stage in order; errors are logged with the name.
    bool create(std::string_view name, std::initializer_list<std::string_view> vertexParts,
                std::initializer_list<std::string_view> fragmentParts);

    bool isValid() const { return program_ != 0; }
    const std::string& name() const { return name_; }
    void use() const { glUseProgram(program_); }

    // Uniform setters by name; a name the program lacks is ignored (the compiler drops unused ones).
    void set(const char* uniform, float value);
    void set(const char* uniform, int value);
    void set(const char* uniform, glm::vec2 value);
    void set(const char* uniform, glm::vec3 value);
    void set(const char* uniform, glm::vec4 value);
    void set(const char* uniform, const glm::mat4& value);

private:
    GLint location(const char* uniform);

    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::render
