#pragma once

#include <memory>

#include "engine/render/bitmap.h"

namespace sw {

/// One typeface. Measures are in ems and unhinted, so they hold at every size.
class FontFile {
public:
    struct Picture {
        /// In the alpha channel; without pixels for a blank.
        Bitmap coverage;
        /// The bottom left one, from the pen.
        Size2 corner;
    };

    /// Throws `IoError`.
    explicit FontFile(const char* path);
    ~FontFile();

    bool Has(char32_t code) const;
    float Advance(char32_t code) const;
    float Kerning(char32_t left, char32_t right) const;
    Picture Render(char32_t code, int pixelsPerEm);

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
};

}  // namespace sw
