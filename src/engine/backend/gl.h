#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include <GLES3/gl31.h>

#include "engine/render/bitmap.h"

namespace sw::gl {

template <auto generate, auto release>
class Object {
public:
    Object() { generate(1, &name); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() { release(1, &name); }

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using Buffer = Object<glGenBuffers, glDeleteBuffers>;
using VertexArray = Object<glGenVertexArrays, glDeleteVertexArrays>;
using Texture = Object<glGenTextures, glDeleteTextures>;
using Renderbuffer = Object<glGenRenderbuffers, glDeleteRenderbuffers>;
using Framebuffer = Object<glGenFramebuffers, glDeleteFramebuffers>;

/// A vertex shader for programs to share. Where the driver can put programs together from parts (OpenGL ES 3.1), it
/// is compiled once for all of them, as the driver keeps each compiled shader for good; elsewhere each program
/// compiles its own. The text must outlive it.
class VertexStage {
public:
    explicit VertexStage(const char* itsSource, const char* itsDefines = "") : source(itsSource), defines(itsDefines) {}
    VertexStage(const VertexStage&) = delete;
    ~VertexStage() { glDeleteProgram(name); }

    const char* Source() const { return source; }
    const char* Defines() const { return defines; }
    /// The shared part, made on first use. Only where programs are put together from parts.
    GLuint Part();

private:
    const char* source;
    const char* defines;
    GLuint name = 0;
};

/// Compiled when it is first used. The texts must outlive it, and the vertex stage the program. The fragment
/// shader must declare every output of the vertex stage as an input, as programs put together from parts must match
/// exactly; what it does not read costs nothing.
class Program {
public:
    Program(VertexStage& itsVertex, const char* itsFragment, const char* itsDefines = "")
        : vertex(itsVertex), fragment(itsFragment), defines(itsDefines) {}
    Program(const Program&) = delete;
    ~Program();

    void Use();
    /// Each sets the uniform in every stage that declares it. The program must be in use.
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vec2 value);
    void Set(const char* uniform, std::span<const Vec3> values);
    void Set(const char* uniform, std::span<const Vec4> values);
    void Set(const char* uniform, const Mat4& value);

private:
    /// Calls `set` with each stage's program and the uniform's place there.
    template <class Setter>
    void ForEachPlace(const char* uniform, Setter set) const;

    VertexStage& vertex;
    const char* fragment;
    const char* defines;
    /// The whole program, or its fragment part where programs are put together from parts.
    GLuint name = 0;
    GLuint pipeline = 0;
};

/// Whether the driver puts programs together from parts. Known once a context is current.
bool HasProgramParts();

struct Attribute {
    GLint count;
    std::size_t offset;
    GLenum type = GL_FLOAT;
};

/// Reads the attributes from the bound array buffer into the locations from `first` on.
void SetAttributes(GLuint first, GLsizei stride, GLuint divisor, std::initializer_list<Attribute> attributes);
/// Binds `texture` and gives it room, and `pixels` unless they are null. It is sampled smoothly.
void Allocate(const Texture& texture, Size2 size, const Color32* pixels);

}  // namespace sw::gl
