#pragma once

// Fonts for the tests: the hand-drawn fixtures of tests/data/fonts, the fonts Debian installs
// (console fonts, X11's PCF fonts, Unifont), and the X tools that read and write them, run as
// processes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/error/error_text.h"
#include "core/font/formats/bdf.h"
#include "core/font/glyph_table.h"

namespace dotforge::testing {

namespace fs = std::filesystem;

inline const std::string kFontFixtures = std::string(DOTFORGE_TEST_DATA) + "/fonts/";

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

inline void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Standard output of a shell command, and whether it exited with 0.
struct CommandOutput {
    std::string out;
    bool ok = false;
};

inline CommandOutput RunCommand(const std::string& command) {
    CommandOutput result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[1 << 15];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
    result.ok = ::pclose(pipe) == 0;
    return result;
}

// The files of a folder whose names end in ending, sorted; fails the test when there are none, as
// when the Debian package that installs them is missing.
inline std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view ending,
                                     std::string_view package) {
    std::vector<fs::path> files;
    std::error_code fault;
    for (const auto& entry : fs::directory_iterator(folder, fault)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    EXPECT_FALSE(files.empty()) << folder << " holds no *" << ending << ": run scripts/deps.sh ("
                                << package << ")";
    return files;
}

// The hand-drawn BDF fixture of a few proportional glyphs, read.
inline GlyphTable TinyFont() {
    Result<GlyphTable> table = ReadBdf(ReadText(kFontFixtures + "tiny.bdf"));
    EXPECT_TRUE(table.ok()) << Describe(table.error());
    return table.ok() ? *table : GlyphTable{};
}

// A glyph as text art, '#' for ink.
inline std::string ArtOf(const GlyphBitmap& bitmap) {
    std::string art;
    for (int row = 0; row < bitmap.height(); ++row) {
        for (int column = 0; column < bitmap.width(); ++column)
            art += bitmap.at(column, row) ? '#' : '.';
        art += '\n';
    }
    return art;
}

// A scratch folder of the test's own, removed with it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "dotforge-font-test.XXXXXX").string();
        path_ =
            ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

}  // namespace dotforge::testing

namespace dotforge {

// What a failed comparison shows of a table: its shape and the first glyphs.
inline void PrintTo(const GlyphTable& table, std::ostream* out) {
    *out << "table \"" << table.name << "\" of " << table.glyphs.size() << " glyphs, ascent "
         << table.ascent << ", descent " << table.descent << ", box " << table.bounds.width << "x"
         << table.bounds.height << "@" << table.bounds.xOffset << "," << table.bounds.yOffset
         << ", " << table.properties.size() << " properties, " << table.header.size()
         << " header lines";
    for (std::size_t i = 0; i < table.glyphs.size() && i < 3; ++i) {
        const TableGlyph& glyph = table.glyphs[i];
        *out << "; glyph " << glyph.name << " code "
             << (glyph.code ? static_cast<long>(*glyph.code) : -1L) << " " << glyph.bitmap.width()
             << "x" << glyph.bitmap.height() << "@" << glyph.xOffset << "," << glyph.yOffset
             << " advance " << glyph.advance << " extras " << glyph.extras.size();
    }
}

}  // namespace dotforge
