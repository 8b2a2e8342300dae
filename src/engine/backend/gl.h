#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include <GLES3/gl3.h>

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

/// Compiled when it is first used. The texts must outlive it.
class Program {
public:
    Program(const char* itsVertex, const char* itsFragment, const char* itsDefines = "")
        : vertex(itsVertex), fragment(itsFragment), defines(itsDefines) {}
    Program(const Program&) = delete;
    ~Program() { glDeleteProgram(name); }

    void Use();
    GLint operator[](const char* uniform) const { return glGetUniformLocation(name, uniform); }

private:
    const char* vertex;
    const char* fragment;
    const char* defines;
    GLuint name = 0;
};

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
