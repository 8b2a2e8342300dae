#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "engine/input/input.h"

namespace sw {

/// Which typed or pasted characters a field accepts.
enum class TextFilter { Any, Integer, Decimal, Alphanumeric };
SW_DESCRIBE_ENUM(TextFilter, Any, Integer, Decimal, Alphanumeric)

/// One line of UTF-8 text with a caret and no selection: the editing rules behind every text field.
class TextEdit {
public:
    enum class Outcome { Ignored, CaretMoved, Changed, Submitted, Cancelled };

    Outcome Apply(const Keystroke& keystroke);

    const std::string& Text() const { return text; }
    /// Neither filtered nor limited. A different text puts the caret at its end.
    void SetText(std::string_view newText);

    /// The number of characters before the caret, as `TextLayout::CaretAt` and `IndexAt` count them.
    int Caret() const;
    void SetCaret(int index);

    /// In characters; 0 or less is no limit.
    int characterLimit = 0;
    TextFilter filter = TextFilter::Any;

private:
    std::size_t Before(std::size_t offset) const;
    std::size_t After(std::size_t offset) const;
    bool Accepts(std::string_view character) const;
    Outcome Insert(std::string_view typed);
    Outcome Erase(std::size_t from, std::size_t to);
    Outcome MoveCaret(std::size_t offset);

    std::string text;
    /// A byte offset, always between two characters.
    std::size_t caret = 0;
};

}  // namespace sw
