// engine/render/ShaderProgram.h — a linked GLSL ES 1.00 program with a single owner.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ~ShaderProgram();

    // Compiles and links; attributes are bound to the given locations before linking so
    // the vertex layout does not depend on what the driver picks. On failure returns
    // false and `error` holds the compiler's log.
    bool Build(const char* vertexSource, const char* fragmentSource,
               std::initializer_list<std::pair<std::uint32_t, const char*>> attributes,
               std::string& error);
    void Destroy();

    void Use() const;
    int Uniform(const char* name) const;
    std::uint32_t id() const { return id_; }
    bool valid() const { return id_ != 0; }

private:
    std::uint32_t id_ = 0;
};

}  // namespace engine
