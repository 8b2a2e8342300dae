/*
 * Builds shader programs on first use, sets their uniforms, and describes vertex layouts and
 * textures to the driver. Whether the context reaches 3.1 decides the path: there a program is a
 * pipeline of a shared vertex part and its own fragment part, elsewhere one program linked from
 * both stages. A nonzero `pipeline` marks the first path from then on, and both `Use` and the
 * uniform setters branch on it. Compile and link failures are thrown with the driver's log.
 */
#include "engine/backend/gl.h"

#include <array>

#include <fmt/core.h>

#include "base/error.h"

namespace sw::gl {
namespace {

const char* Version() {
    return HasProgramParts() ? "#version 310 es\nprecision highp float;\n"
                             : "#version 300 es\nprecision highp float;\n";
}

void Attach(GLuint program, GLenum stage, const char* defines, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants the version line before all else, so it leads. The texts are joined without
    // separators, so defines must end in their own newline.
    const std::array texts{Version(), defines, source};
    glShaderSource(shader, texts.size(), texts.data(), nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // Only marks the shader: it lives on while attached to the program. Done before the throw, so
    // that a failed compile keeps no handle of its own.
    glDeleteShader(shader);
    if (!compiled) throw Error(fmt::format("A shader does not compile: {}", log.data()));
}

void Link(GLuint program) {
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    std::array<char, 1024> log{};
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    if (!linked) throw Error(fmt::format("A shader does not link: {}", log.data()));
}

/// A program of one stage, for a pipeline.
GLuint MakePart(GLenum stage, const char* defines, const char* source) {
    const GLuint part = glCreateProgram();
    // Takes effect at linking, so it must come before `Link`.
    glProgramParameteri(part, GL_PROGRAM_SEPARABLE, GL_TRUE);
    Attach(part, stage, defines, source);
    Link(part);
    return part;
}

}  // namespace

bool HasProgramParts() {
    // Asked of the driver once and then remembered, so the first call needs a current context. 3.0
    // gives false; 3.1 and 4.0 give true.
    static const bool has = [] {
        GLint major = 0;
        GLint minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        return major > 3 || (major == 3 && minor >= 1);
    }();
    return has;
}

GLuint VertexStage::Part() {
    // A failed build throws before the assignment, so `name` stays 0 and the next call tries
    // again.
    if (!name) name = MakePart(GL_VERTEX_SHADER, defines, source);
    return name;
}

Program::~Program() {
    glDeleteProgram(name);
    // The vertex part in the pipeline belongs to the `VertexStage`, which deletes it.
    if (pipeline) glDeleteProgramPipelines(1, &pipeline);
}

void Program::Use() {
    if (!name && HasProgramParts()) {
        name = MakePart(GL_FRAGMENT_SHADER, defines, fragment);
        glGenProgramPipelines(1, &pipeline);
        glUseProgramStages(pipeline, GL_VERTEX_SHADER_BIT, vertex.Part());
        glUseProgramStages(pipeline, GL_FRAGMENT_SHADER_BIT, name);
    } else if (!name) {
        name = glCreateProgram();
        Attach(name, GL_VERTEX_SHADER, vertex.Defines(), vertex.Source());
        Attach(name, GL_FRAGMENT_SHADER, defines, fragment);
        Link(name);
    }
    if (pipeline) {
        // A program in use takes precedence over a bound pipeline, so it is cleared first.
        glUseProgram(0);
        glBindProgramPipeline(pipeline);
    } else {
        glUseProgram(name);
    }
}

template <class Setter>
void Program::ForEachPlace(const char* uniform, Setter set) const {
    if (!pipeline) {
        // Part 0 tells the setters to use the plain uniform calls, which act on the program in
        // use.
        if (const GLint place = glGetUniformLocation(name, uniform); place >= 0) set(0, place);
        return;
    }
    // Each part numbers its uniforms itself, so the place is looked up in both; a negative one
    // means that the stage has no such active uniform.
    for (const GLuint part : {vertex.Part(), name}) {
        if (const GLint place = glGetUniformLocation(part, uniform); place >= 0) set(part, place);
    }
}

void Program::Set(const char* uniform, float value) {
    ForEachPlace(uniform, [&](GLuint part, GLint place) {
        part ? glProgramUniform1f(part, place, value) : glUniform1f(place, value);
    });
}

void Program::Set(const char* uniform, Vec2 value) {
    ForEachPlace(uniform, [&](GLuint part, GLint place) {
        part ? glProgramUniform2f(part, place, value.x, value.y) : glUniform2f(place, value.x, value.y);
    });
}

void Program::Set(const char* uniform, std::span<const Vec3> values) {
    // The count is in vectors, not floats. The span must not be empty, as its first element is
    // addressed.
    const auto count = static_cast<GLsizei>(values.size());
    ForEachPlace(uniform, [&](GLuint part, GLint place) {
        part ? glProgramUniform3fv(part, place, count, &values[0].x) : glUniform3fv(place, count, &values[0].x);
    });
}

void Program::Set(const char* uniform, std::span<const Vec4> values) {
    const auto count = static_cast<GLsizei>(values.size());
    ForEachPlace(uniform, [&](GLuint part, GLint place) {
        part ? glProgramUniform4fv(part, place, count, &values[0].x) : glUniform4fv(place, count, &values[0].x);
    });
}

void Program::Set(const char* uniform, const Mat4& value) {
    ForEachPlace(uniform, [&](GLuint part, GLint place) {
        part ? glProgramUniformMatrix4fv(part, place, 1, GL_FALSE, &value[0].x)
             : glUniformMatrix4fv(place, 1, GL_FALSE, &value[0].x);
    });
}

void SetAttributes(GLuint first, GLsizei stride, GLuint divisor, std::initializer_list<Attribute> attributes) {
    for (const auto& [count, offset, type] : attributes) {
        glEnableVertexAttribArray(first);
        // Types other than float are normalized: an unsigned byte of 255 reaches the shader as
        // 1.0.
        glVertexAttribPointer(first, count, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
        // Divisor 0 steps per vertex, 1 per instance. The location advances here, after its last
        // use: from 0, six attributes take 0 to 5.
        glVertexAttribDivisor(first++, divisor);
    }
}

void Allocate(const Texture& texture, Size2 size, const Color32* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 exists, and the default filter, which reads mipmaps, would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace sw::gl
