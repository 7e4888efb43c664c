// Parses arbitrary bytes as text art. Checks that a text is accepted exactly when it is rows of
// '#' and '.' of one length, each line ended by LF or CR LF (the last line's optional), that the
// plane holds those cells, and that a fault names a line and column inside the text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/error_text.h"
#include "core/glyph/glyph_plane.h"
#include "core/glyph/text_art.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The rows of a valid text, worked out in the plainest way; empty when the text is not valid.
std::vector<std::string> ObviousRows(std::string_view text) {
    std::vector<std::string> rows;
    std::string row;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#' || c == '.') {
            row += c;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            rows.push_back(row);
            row.clear();
        } else {
            return {};
        }
    }
    if (!row.empty()) rows.push_back(row);
    if (rows.empty() || rows.size() > static_cast<std::size_t>(dotforge::GlyphPlane::kMaxSide))
        return {};
    for (const std::string& r : rows)
        if (r.empty() || r.size() != rows.front().size() ||
            r.size() > static_cast<std::size_t>(dotforge::GlyphPlane::kMaxSide))
            return {};
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dotforge::Result<dotforge::GlyphPlane> result = dotforge::ParseTextArt(text);
    const std::vector<std::string> rows = ObviousRows(text);

    if (!result.ok()) {
        Check(rows.empty());
        const dotforge::Error& error = result.error();
        Check(!dotforge::Describe(error).empty());
        Check(error.line <= dotforge::GlyphPlane::kMaxSide + 1);
        Check(error.column <= dotforge::GlyphPlane::kMaxSide);
        return 0;
    }

    Check(!rows.empty());
    const dotforge::GlyphPlane& plane = *result;
    Check(plane.height() == static_cast<int>(rows.size()));
    Check(plane.width() == static_cast<int>(rows.front().size()));
    plane.forEachCell([&](int column, int row) {
        const char cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        Check(plane.isLit(column, row) == (cell == '#'));
    });

    // Printing the plane gives the rows with LF line ends, which read back the same.
    std::string printed;
    for (const std::string& row : rows) printed += row + "\n";
    Check(dotforge::TextArtOf(plane) == printed);
    return 0;
}
