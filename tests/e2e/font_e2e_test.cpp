#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/font/font_file.h"
#include "core/font/glyph_table.h"
#include "x_session.h"

namespace dotforge::e2e {
namespace {

using namespace std::chrono_literals;

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

GlyphTable TableOf(const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const Result<LoadedFont> font = ReadFont(std::span(data, bytes.size()));
    EXPECT_TRUE(font.ok());
    return font.ok() ? font->table : GlyphTable{};
}

// The table panel starts right of the window's own regions, 824 wide at the design size; its
// glyphs are 50 wide (the code under each is wider than these small glyphs) from about 7 in.
constexpr int kFirstGlyphX = 824 + 7 + 25, kGlyphPitch = 51, kGlyphY = 25;

TEST(FontTest, AGlyphEditedInTheWindowIsSavedToItsFile) {
    // dotforge FILE, a click on a glyph in the table, a click on the editor grid's top left cell,
    // Ctrl+S: the file holds the glyph with that pixel changed, every other glyph as it was; for
    // a BDF font, a GFX font and a C file's plain table.
    struct Case {
        const char* suffix;
        std::string text;
        int glyph;
    };
    const Case cases[] = {
        {".bdf", FileText(DOTFORGE_TEST_DATA "/fonts/tiny.bdf"), 1},
        {".h", FileText(DOTFORGE_TEST_DATA "/fonts/tiny_gfx.h"), 0},
        {".c",
         "/* letters: 5 x 7 in columns, least significant bit at the top:\n"
         "   --size 5x7 --first 0x41 --layout columns --bit-order lsb */\n"
         "const unsigned char letters[] = {\n"
         "    0x7E, 0x11, 0x11, 0x11, 0x7E,  // A\n"
         "    0x7F, 0x49, 0x49, 0x49, 0x36,  // B\n"
         "    0x3E, 0x41, 0x41, 0x41, 0x22,  // C\n"
         "};\n",
         1},
    };
    XServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const TemporaryFile file(c.text, c.suffix);
        const GlyphTable before = TableOf(c.text);
        ASSERT_GT(before.glyphs.size(), static_cast<std::size_t>(c.glyph));
        const FontBox cell = CellBox(before);
        DotforgeWindow window(server, {}, {file.path()});
        window.click(kFirstGlyphX + c.glyph * kGlyphPitch, kGlyphY);
        window.click(12 + 8, 52 + 8);
        window.key("ctrl+s");
        std::string saved = FileText(file.path());
        for (const auto deadline = std::chrono::steady_clock::now() + 5s;
             saved == c.text && std::chrono::steady_clock::now() < deadline;
             saved = FileText(file.path()))
            std::this_thread::sleep_for(50ms);
        ASSERT_NE(saved, c.text) << window.log();
        const GlyphTable after = TableOf(saved);
        ASSERT_EQ(after.glyphs.size(), before.glyphs.size());
        for (std::size_t g = 0; g < before.glyphs.size(); ++g) {
            const GlyphBitmap was = CellBitmap(cell, before.glyphs[g]);
            const GlyphBitmap now = CellBitmap(cell, after.glyphs[g]);
            if (static_cast<int>(g) != c.glyph) {
                EXPECT_TRUE(was == now) << "glyph " << g;
                continue;
            }
            EXPECT_NE(was.at(0, 0), now.at(0, 0));
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x)
                    if (x != 0 || y != 0) {
                        EXPECT_EQ(was.at(x, y), now.at(x, y)) << x << ", " << y;
                    }
        }
        EXPECT_EQ(window.close(), 0) << window.log();
    }
}

TEST(FontTest, AGlyphCopiedInOneWindowIsPastedIntoAnother) {
    // Two programs: Ctrl+C on a glyph of a BDF font in the first, Ctrl+V on a glyph of a C file's
    // table in the second, Ctrl+S: the C file's glyph is the font's, drawn into its cell.
    const std::string font = FileText(DOTFORGE_TEST_DATA "/fonts/tiny.bdf");
    const std::string letters =
        "/* --size 5x7 --first 0x41 --layout columns --bit-order lsb */\n"
        "const unsigned char letters[] = {\n"
        "    0x7E, 0x11, 0x11, 0x11, 0x7E,  // A\n"
        "    0x7F, 0x49, 0x49, 0x49, 0x36,  // B\n"
        "};\n";
    const TemporaryFile source(font, ".bdf");
    const TemporaryFile target(letters, ".c");
    XServer server;
    DotforgeWindow from(server, {}, {source.path()});
    from.click(kFirstGlyphX + kGlyphPitch, kGlyphY);  // A
    from.key("ctrl+c");
    std::string copied = from.clipboardText();
    for (const auto deadline = std::chrono::steady_clock::now() + 5s;
         copied.rfind("STARTFONT", 0) != 0 && std::chrono::steady_clock::now() < deadline;
         copied = from.clipboardText())
        std::this_thread::sleep_for(50ms);
    ASSERT_EQ(copied.rfind("STARTFONT", 0), 0u) << from.log();

    DotforgeWindow to(server, {}, {target.path()});
    to.click(kFirstGlyphX + kGlyphPitch, kGlyphY);  // B
    to.key("ctrl+v");
    to.key("ctrl+s");
    std::string saved = FileText(target.path());
    for (const auto deadline = std::chrono::steady_clock::now() + 5s;
         saved == letters && std::chrono::steady_clock::now() < deadline;
         saved = FileText(target.path()))
        std::this_thread::sleep_for(50ms);
    ASSERT_NE(saved, letters) << to.log();
    const GlyphTable before = TableOf(letters);
    const GlyphTable after = TableOf(saved);
    ASSERT_EQ(after.glyphs.size(), 2u);
    const FontBox cell = CellBox(before);
    EXPECT_TRUE(after.glyphs[0].bitmap == before.glyphs[0].bitmap);
    EXPECT_TRUE(CellBitmap(cell, after.glyphs[1]) == CellBitmap(cell, TableOf(font).glyphs[1]));
    EXPECT_EQ(after.glyphs[1].code, before.glyphs[1].code);
    EXPECT_EQ(to.close(), 0) << to.log();
    EXPECT_EQ(from.close(), 0) << from.log();
}

}  // namespace
}  // namespace dotforge::e2e
