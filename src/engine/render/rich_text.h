#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace sw {

struct StyledCharacter {
    char32_t code = 0;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    /// `code` is of the icon font.
    bool icon = false;
    /// Relative to the text's own size.
    float scale = 1;
    std::optional<Color> color;
};

/// Replaces the content of `characters`. Takes any bytes: bad UTF-8 becomes U+FFFD, and whatever is not one of these
/// tags stays text: `<b>`, `<i>`, `<s>`, `<color=#rgb|#rrggbb|#rrggbbaa|name>`, `<size=N|N%|+N|-N>`, their closing
/// forms, `<br>` and `<icon=name>`. `size` is the text's own, which `<size=N>` is measured against.
void ParseRichText(std::string_view text, float size, std::vector<StyledCharacter>& characters);
/// The same for text in which tags mean nothing.
void ParsePlainText(std::string_view text, std::vector<StyledCharacter>& characters);

/// What a reader sees of rich text, less its icons.
std::string StripRichText(std::string_view text);

}  // namespace sw
