/*
 * Times a minimal textured draw, for figures that hold only the cost of the machine, SDL and the
 * driver. The window's constructor leaves its program, vertex array and texture bound, so a draw
 * sets just the viewport, blending and tint. The first frame is shown and counted from the
 * process's start; the same window then draws the blended frames, whose median is reported.
 * Failing to get a window, a context or a compiled shader throws before any figure is added.
 */
#include "bench/floors.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "bench/measure.h"

// The floors use SDL and OpenGL directly, with nothing of the game's in between.
namespace sw::bench {
namespace {

constexpr int textureSide = 256;
constexpr int blendedFrames = 60;

const char* const vertexShader = R"(#version 300 es
layout(location = 0) in vec2 corner;
out vec2 uv;
void main() {
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
})";

const char* const fragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
uniform vec4 tint;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(picture, uv) * tint;
})";

// For SDL calls only, as the reason it appends is SDL's last error.
void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what + ": " + SDL_GetError());
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw std::runtime_error("The floor's shader does not compile.");
    return shader;
}

/// A window with a context, a full-screen quad and a texture, as small as such a program can be.
class BareWindow {
public:
    BareWindow() {
        Check(SDL_Init(SDL_INIT_VIDEO) == 0, "Cannot start video");
        // SDL reads these attributes when it creates the window and context, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth, screenHeight,
                                  SDL_WINDOW_OPENGL);
        Check(window != nullptr, "Cannot open a window");
        Check(SDL_GL_CreateContext(window) != nullptr, "Cannot draw with OpenGL ES 3");
        // Swaps don't wait for the display's refresh, which would otherwise add to the first
        // frame's time.
        SDL_GL_SetSwapInterval(0);

        program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, vertexShader));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragmentShader));
        glLinkProgram(program);
        glUseProgram(program);
        tint = glGetUniformLocation(program, "tint");

        // In strip order: two triangles sharing a diagonal cover all of clip space.
        constexpr std::array<float, 8> corners{-1, -1, 1, -1, -1, 1, 1, 1};
        GLuint vertices = 0;
        GLuint buffer = 0;
        glGenVertexArrays(1, &vertices);
        glBindVertexArray(vertices);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

        std::vector<std::uint32_t> pixels(textureSide * textureSide);
        for (int y = 0; y < textureSide; ++y) {
            for (int x = 0; x < textureSide; ++x) {
                // At x = 5, y = 3 the shade is 6 and the pixel 0xff06f940: on a little-endian
                // machine, red 0x40, green 0xf9, blue 0x06, opaque.
                const auto shade = static_cast<std::uint32_t>((x ^ y) & 0xff);
                pixels[y * textureSide + x] = 0xff000000u | shade << 16 | (255 - shade) << 8 | 0x40u;
            }
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureSide, textureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The default minifying filter needs mipmaps; with only level 0 uploaded, the texture
        // would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    /// Shows the picture only when asked to, as the game's own frames are timed without showing them.
    void DrawQuads(int count, bool show) {
        glViewport(0, 0, screenWidth, screenHeight);
        glClearColor(0.1f, 0.08f, 0.25f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Blending stays on for later calls, but a single quad has alpha 1 and so still replaces
        // what is below.
        if (count > 1) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        for (int quad = 0; quad < count; ++quad) {
            // With three quads at half alpha, the last weighs 0.5, the others 0.25 and 0.125, and
            // the background 0.125.
            glUniform4f(tint, 1, 1, 1, count > 1 ? 0.5f : 1);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        if (show) SDL_GL_SwapWindow(window);
        // Waits until the drawing is done, so that the caller's time covers the rendering and not
        // just the queueing of commands.
        glFinish();
    }

private:
    SDL_Window* window = nullptr;
    GLuint program = 0;
    GLint tint = -1;
};

}  // namespace

void MeasureFloors(Moment processStart, Results& results) {
    BareWindow window;
    window.DrawQuads(1, true);
    results.Add("bare_first_frame_ms", MillisecondsSince(processStart));

    std::vector<double> frames;
    for (int frame = 0; frame < blendedFrames; ++frame) {
        const Moment start = Now();
        window.DrawQuads(3, false);
        frames.push_back(MillisecondsSince(start));
    }
    results.Add("bare_frame_ms", Median(frames));
}

}  // namespace sw::bench
