/*
 * Writes a glyph's size and metrics as one line of option words, and reads glyph art back with or
 * without such a line. ParseGlyphArt tells the two apart by the first characters, takes the
 * metrics from the line's words and passes the remaining text to ParseTextArt, whose plane becomes
 * the bitmap. The size in the line is checked for form and range but not compared with the art; it
 * matters only where no art follows.
 */
#include "core/font/glyph_art.h"

#include <charconv>
#include <vector>

#include "core/glyph/text_art.h"

namespace dotforge {
namespace {

constexpr int kMetricLimit = 32767;  // the range font set's options take

// The metrics line can only be the first, so the line number is fixed; the word at fault is the
// subject.
Error BadMetrics(std::string_view word) {
    Error error;
    error.code = ErrorCode::BadMetricsLine;
    error.line = 1;
    error.subject = std::string(word);
    return error;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        // Blanks at the end of the line leave an empty run here, which is not a word.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole word must be a number: 12px fails because the parse stops early, and +5 because
// from_chars takes no plus sign. The value may be changed even on failure, so callers must look at
// the result first.
bool ParseInt(std::string_view word, int& value) {
    const char* end = word.data() + word.size();
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    return fault == std::errc() && stop == end && value >= -kMetricLimit - 1 &&
           value <= kMetricLimit;
}

// "WxH": the glyph's size, each 0 to the most a glyph has.
bool ParseSize(std::string_view word, int& width, int& height) {
    const std::size_t x = word.find('x');
    return x != std::string_view::npos && ParseInt(word.substr(0, x), width) &&
           ParseInt(word.substr(x + 1), height) && width >= 0 && height >= 0 &&
           width <= GlyphPlane::kMaxSide && height <= GlyphPlane::kMaxSide;
}

}  // namespace

std::string MetricsLine(const TableGlyph& glyph) {
    return "# " + std::to_string(glyph.bitmap.width()) + "x" +
           std::to_string(glyph.bitmap.height()) + " --advance " + std::to_string(glyph.advance) +
           " --x-offset " + std::to_string(glyph.xOffset) + " --y-offset " +
           std::to_string(glyph.yOffset) + "\n";
}

Result<GlyphArt> ParseGlyphArt(std::string_view text) {
    // A row of art holds only '#' and '.', so a first line of "# " and words is no row.
    if (!text.starts_with("# ")) {
        Result<GlyphPlane> plane = ParseTextArt(text);
        if (!plane.ok()) return plane.error();
        return GlyphArt{BitmapOf(*plane), {}};
    }
    const std::size_t lineEnd = text.find('\n');
    std::string_view line =
        text.substr(2, lineEnd == std::string_view::npos ? text.npos : lineEnd - 2);
    // Lines may end in CR LF; a CR left here would cling to the last word and spoil its number.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view art =
        lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);

    GlyphArt glyph;
    const std::vector<std::string_view> words = Words(line);
    // Stays -1 when the line gives no size, so missing art then goes to ParseTextArt instead of
    // passing for an empty glyph.
    int width = -1, height = -1;
    std::size_t at = 0;
    if (at < words.size() && words[at].find('x') != std::string_view::npos) {
        if (!ParseSize(words[at], width, height)) return BadMetrics(words[at]);
        ++at;
    }
    // Words are taken in pairs of option and value. An option given twice keeps its last value,
    // and one not given stays unset.
    for (; at < words.size(); at += 2) {
        std::optional<int>* metric = words[at] == "--advance"    ? &glyph.metrics.advance
                                     : words[at] == "--x-offset" ? &glyph.metrics.xOffset
                                     : words[at] == "--y-offset" ? &glyph.metrics.yOffset
                                                                 : nullptr;
        if (metric == nullptr) return BadMetrics(words[at]);
        int value = 0;
        // The fault names the bad value, or the option itself when the line ends before its value.
        if (at + 1 >= words.size() || !ParseInt(words[at + 1], value))
            return BadMetrics(at + 1 < words.size() ? words[at + 1] : words[at]);
        *metric = value;
    }

    // A glyph without pixels has a line of size 0 and no art.
    if (art.find_first_not_of("\r\n") == std::string_view::npos && (width == 0 || height == 0)) {
        // Keeps both sides as given, so 0x9 stays 0 wide and 9 high.
        glyph.bitmap = GlyphBitmap(width, height);
        return glyph;
    }
    Result<GlyphPlane> plane = ParseTextArt(art);
    if (!plane.ok()) {
        Error error = plane.error();
        error.line += 1;  // the metrics line
        return error;
    }
    glyph.bitmap = BitmapOf(*plane);
    return glyph;
}

}  // namespace dotforge
