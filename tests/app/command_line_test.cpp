// dotforge's command line: --help and --version answer and exit, without a display; an option it
// does not know is refused before any window opens; "--" lets a file's name start with '-'.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include "support/font_files.h"

namespace dotforge::app {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, WordsAsUsersTypeThem) {
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::string file;
    };
    const Case cases[] = {
        {{}, Action::Open, ""},
        {{"font.bdf"}, Action::Open, "font.bdf"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"font.bdf", "--version"}, Action::Version, ""},
        {{"-v"}, Action::Version, ""},
        {{"--bogus", "--help"}, Action::Help, ""},   // help answers whatever else stands
        {{"--", "--help"}, Action::Open, "--help"},  // a file of that name
        {{"-"}, Action::Open, "-"},
        {{"--bogus"}, Action::Fault, ""},
        {{"a.bdf", "b.bdf"}, Action::Fault, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const CommandLine line = ReadCommandLine(c.words);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.fault.empty(), c.action != Action::Fault);
    }
}

TEST(CommandLine, TheProgramAnswersHelpAndVersionWithoutADisplay) {
    const std::string bare =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + DOTFORGE_WINDOW;
    const testing::CommandOutput help = testing::RunCommand(bare + " --help");
    EXPECT_TRUE(help.ok);
    EXPECT_EQ(help.out, UsageText());
    const testing::CommandOutput version = testing::RunCommand(bare + " --version");
    EXPECT_TRUE(version.ok);
    EXPECT_EQ(version.out, "dotforge " DOTFORGE_VERSION "\n");

    // An unknown option is refused with status 2 before a window opens; Qt's own are taken.
    const std::string offscreen = std::string("QT_QPA_PLATFORM=offscreen ") + DOTFORGE_WINDOW;
    const testing::CommandOutput bogus =
        testing::RunCommand(offscreen + " --bogus 2>&1; echo status $?");
    EXPECT_NE(bogus.out.find("dotforge: unknown option --bogus"), std::string::npos) << bogus.out;
    EXPECT_NE(bogus.out.find("status 2"), std::string::npos) << bogus.out;
    const testing::CommandOutput qtOption = testing::RunCommand(
        std::string(DOTFORGE_WINDOW) + " -platform offscreen --bogus 2>&1; echo status $?");
    EXPECT_NE(qtOption.out.find("unknown option --bogus"), std::string::npos) << qtOption.out;
    EXPECT_EQ(qtOption.out.find("-platform"), std::string::npos) << qtOption.out;
}

}  // namespace
}  // namespace dotforge::app
