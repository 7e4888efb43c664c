/*
 * Converts between '#'/'.' text and a GlyphPlane. Parsing first checks every row and gathers them
 * as views, then builds the plane in one go, so a fault returns an Error before a plane exists.
 * Writing is the reverse walk, row by row.
 */
#include "core/glyph/text_art.h"

#include <vector>

namespace dotforge {
namespace {

Error TextArtFault(ErrorCode code, int line = 0, int column = 0) {
    Error error;
    error.code = code;
    error.line = static_cast<std::uint64_t>(line);
    error.column = static_cast<std::uint64_t>(column);
    return error;
}

// A text art with more rows or columns than a glyph holds.
Error TooLarge(ErrorCode code, int line) {
    // The limit travels in expected; column stays 0 because the whole line is at fault.
    Error error = TextArtFault(code, line);
    error.expected = GlyphPlane::kMaxSide;
    return error;
}

}  // namespace

Result<GlyphPlane> ParseTextArt(std::string_view text) {
    if (text.empty()) return TextArtFault(ErrorCode::NoRows);

    // Views into the caller's text, so no row is copied.
    std::vector<std::string_view> rows;
    std::size_t start = 0;
    // A final LF leaves start at the end and adds no row: "#.\n" is one row, but "#.\n\n" has an
    // empty second one and fails.
    while (start < text.size()) {
        const int line = static_cast<int>(rows.size()) + 1;
        if (line > GlyphPlane::kMaxSide) return TooLarge(ErrorCode::TooManyRows, line);

        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) end = text.size();
        std::string_view row = text.substr(start, end - start);
        // A CR counts as part of a line break only before LF; at the end of an unterminated last
        // line it is a BadCharacter.
        if (!lastLine && !row.empty() && row.back() == '\r') row.remove_suffix(1);
        start = lastLine ? end : end + 1;

        if (row.empty()) return TextArtFault(ErrorCode::EmptyRow, line);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            // Tested before the character, so row lengths stay within kMaxSide and fit an int
            // below.
            if (column > GlyphPlane::kMaxSide) return TooLarge(ErrorCode::TooManyColumns, line);
            if (row[i] != '#' && row[i] != '.') {
                Error error = TextArtFault(ErrorCode::BadCharacter, line, column);
                error.subject.assign(1, row[i]);
                return error;
            }
        }
        const int length = static_cast<int>(row.size());
        // The first row sets the width and so matches itself.
        const int expected = rows.empty() ? length : static_cast<int>(rows.front().size());
        if (length != expected) {
            Error error = TextArtFault(ErrorCode::RaggedRow, line);
            error.value = static_cast<std::uint64_t>(length);
            error.expected = static_cast<std::uint64_t>(expected);
            return error;
        }
        rows.push_back(row);
    }

    // Non-empty text yields at least one row, and equal lengths keep each lookup below in range.
    GlyphPlane plane(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    plane.forEachCell([&](int column, int row) {
        const char cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        plane.set(column, row, cell == '#' ? CellState::Lit : CellState::Dark);
    });
    return plane;
}

std::string TextArtOf(const GlyphPlane& plane) {
    std::string text;
    // One extra per row for its LF: 8 x 2 cells take 18 characters.
    text.reserve(static_cast<std::size_t>(plane.width() + 1) *
                 static_cast<std::size_t>(plane.height()));
    for (int row = 0; row < plane.height(); ++row) {
        for (int column = 0; column < plane.width(); ++column)
            text.push_back(plane.isLit(column, row) ? '#' : '.');
        text.push_back('\n');
    }
    return text;
}

}  // namespace dotforge
