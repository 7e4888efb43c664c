/*
 * Reduces the words after the program's name to one decision in a single pass, and holds the usage
 * text. A help or version word returns at once, even after a fault, so main's first reading, which
 * ignores faults, still finds --help behind an option meant for Qt. A fault only replaces the
 * result so far and lets the pass go on.
 */
#include "app/command_line.h"

namespace dotforge::app {

CommandLine ReadCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    bool options = true;
    for (const std::string& word : words) {
        if (options && word == "--") {
            options = false;
        } else if (options && (word == "--help" || word == "-h")) {
            return {CommandLine::Action::Help, {}, {}};
        } else if (options && (word == "--version" || word == "-v")) {
            return {CommandLine::Action::Version, {}, {}};
        } else if (options && word.size() > 1 && word[0] == '-') {
            // A lone "-" is too short to reach this branch and counts as a file. Of several
            // unknown options, the last is the one reported.
            line = {CommandLine::Action::Fault, {}, "unknown option " + word};
        } else if (line.file.empty()) {
            // After a fault the file is empty again, so a later word may land here; the action
            // stays Fault.
            line.file = word;
        } else if (line.action != CommandLine::Action::Fault) {
            line = {CommandLine::Action::Fault,
                    {},
                    "one file at a time: " + line.file + " and " + word + " were named"};
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: dotforge [OPTION]... [FILE]\n"
           "Draws monochrome glyphs, bitmaps and bitmap fonts for dot-matrix displays and turns\n"
           "them into bytes for firmware, and back.\n"
           "\n"
           "FILE, a font or glyph table in any format Dotforge reads (dotforge-cli font formats\n"
           "lists them), opens in the window's table panel.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "The standard options of Qt programs, such as -platform NAME and -style NAME, apply.\n"
           "dotforge-cli does every conversion from the command line; see dotforge(1) and\n"
           "dotforge-cli(1).\n";
}

}  // namespace dotforge::app
