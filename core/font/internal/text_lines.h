#pragma once

// Reading a text format line by line, fast: the lines of a text held whole, each without its
// line break (LF, or CR LF), numbered from 1, and the fields of a line.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace dotforge::font_internal {

class TextLines {
  public:
    explicit TextLines(std::string_view text) : rest_(text) {}

    // The next line, or nothing at the end of the text.
    std::optional<std::string_view> next() {
        if (rest_.empty()) return std::nullopt;
        const void* found = std::memchr(rest_.data(), '\n', rest_.size());
        std::string_view line;
        if (found == nullptr) {
            line = rest_;
            rest_ = {};
        } else {
            const auto length =
                static_cast<std::size_t>(static_cast<const char*>(found) - rest_.data());
            line = rest_.substr(0, length);
            rest_.remove_prefix(length + 1);
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return line;
    }

    std::uint64_t number() const { return number_; }
    // Where the next line starts.
    const char* position() const { return rest_.data(); }

  private:
    std::string_view rest_;
    std::uint64_t number_ = 0;
};

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The first field of text (up to a blank), which it removes along with the blanks after it.
inline std::string_view TakeField(std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view field = text.substr(0, end);
    while (end < text.size() && IsBlank(text[end])) ++end;
    text.remove_prefix(end);
    return field;
}

// The next field as a decimal integer (an optional sign, digits), or nothing.
template <class Int>
std::optional<Int> TakeInteger(std::string_view& text) {
    std::string_view field = TakeField(text);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    Int value{};
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || fault != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace dotforge::font_internal
