/*
 * Converts between drawings made of '#' and '.' and GlyphPlane, and words the faults found on the
 * way. ParseTextArt collects the rows as views into the text, checking them line by line, and
 * creates the plane only once every row has passed, so a failed result carries an error and no
 * plane. TextArtOf goes the other way.
 */
#include "core/text_art.h"

#include <cstdio>
#include <vector>

namespace dotforge {
namespace {

std::string DescribeCharacter(char c) {
    if (c == '\r') return "carriage return without a line feed after it";
    char text[40];
    // Where char is signed, a byte from 0x80 up would be negative, and %02X would print it with
    // more than two digits. A space is not in the printable range below, so it is shown as 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F)
        std::snprintf(text, sizeof text, "unexpected character '%c'", c);
    else
        std::snprintf(text, sizeof text, "unexpected byte 0x%02X", byte);
    return std::string(text) + ", rows hold only '#' and '.'";
}

}  // namespace

std::string TextArtError::message() const {
    std::string where;
    if (line > 0) where = "line " + std::to_string(line);
    if (column > 0) where += ", column " + std::to_string(column);
    if (!where.empty()) where += ": ";

    const std::string max = std::to_string(GlyphPlane::kMaxSide);
    switch (fault) {
        case TextArtFault::NoRows:
            return where + "no rows: the text is empty";
        case TextArtFault::EmptyRow:
            return where + "empty row";
        case TextArtFault::BadCharacter:
            return where + DescribeCharacter(character);
        case TextArtFault::RaggedRow:
            return where + "row has " + std::to_string(length) + " cells, the first row has " +
                   std::to_string(expected);
        case TextArtFault::TooManyColumns:
            return where + "row has more than " + max + " cells";
        case TextArtFault::TooManyRows:
            return where + "more than " + max + " rows";
    }
    return where + "not text art";
}

TextArtResult ParseTextArt(std::string_view text) {
    const auto fail = [](TextArtError error) {
        TextArtResult result;
        result.error = error;
        return result;
    };
    if (text.empty()) return fail({TextArtFault::NoRows});

    std::vector<std::string_view> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const int line = static_cast<int>(rows.size()) + 1;
        // Tested before the row is looked at, so one line too many is TooManyRows whatever it
        // holds.
        if (line > GlyphPlane::kMaxSide) return fail({TextArtFault::TooManyRows, line});

        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) end = text.size();
        std::string_view row = text.substr(start, end - start);
        // One CR goes, and only before an LF; any other stays in the row, where the cell check
        // refuses it.
        if (!lastLine && !row.empty() && row.back() == '\r') row.remove_suffix(1);
        start = lastLine ? end : end + 1;

        if (row.empty()) return fail({TextArtFault::EmptyRow, line});
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            if (column > GlyphPlane::kMaxSide) return fail({TextArtFault::TooManyColumns, line});
            if (row[i] != '#' && row[i] != '.')
                return fail({TextArtFault::BadCharacter, line, column, row[i]});
        }
        const int length = static_cast<int>(row.size());
        const int expected = rows.empty() ? length : static_cast<int>(rows.front().size());
        if (length != expected)
            return fail({TextArtFault::RaggedRow, line, 0, 0, length, expected});
        rows.push_back(row);
    }

    TextArtResult result;
    // rows cannot be empty here: the text is not, and each pass of the loop either fails or adds a
    // row. The rows all have the same length by now, so the indexing below stays in range.
    GlyphPlane& plane =
        result.plane.emplace(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    plane.forEachCell([&](int column, int row) {
        const char cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        plane.set(column, row, cell == '#' ? CellState::Lit : CellState::Dark);
    });
    return result;
}

std::string TextArtOf(const GlyphPlane& plane) {
    std::string text;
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
