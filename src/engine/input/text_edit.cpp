/*
 * Edits one line of UTF-8 text, a keystroke at a time, and reports what came of it. `caret` is a
 * byte offset that stays on the boundary of a character, while `Caret` and `SetCaret` count in
 * characters. Typed and pasted text both go through `Insert`, which applies the filter and the
 * limit.
 */
#include "engine/input/text_edit.h"

#include "base/text.h"

namespace sw {
namespace {

bool IsContinuation(char byte) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. "é" is C3 A9, and only
    // A9 passes.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t EndOfCharacter(std::string_view text, std::size_t offset) {
    if (offset < text.size()) NextCharacter(text, offset);
    return offset;
}

}  // namespace

TextEdit::Outcome TextEdit::Apply(const Keystroke& keystroke) {
    switch (keystroke.key) {
        case Key::None: return Insert(keystroke.text);
        case Key::Paste: return Insert(Input::ClipboardText());
        // At the start of the text `Before` returns the caret itself, and `Erase` ignores the
        // empty range. `Delete` at the end works the same way.
        case Key::Backspace: return Erase(Before(caret), caret);
        case Key::Delete: return Erase(caret, After(caret));
        case Key::Left: return MoveCaret(Before(caret));
        case Key::Right: return MoveCaret(After(caret));
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(text.size());
        case Key::Enter: return Outcome::Submitted;
        case Key::Escape: return Outcome::Cancelled;
        // Copies the whole text. Neither text nor caret changes, hence `Ignored`.
        case Key::Copy: Input::SetClipboardText(text); return Outcome::Ignored;
        default: return Outcome::Ignored;
    }
}

void TextEdit::SetText(std::string_view newText) {
    // Setting the same text again must not move the caret to the end.
    if (text == newText) return;
    text = newText;
    caret = text.size();
}

int TextEdit::Caret() const {
    return static_cast<int>(Utf8Length(std::string_view(text).substr(0, caret)));
}

void TextEdit::SetCaret(int index) {
    // An index past the end stops at the end, and a negative one gives the start.
    for (caret = 0; index > 0 && caret < text.size(); --index) caret = After(caret);
}

std::size_t TextEdit::Before(std::size_t offset) const {
    if (offset > 0) --offset;
    while (offset > 0 && IsContinuation(text[offset])) --offset;
    return offset;
}

std::size_t TextEdit::After(std::size_t offset) const {
    return EndOfCharacter(text, offset);
}

// `character` must not be empty. Its first byte decides, so characters beyond ASCII pass only with
// `Any`.
bool TextEdit::Accepts(std::string_view character) const {
    const char first = character.front();
    const bool isControl = static_cast<unsigned char>(first) < ' ' || first == '\x7F';
    if (isControl || IsContinuation(first)) return false;

    const bool isDigit = IsDigit(first);
    // Nothing may go in front of a minus sign, not even a second one.
    const bool beforeSign = caret == 0 && text.starts_with('-');
    const bool fitsInteger = isDigit || (first == '-' && caret == 0);
    switch (filter) {
        case TextFilter::Any: return true;
        case TextFilter::Integer: return !beforeSign && fitsInteger;
        case TextFilter::Decimal: return !beforeSign && (fitsInteger || (first == '.' && !text.contains('.')));
        case TextFilter::Alphanumeric:
            return isDigit || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    }
    return false;
}

TextEdit::Outcome TextEdit::Insert(std::string_view typed) {
    auto length = static_cast<int>(Utf8Length(text));
    Outcome outcome = Outcome::Ignored;
    while (!typed.empty() && (characterLimit <= 0 || length < characterLimit)) {
        const std::string_view character = typed.substr(0, EndOfCharacter(typed, 0));
        typed.remove_prefix(character.size());
        // A refused character is skipped and the rest still goes in. Each one is checked against
        // the text so far, so pasting "1.2.3" into an empty decimal field gives "1.23".
        if (!Accepts(character)) continue;
        text.insert(caret, character);
        caret += character.size();
        ++length;
        outcome = Outcome::Changed;
    }
    return outcome;
}

TextEdit::Outcome TextEdit::Erase(std::size_t from, std::size_t to) {
    if (from == to) return Outcome::Ignored;
    text.erase(from, to - from);
    // Right for both directions: `from` is the new place after `Backspace` and the old one after
    // `Delete`.
    caret = from;
    return Outcome::Changed;
}

TextEdit::Outcome TextEdit::MoveCaret(std::size_t offset) {
    if (offset == caret) return Outcome::Ignored;
    caret = offset;
    return Outcome::CaretMoved;
}

}  // namespace sw
