#include <gtest/gtest.h>

#include "x_session.h"

namespace dotforge::e2e {
namespace {

// The editor grid's first cell in window coordinates: the grid stands at 10, 50 in the left half,
// which lies one pixel inside the grid panel at the client area's corner, and draws a one-pixel
// frame around its cells.
constexpr int kFirstCellX = 12;
constexpr int kFirstCellY = 52;

bool IsBlack(const Rgb& colour) {
    return colour == Rgb{0, 0, 0};
}

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = new XServer(1280, 1024); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static XServer* server_;
};

XServer* WindowTest::server_ = nullptr;

TEST_F(WindowTest, OpensCentredAtTheDesignSizeWithADarkGlyph) {
    DotforgeWindow window(*server_, {{"LANG", "en_US.UTF-8"}});
    EXPECT_EQ(window.title(), "Dotforge");
    const WindowGeometry geometry = window.geometry();
    // The regions at 824 x 467, under a menu bar of one line.
    EXPECT_EQ(geometry.width, 824);
    EXPECT_GE(window.menuBarHeight(), 16);
    EXPECT_LE(window.menuBarHeight(), 40);
    // Centred on the screen; a half pixel may round either way.
    EXPECT_NEAR(geometry.x, (1280 - 824) / 2, 1);
    EXPECT_NEAR(geometry.y, (1024 - geometry.height) / 2, 1);

    const RasterImage shot = window.screenshot();
    ASSERT_EQ(shot.width(), 824);
    ASSERT_EQ(shot.height(), 467);
    // 16 x 16 cells of 16 pixels plus their grid line, every one black inside.
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            const int x = kFirstCellX + column * 17;
            const int y = kFirstCellY + row * 17;
            ASSERT_TRUE(IsBlack(shot.pixel(x + 8, y + 8))) << column << "," << row;
            ASSERT_TRUE(IsBlack(shot.pixel(x + 1, y))) << column << "," << row;
            ASSERT_TRUE(IsBlack(shot.pixel(x + 15, y + 15))) << column << "," << row;
            // The cell's leftmost column and its grid lines are not part of the fill.
            ASSERT_FALSE(IsBlack(shot.pixel(x, y + 8))) << column << "," << row;
            ASSERT_FALSE(IsBlack(shot.pixel(x + 16, y + 8))) << column << "," << row;
        }
    // Past the last column the grid shows its background.
    EXPECT_FALSE(IsBlack(shot.pixel(kFirstCellX + 16 * 17 + 5, kFirstCellY + 8)));
}

TEST_F(WindowTest, CarriesItsIconAndTheClassOfItsDesktopEntry) {
    // A desktop matches the window to org.dotforge.Dotforge.desktop by its class (the entry's
    // StartupWMClass) and shows the icon the window carries in its task switcher.
    DotforgeWindow window(*server_);
    const CommandResult properties = RunCommand(
        {"xprop", "-id", window.id(), "WM_CLASS", "_NET_WM_ICON"}, server_->environment());
    ASSERT_EQ(properties.status, 0);
    EXPECT_NE(properties.out.find("WM_CLASS(STRING) = \"dotforge\", \"dotforge\""),
              std::string::npos)
        << properties.out.substr(0, 200);
    EXPECT_NE(properties.out.find("Icon (16 x 16)"), std::string::npos);
    EXPECT_NE(properties.out.find("Icon (128 x 128)"), std::string::npos);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
    DotforgeWindow window(*server_);
    EXPECT_EQ(window.close(), 0) << window.log();
}

TEST_F(WindowTest, StartsWithJapaneseCaptionsUnderAJapaneseLocale) {
    // The captions themselves are checked in the widget tests; here the program must start and
    // draw them with a Japanese font without complaint.
    DotforgeWindow window(*server_, {{"LANG", "ja_JP.UTF-8"}});
    EXPECT_EQ(window.title(), "Dotforge");
    EXPECT_EQ(window.close(), 0) << window.log();
}

}  // namespace
}  // namespace dotforge::e2e
