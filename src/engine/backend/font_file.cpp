#include "engine/backend/font_file.h"

#include <optional>
#include <unordered_map>

#include <SDL_ttf.h>
#include <fmt/core.h>

#include "base/error.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/backend/sdl.h"

namespace sw {
namespace {

constexpr int measuringSize = 1024;
/// In ems. A larger difference is a ligature, which we do not draw.
constexpr float maxKerning = 0.13f;

using Face = std::unique_ptr<TTF_Font, Releaser<TTF_CloseFont>>;

struct Library {
    Library() { TTF_Init(); }
    ~Library() { TTF_Quit(); }
};

/// From memory, which spares the library a seek and a read through the file for each table and glyph it looks at.
Face Open(const std::string& bytes, const char* path) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Face face(source ? TTF_OpenFontRW(source, 1, measuringSize) : nullptr);
    if (!face) throw IoError(fmt::format("Cannot open the font {}: {}", path, TTF_GetError()));
    TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
    return face;
}

/// The blanks around the characters keep their overhangs out of the result.
int ShapedWidth(TTF_Font* face, std::initializer_list<char32_t> codes) {
    std::string text = "\u00A0";
    for (char32_t code : codes) AppendUtf8(text, code);
    text += "\u00A0";
    int width = 0;
    TTF_SizeUTF8(face, text.c_str(), &width, nullptr);
    return width;
}

}  // namespace

struct FontFile::Faces {
    Library library;
    /// The faces read from it as long as they live.
    std::string bytes;
    Face measuring;
    Face drawing;
    int drawingSize = measuringSize;
    /// Of the blanks alone, and of each character between them: a pair then takes one shaping instead of four.
    std::optional<int> blanksWidth;
    std::unordered_map<char32_t, int> shapedWidths;

    int BlanksWidth() {
        if (!blanksWidth) blanksWidth = ShapedWidth(measuring.get(), {});
        return *blanksWidth;
    }
    int WidthOf(char32_t code) {
        const auto [entry, isNew] = shapedWidths.try_emplace(code);
        if (isNew) entry->second = ShapedWidth(measuring.get(), {code}) - BlanksWidth();
        return entry->second;
    }
};

FontFile::FontFile(const char* path) : faces(std::make_unique<Faces>()) {
    faces->bytes = ReadFile(path);
    faces->measuring = Open(faces->bytes, path);
    faces->drawing = Open(faces->bytes, path);
}

FontFile::~FontFile() = default;

bool FontFile::Has(char32_t code) const {
    return TTF_GlyphIsProvided32(faces->measuring.get(), code) != 0;
}

float FontFile::Advance(char32_t code) const {
    int advance = 0;
    TTF_GlyphMetrics32(faces->measuring.get(), code, nullptr, nullptr, nullptr, nullptr, &advance);
    return static_cast<float>(advance) / measuringSize;
}

// The library's own kerning call reads only the old kerning table, which our fonts lack; its shaper reads the new one.
float FontFile::Kerning(char32_t left, char32_t right) const {
    const int apart = faces->WidthOf(left) + faces->WidthOf(right) + faces->BlanksWidth();
    const float kerning =
        static_cast<float>(ShapedWidth(faces->measuring.get(), {left, right}) - apart) / measuringSize;
    return std::abs(kerning) <= maxKerning ? kerning : 0;
}

FontFile::Picture FontFile::Render(char32_t code, int pixelsPerEm) {
    TTF_Font* face = faces->drawing.get();
    if (std::exchange(faces->drawingSize, pixelsPerEm) != pixelsPerEm) TTF_SetFontSize(face, pixelsPerEm);
    Size2 min;
    Size2 max;
    TTF_GlyphMetrics32(face, code, &min.x, &max.x, &min.y, &max.y, nullptr);
    if (max.x <= min.x || max.y <= min.y) return {};
    SdlSurface surface(TTF_RenderGlyph32_Blended(face, code, {255, 255, 255, 255}));
    if (!surface) return {};

    // The surface is a whole line of text, enlarged where the glyph sticks out of it.
    const Bitmap line = ToBitmap(std::move(surface));
    const Size2 pen{std::max(0, -min.x), line.size.y - std::max(TTF_FontAscent(face), max.y)};
    const Size2 from = glm::max(pen + min - 1, 0);
    const Size2 to = glm::min(pen + max + 1, line.size);
    Picture picture{Bitmap(glm::max(to - from, 0)), from - pen};
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) picture.coverage.At(x - from.x, y - from.y) = line.At(x, y);
    }
    return picture;
}

}  // namespace sw
