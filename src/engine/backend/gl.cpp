#include "engine/backend/gl.h"

#include <array>

#include <fmt/core.h>

#include "base/error.h"

namespace sw::gl {
namespace {

void Attach(GLuint program, GLenum stage, const char* defines, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const std::array texts{"#version 300 es\nprecision highp float;\n", defines, source};
    glShaderSource(shader, texts.size(), texts.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
    if (!compiled) throw Error(fmt::format("A shader does not compile: {}", log.data()));
}

}  // namespace

void Program::Use() {
    if (!name) {
        name = glCreateProgram();
        Attach(name, GL_VERTEX_SHADER, defines, vertex);
        Attach(name, GL_FRAGMENT_SHADER, defines, fragment);
        glLinkProgram(name);
        GLint linked = 0;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        std::array<char, 1024> log{};
        glGetProgramInfoLog(name, log.size(), nullptr, log.data());
        if (!linked) throw Error(fmt::format("A shader does not link: {}", log.data()));
    }
    glUseProgram(name);
}

void SetAttributes(GLuint first, GLsizei stride, GLuint divisor, std::initializer_list<Attribute> attributes) {
    for (const auto& [count, offset, type] : attributes) {
        glEnableVertexAttribArray(first);
        glVertexAttribPointer(first, count, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(first++, divisor);
    }
}

void Allocate(const Texture& texture, Size2 size, const Color32* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace sw::gl
