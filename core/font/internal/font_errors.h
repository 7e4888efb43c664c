#pragma once

// The errors of the font readers and writers, made in one way.

#include <cstdint>
#include <string>

#include "core/error/error.h"
#include "core/font/font_formats.h"

namespace dotforge::font_internal {

inline Error Damaged(FontFormat format, FontFault fault, std::uint64_t line = 0) {
    Error error;
    error.code = ErrorCode::FontDamaged;
    error.kind = std::string(FontFormatTitle(format));
    error.flags = static_cast<std::uint16_t>(fault);
    error.line = line;
    return error;
}

inline Error Damaged(FontFormat format, FontFault fault, std::uint64_t line, std::string subject,
                     std::uint64_t value = 0, std::uint64_t expected = 0) {
    Error error = Damaged(format, fault, line);
    error.subject = std::move(subject);
    error.value = value;
    error.expected = expected;
    return error;
}

// A format that is read but not written, asked to write.
inline Error ReadOnly(FontFormat format) {
    Error error;
    error.code = ErrorCode::ReadOnlyFormat;
    error.kind = std::string(FontFormatTitle(format));
    return error;
}

// More glyphs than a reader takes (or, bytes set, a file larger than it reads).
inline Error TooLarge(FontFormat format, std::uint64_t value, bool bytes = false) {
    Error error;
    error.code = ErrorCode::FontTooLarge;
    error.kind = std::string(FontFormatTitle(format));
    error.value = value;
    error.expected = bytes ? kMaxFontBytes : kMaxGlyphs;
    error.flags = bytes ? 1 : 0;
    return error;
}

inline Error CannotHold(FontFormat format, FormatLimit limit, std::string subject,
                        std::uint64_t value, std::uint64_t expected) {
    Error error;
    error.code = ErrorCode::FormatCannotHold;
    error.kind = std::string(FontFormatTitle(format));
    error.flags = static_cast<std::uint16_t>(limit);
    error.subject = std::move(subject);
    error.value = value;
    error.expected = expected;
    return error;
}

}  // namespace dotforge::font_internal
