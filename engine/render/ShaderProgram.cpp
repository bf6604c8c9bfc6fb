/*
 * Compiles and links a vertex and a fragment shader into one OpenGL program and sets its uniforms
 * by name. Each stage is put together from a common preamble and the caller's source parts. The
 * program is stored only after a successful link, and uniform locations are looked up once and
 * then kept.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

// GLES needs a default float precision in fragment shaders; desktop GLSL 3.30 accepts and ignores it.
std::string preamble() {
    const bool gles = isGlEs();
    return std::string(gles ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\nprecision highp int;\n";
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the closing null character, so 1 also means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// Joins the parts in the order given and returns a shader the caller must delete, or 0 after
// logging the failure.
GLuint compileStage(std::string_view name, GLenum stage, std::initializer_list<std::string_view> parts) {
    std::string source = preamble();
    for (std::string_view part : parts) source += part;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    // OpenGL copies the text here, so source may go away when the function returns.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log::error("Shader \"" + std::string(name) + "\" (" +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile; its pass is skipped: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // The context that made the program must still be current here.
    if (program_ != 0) glDeleteProgram(program_);
}

bool ShaderProgram::create(std::string_view name, std::initializer_list<std::string_view> vertexParts,
                           std::initializer_list<std::string_view> fragmentParts) {
    name_ = name;
    // Both stages are compiled before either is checked, so errors in both are logged in one run.
    const GLuint vertex = compileStage(name, GL_VERTEX_SHADER, vertexParts);
    const GLuint fragment = compileStage(name, GL_FRAGMENT_SHADER, fragmentParts);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; they go away with the program, on the failure
    // path too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log::error("Shader \"" + name_ + "\" does not link; its pass is skipped: " + infoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint ShaderProgram::location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    const GLint where = glGetUniformLocation(program_, uniform);
    // A name the program does not use gives -1, which is kept as well. OpenGL ignores a glUniform
    // call with location -1, so setting such a uniform does nothing.
    locations_.emplace(uniform, where);
    return where;
}

// The setters write to the program in use, so use() must come first.
void ShaderProgram::set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
void ShaderProgram::set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
void ShaderProgram::set(const char* uniform, glm::vec2 value) {
    glUniform2fv(location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* uniform, glm::vec3 value) {
    glUniform3fv(location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* uniform, glm::vec4 value) {
    glUniform4fv(location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* uniform, const glm::mat4& value) {
    // GL_FALSE means no transposing: glm stores matrices column by column, as OpenGL expects.
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::render
