#pragma once

#include <string>
#include <vector>

namespace dotforge::app {

// What dotforge's command line asks for: a window, with a font or glyph table to open in it, or
// only its usage or version on standard output, or nothing at all when it holds an option the
// program does not know. Qt's own options (-platform, -style ...) are taken out by QApplication
// before the words are read for a window; --help and --version are read before, so that they
// work without a display.
struct CommandLine {
    enum class Action { Open, Help, Version, Fault };
    Action action = Action::Open;
    std::string file;   // Open: the file to open, empty for none
    std::string fault;  // Fault: what is wrong, in a sentence
};

// The words after the program's name. "--" ends the options: every word after it is a file.
CommandLine ReadCommandLine(const std::vector<std::string>& words);

// The text of --help, ended by LF.
std::string UsageText();

}  // namespace dotforge::app
