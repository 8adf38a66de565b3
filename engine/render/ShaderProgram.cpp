/*
 * Compiles and links a vertex and a fragment shader into one GL program and owns its name. Build
 * passes each source through Compile and then links, and a failure puts the driver's log into the
 * caller's error string. An id_ of 0 means there is no program, which is also the state of a
 * moved-from object. Building and deleting need a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/render/Gl.h"

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null, so 1 means an empty log.
    if (length <= 1) return {};
    std::vector<char> log(static_cast<std::size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return std::string(log.data());
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return {};
    std::vector<char> log(static_cast<std::size_t>(length));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        error = "glCreateShader failed (is a GL context current?)";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader is deleted.
        error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test a self-move would delete the program it is meant to keep.
    if (this != &other) {
        Destroy();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

ShaderProgram::~ShaderProgram() { Destroy(); }

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                          std::initializer_list<std::pair<std::uint32_t, const char*>> attributes,
                          std::string& error) {
    // The old program goes first, so a failed Build leaves the object empty, not holding its
    // predecessor.
    Destroy();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bound locations take effect only at link time, so this must come before glLinkProgram.
    for (const auto& [location, name] : attributes) glBindAttribLocation(program, location, name);
    glLinkProgram(program);
    // GL keeps an attached shader alive until its program is deleted, so both can be released now,
    // whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + ProgramLog(program);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

void ShaderProgram::Destroy() {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = 0;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Uniform(const char* name) const {
    // GL itself returns -1 for an unknown uniform, and glUniform calls ignore that location.
    return id_ != 0 ? glGetUniformLocation(id_, name) : -1;
}

}  // namespace engine
