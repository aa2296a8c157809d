#pragma once

#include "platform/Error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dravik {

// "Text exceeds memo capacity"
class EMemoCapacityError : public Error {
public:
    using Error::Error;
};

// The text of the statement editor Memo1: bytes in the system code page with
// CR LF line breaks. The window's editor shows this text; every command of the
// editor goes through here first.
class MemoText {
public:
    // Large enough for any statement file a user would load, small enough that
    // a stray multi-gigabyte file is refused instead of exhausting memory.
    static constexpr std::size_t kDefaultCapacity = 64u * 1024u * 1024u;
    static constexpr std::size_t kMaxLineLength = 4096;

    explicit MemoText(std::size_t capacity = kDefaultCapacity)
        : capacity_(capacity)
    {
    }

    const std::string& text() const { return text_; }
    std::size_t capacity() const { return capacity_; }

    // Lines separated by CR LF, an empty last line not counted: "" has 0,
    // "A" and "A" CR LF have 1, CR LF alone has 1.
    std::size_t lineCount() const;

    // Line `index` without its break, at most its first 4096 bytes; empty when
    // there is no such line.
    std::string line(std::size_t index) const;

    // After a line break or into an empty text: S CR LF; otherwise CR LF S.
    // EMemoCapacityError when the result would not fit; the text stays.
    void appendLine(std::string_view line);

    // Every lone CR and lone LF becomes CR LF (LF CR is two breaks). Returns
    // false and changes nothing when the result equals the current text.
    // EMemoCapacityError when the result would not fit; the text stays.
    bool setText(std::string_view text);

    void clear() { text_.clear(); }

private:
    void checkCapacity(std::size_t size) const;

    std::string text_;
    std::size_t capacity_;
};

// The text with every lone CR and lone LF turned into CR LF.
std::string withCrLfBreaks(std::string_view text);

// What appendLine adds to `text`: S CR LF after a line break or into an empty
// text, otherwise CR LF S. Only the end of `text` counts, so `line` may be in
// another encoding than `text` (UTF-8 for the editor on the screen).
std::string lineAddition(std::string_view text, std::string_view line);

} // namespace dravik
