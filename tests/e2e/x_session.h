#pragma once

// A harness that runs the real dotforge on an X server of its own (Xvfb) and works it as a user
// would: xdotool moves the pointer, clicks and types, xclip reads and writes the clipboard, and
// screenshots (ImageMagick's import) are read back as pixels. Every process it starts runs in a
// process group of its own and is ended with the harness, even when the harness is killed.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/image/raster_image.h"

namespace dotforge::e2e {

using Environment = std::map<std::string, std::string>;

// A child process, ended (its whole process group) when this object goes.
class Process {
  public:
    // Standard output and error go to the output file; passedFd, if given, becomes the child's
    // descriptor 3.
    Process(const std::vector<std::string>& argv, const Environment& extra = {},
            const std::string& output = "/dev/null", int passedFd = -1);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t pid() const { return pid_; }
    bool running();
    // The exit status once the process ends within the timeout; -1 if it was killed by a signal,
    // nothing if it still runs.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    void kill();

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct CommandResult {
    int status = -1;
    std::string out;
};

// Runs a command to its end with DISPLAY set as given, feeding it input; its standard output.
CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& extra = {},
                         const std::string& input = {});

// A file of these bytes in /tmp, its name ending in suffix ("XXXXXX" and the suffix replaced by
// the caller's choice of ending, ".png"); removed when the value goes.
class TemporaryFile {
  public:
    TemporaryFile(const std::string& bytes, const std::string& suffix);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// An Xvfb server at 96 dpi on a free display number.
class XServer {
  public:
    explicit XServer(int width = 1280, int height = 1024);
    const std::string& display() const { return display_; }
    // What a program needs to open its windows here, whatever the harness's own environment says.
    Environment environment() const {
        return {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", ""}};
    }

  private:
    std::optional<Process> server_;
    std::string display_;
};

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The dotforge program on an X server, with its window found and shown.
class DotforgeWindow {
  public:
    // arguments follow the program's name on its command line.
    explicit DotforgeWindow(const XServer& server, const Environment& extra = {},
                            const std::vector<std::string>& arguments = {});
    ~DotforgeWindow();

    const std::string& id() const { return window_; }
    std::string title() const;
    WindowGeometry geometry() const;
    // The height of the menu bar over the window's regions, as the window opened at the design
    // size of its regions (824 x 467) shows it.
    int menuBarHeight() const { return menuBarHeight_; }

    // Pointer and keyboard, at coordinates of the window's regions: from the top-left corner of
    // what lies under the menu bar.
    void click(int x, int y, int button = 1) const;
    // Presses the button at one point, moves straight to the other in one jump (as a fast hand
    // does) and releases it there.
    void drag(int fromX, int fromY, int toX, int toY, int button) const;
    void type(const std::string& text) const;
    void key(const std::string& keys) const;

    // The pixels of the window's regions, status bar included, as they are on the screen now.
    RasterImage screenshot() const;
    // Takes screenshots until one satisfies the test or the time is up; the last one taken.
    RasterImage screenshotUntil(
        const std::function<bool(const RasterImage&)>& test,
        std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;

    // The clipboard's text, and text or other data put on it by xclip as another program would,
    // under a MIME type such as "image/png".
    std::string clipboardText() const;
    // Reads the clipboard until it holds the expected text or five seconds have passed; what it
    // held last.
    std::string clipboardTextUntil(const std::string& expected) const;
    void setClipboardText(const std::string& text) const { setClipboard(text, "UTF8_STRING"); }
    void setClipboard(const std::string& bytes, const std::string& type) const;

    // A second window of the program (a dialog) once it shows, given the focus.
    std::string waitForDialog(
        std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;
    // A second window of the program once it shows, such as a list's popup, which holds the
    // pointer and keyboard of itself and must not be given the focus.
    std::string waitForPopup(
        std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;
    // Waits until the window is the only one of the program that shows: a click that comes while
    // a dialog or a popup is still closing goes to it, not to the window.
    void waitUntilAlone(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;

    // Clicks a button that asks for a file, types the path into the dialog and takes it.
    void chooseFile(int x, int y, const std::string& path) const;
    // Clicks a list, types the start of an entry into its popup and takes it.
    void chooseFromList(int x, int y, const std::string& typed) const;

    // Asks the window to close, as a window manager's close button does; the exit status.
    std::optional<int> close(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

    // What the program wrote to its standard output and error.
    std::string log() const;
    // Runs xdotool with these arguments; its output.
    std::string xdotool(std::vector<std::string> args) const;

  private:
    std::optional<std::string> otherWindow() const;

    Environment environment_;
    std::string log_;
    std::optional<Process> program_;
    std::string window_;
    int menuBarHeight_ = 0;
};

}  // namespace dotforge::e2e
