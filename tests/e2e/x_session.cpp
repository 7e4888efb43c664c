/*
 * Starts programs as child processes in groups of their own and drives a window on a virtual X
 * server through command-line tools. Spawn is the one place that forks: long-lived children belong
 * to a Process, while RunCommand runs a tool to its end and collects its output. DotforgeWindow
 * passes the server's environment to each tool, so all of them reach the same display. Its
 * constructor must find the window id and measure the menu bar first, because input and
 * screenshots are shifted by that height. Failures of the harness surface as exceptions, while
 * waits for the program's exit return an empty value on timeout.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/error/error_text.h"
#include "core/png/png_reader.h"
#include "window_close.h"

namespace dotforge::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Being noreturn, it lets a function such as waitForPopup end in a call to it without a return
// value.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// In the child: its own process group, ended with the harness, standard streams as given.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const Environment& extra, int in,
                       int out, int err, int passedFd) {
    setpgid(0, 0);
    // The kernel delivers this when the parent goes, which covers a harness that is killed and
    // runs no destructors. It applies to this child, not to processes the child forks itself.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The descriptors handed in are opened close-on-exec; the copies made here do not carry that
    // flag, so the program keeps its streams and loses the originals.
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (passedFd >= 0) dup2(passedFd, 3);
    // Entries given by the caller replace inherited ones of the same name. This comes before
    // execvp, which passes the changed environment on.
    for (const auto& [name, value] : extra) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails, so a missing program shows up as status 127. _exit skips the
    // exit handlers and stdio buffers copied from the harness.
    _exit(127);
}

pid_t Spawn(const std::vector<std::string>& argv, const Environment& extra, int in, int out,
            int err, int passedFd = -1) {
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) Exec(argv, extra, in, out, err, passedFd);
    // The child makes the same call. Whichever side runs first creates the group, so a later
    // signal to -pid finds it even if the child has hardly started.
    setpgid(pid, pid);
    return pid;
}

// Close-on-exec keeps these descriptors out of children that are not given them. The mode 0644
// matters only when flags hold O_CREAT.
int OpenOrFail(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC, 0644);
    if (fd < 0) Fail(std::string("cannot open ") + path);
    return fd;
}

// What the program needs when it runs under the sanitizers, whatever the tests themselves run
// with: xkbcommon hands strndup buffers without a terminating NUL (valid, but strict string checks
// object), and some X11 libraries keep memory until exit (tests/lsan-suppressions.txt).
Environment SanitizerEnvironment() {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // The pattern is 22 characters long, and its replacement does not contain it, so the loop ends
    // once each occurrence has been rewritten.
    for (std::size_t at; (at = asan.find("strict_string_checks=1")) != std::string::npos;)
        asan.replace(at, 22, "strict_string_checks=0");
    return {{"ASAN_OPTIONS", asan},
            {"LSAN_OPTIONS", std::string("suppressions=") + DOTFORGE_LSAN_SUPPRESSIONS}};
}

std::string Joined(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) line += (line.empty() ? "" : " ") + arg;
    return line;
}

}  // namespace

// Output and errors share one descriptor and so one file offset, which keeps them from overwriting
// each other. The file is truncated at each start, and the harness drops its own copies once the
// child has them.
Process::Process(const std::vector<std::string>& argv, const Environment& extra,
                 const std::string& output, int passedFd) {
    const int in = OpenOrFail("/dev/null", O_RDONLY);
    const int out = OpenOrFail(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    pid_ = Spawn(argv, extra, in, out, out, passedFd);
    close(in);
    close(out);
}

Process::~Process() {
    kill();
}

// A zero timeout still polls once, so this also collects the exit status of a child that has just
// ended.
bool Process::running() {
    return !wait(0ms).has_value();
}

std::optional<int> Process::wait(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so the status is kept and later calls answer from it.
    if (status_) return status_;
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return status_;
        }
        // Checked after waitpid, so even a timeout of zero looks at the child once before giving
        // up.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
}

void Process::kill() {
    // Without this guard the initial -1 would turn into a signal to process 1, and 0 into one to
    // the harness's own group.
    if (pid_ <= 0) return;
    // The whole group goes, so helpers the program started go with it.
    ::kill(-pid_, SIGTERM);
    // SIGTERM gets three seconds to work before SIGKILL. The last SIGKILL below is sent either
    // way, for helpers that outlive the group's leader.
    if (!wait(3000ms)) {
        ::kill(-pid_, SIGKILL);
        wait(3000ms);
    }
    ::kill(-pid_, SIGKILL);
}

// Returns the command's standard output as raw bytes, which screenshots rely on, and discards its
// errors. Status is the exit code, or -1 if a signal ended it, as happens after the 30 second
// limit.
CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& extra,
                         const std::string& input) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) Fail("pipe failed");
    const int err = OpenOrFail("/dev/null", O_WRONLY);
    const pid_t pid = Spawn(argv, extra, toChild[0], fromChild[1], err);
    close(err);
    close(toChild[0]);
    // The harness must give up its own copy of the write end, or the read below would not see the
    // end of the output.
    close(fromChild[1]);
    // Writing to a command that has already exited then returns an error instead of killing the
    // harness. The setting is process-wide and stays in force after the call.
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && write(toChild[1], input.data(), input.size()) < 0) {
        // A command that does not read its input fails on its own.
    }
    // Closing the pipe is what tells the command that its input has ended.
    close(toChild[1]);

    CommandResult result;
    const auto deadline = Clock::now() + 30s;
    char buffer[65536];
    while (true) {
        pollfd ready{fromChild[0], POLLIN, 0};
        // The 100 ms limit lets the loop come round to the deadline check even while the command
        // prints nothing.
        if (poll(&ready, 1, 100) > 0) {
            const ssize_t n = read(fromChild[0], buffer, sizeof buffer);
            if (n <= 0) break;
            result.out.append(buffer, static_cast<std::size_t>(n));
        }
        if (Clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            break;
        }
    }
    close(fromChild[0]);
    int status = 0;
    // Reaps the child on both paths, after the end of output and after the kill, so no zombie is
    // left.
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

XServer::XServer(int width, int height) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) Fail("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Xvfb writes the display number it took to descriptor 3 once it accepts clients.
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen,
                                             "-dpi", "96", "-nolisten", "tcp", "-noreset"},
                    Environment{}, "/dev/null", ready[1]);
    // With this copy closed, a server that dies early ends the read below at once instead of after
    // the poll's ten seconds.
    close(ready[1]);
    // Digits are gathered up to the newline: "17" and a newline give the display ":17". A timeout
    // or an early end leaves what was read so far, and nothing at all counts as a failed start.
    std::string number;
    char c;
    pollfd wait{ready[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) Fail("Xvfb did not start (is the xvfb package installed?)");
    display_ = ":" + number;
}

DotforgeWindow::DotforgeWindow(const XServer& server, const Environment& extra,
                               const std::vector<std::string>& arguments)
    : environment_(server.environment()) {
    // Later layers win: sanitizer options first, then the server's variables, then the caller's,
    // such as a LANG for one test. The tools run with environment_ alone and see neither of the
    // other two.
    Environment environment = SanitizerEnvironment();
    for (const auto& [name, value] : environment_) environment[name] = value;
    for (const auto& [name, value] : extra) environment[name] = value;
    // The name depends on the harness's process id, so a later window in the same run starts this
    // file afresh.
    log_ = "/tmp/dotforge-e2e-" + std::to_string(getpid()) + ".log";
    std::vector<std::string> command{DOTFORGE_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_.emplace(command, environment, log_);
    const auto deadline = Clock::now() + 60s;
    // window_ stays empty until xdotool prints an id; the first line is taken as the main window.
    // Each round first checks that the program still runs, so a crash at start is reported with
    // its log rather than as a timeout.
    while (window_.empty()) {
        if (!program_->running()) Fail("dotforge ended before showing its window:\n" + log());
        if (Clock::now() > deadline) Fail("dotforge showed no window within 60 s:\n" + log());
        const CommandResult found = RunCommand(
            {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program_->pid())},
            environment_);
        std::istringstream lines(found.out);
        std::getline(lines, window_);
        if (window_.empty()) std::this_thread::sleep_for(50ms);
    }
    xdotool({"windowfocus", "--sync", window_});
    // The window opens at the design size of its regions, under its menu bar.
    menuBarHeight_ = std::max(geometry().height - 467, 0);
    // The first paint follows the map; wait until the window shows more than one colour.
    screenshotUntil([](const RasterImage& shot) {
        return !shot.empty() && shot.pixel(0, 0) != shot.pixel(shot.width() / 2, shot.height() / 2);
    });
}

// Destroying program_ ends the program's process group if close has not already ended it.
DotforgeWindow::~DotforgeWindow() = default;

std::string DotforgeWindow::log() const {
    const int fd = open(log_.c_str(), O_RDONLY | O_CLOEXEC);
    std::string text;
    char buffer[4096];
    ssize_t n;
    // A log that cannot be opened gives an empty text, so building a failure message does not
    // itself fail.
    while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    if (fd >= 0) ::close(fd);
    return text;
}

std::string DotforgeWindow::xdotool(std::vector<std::string> args) const {
    args.insert(args.begin(), "xdotool");
    const CommandResult result = RunCommand(args, environment_);
    if (result.status != 0) Fail("failed: " + Joined(args));
    return result.out;
}

std::string DotforgeWindow::title() const {
    std::string name = xdotool({"getwindowname", window_});
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

WindowGeometry DotforgeWindow::geometry() const {
    const std::string text = xdotool({"getwindowgeometry", window_});
    WindowGeometry g;
    const auto position = text.find("Position: ");
    const auto size = text.find("Geometry: ");
    if (position == std::string::npos || size == std::string::npos) Fail("no geometry: " + text);
    // Each scan starts at its own label, so the order of the two lines does not matter. "Geometry:
    // 824x490" gives a width of 824 and a height of 490.
    std::sscanf(text.c_str() + position, "Position: %d,%d", &g.x, &g.y);
    std::sscanf(text.c_str() + size, "Geometry: %dx%d", &g.width, &g.height);
    return g;
}

// Callers count y from below the menu bar: with a bar of 23, y 50 becomes 73 in the window.
void DotforgeWindow::click(int x, int y, int button) const {
    xdotool({"mousemove", "--window", window_, std::to_string(x),
             std::to_string(y + menuBarHeight_), "click", std::to_string(button)});
}

void DotforgeWindow::drag(int fromX, int fromY, int toX, int toY, int button) const {
    // One xdotool call runs the whole chain in order. The pauses of 0.1 s separate the press, the
    // jump and the release.
    xdotool({"mousemove", "--window", window_, std::to_string(fromX),
             std::to_string(fromY + menuBarHeight_), "mousedown", std::to_string(button), "sleep",
             "0.1", "mousemove", "--window", window_, std::to_string(toX),
             std::to_string(toY + menuBarHeight_), "sleep", "0.1", "mouseup",
             std::to_string(button)});
}

// No window is named, so the keys go to whatever holds the focus; give it to the right window
// first.
void DotforgeWindow::type(const std::string& text) const {
    xdotool({"type", "--delay", "30", text});
}

void DotforgeWindow::key(const std::string& keys) const {
    xdotool({"key", "--delay", "30", keys});
}

RasterImage DotforgeWindow::screenshot() const {
    const CommandResult shot = RunCommand({"import", "-window", window_, "png:-"}, environment_);
    if (shot.status != 0) Fail("import failed (is imagemagick installed?)");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(shot.out.data());
    Result<RasterImage> read = ReadPng(std::span(bytes, shot.out.size()));
    if (!read.ok()) Fail("screenshot unreadable: " + Describe(read.error()));
    const RasterImage& window = *read;
    // Without a menu bar the picture is returned whole; otherwise its top menuBarHeight_ rows are
    // dropped, so pixel coordinates agree with those of click.
    if (menuBarHeight_ == 0 || window.height() <= menuBarHeight_) return std::move(read.value());
    // The regions under the menu bar.
    RasterImage regions(window.width(), window.height() - menuBarHeight_);
    for (int y = 0; y < regions.height(); ++y)
        for (int x = 0; x < regions.width(); ++x)
            regions.setPixel(x, y, window.pixel(x, y + menuBarHeight_));
    return regions;
}

RasterImage DotforgeWindow::screenshotUntil(const std::function<bool(const RasterImage&)>& test,
                                            std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    RasterImage shot = screenshot();
    // The test runs at least once. On timeout the last picture is returned without an error, so
    // the caller must check it again.
    while (!test(shot) && Clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        shot = screenshot();
    }
    return shot;
}

std::string DotforgeWindow::clipboardText() const {
    return RunCommand({"xclip", "-selection", "clipboard", "-o"}, environment_).out;
}

std::string DotforgeWindow::clipboardTextUntil(const std::string& expected) const {
    std::string text;
    // A hundred tries with 50 ms between them make about five seconds, plus the time xclip itself
    // takes.
    for (int i = 0; i < 100 && (text = clipboardText()) != expected; ++i)
        std::this_thread::sleep_for(50ms);
    return text;
}

std::optional<std::string> DotforgeWindow::otherWindow() const {
    const CommandResult found =
        RunCommand({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program_->pid())},
                   environment_);
    std::istringstream lines(found.out);
    // The search lists the main window too, so its id is skipped. The tool's status is not looked
    // at: no output simply means no other window.
    for (std::string id; std::getline(lines, id);)
        if (!id.empty() && id != window_) return id;
    return std::nullopt;
}

std::string DotforgeWindow::waitForDialog(std::chrono::milliseconds timeout) const {
    const std::string id = waitForPopup(timeout);
    xdotool({"windowfocus", "--sync", id});
    return id;
}

std::string DotforgeWindow::waitForPopup(std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (const auto id = otherWindow()) return *id;
        std::this_thread::sleep_for(50ms);
    }
    Fail("no dialog or popup showed");
}

void DotforgeWindow::waitUntilAlone(std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    while (otherWindow()) {
        if (Clock::now() >= deadline) Fail("a dialog or popup stayed open");
        std::this_thread::sleep_for(50ms);
    }
}

void DotforgeWindow::chooseFile(int x, int y, const std::string& path) const {
    click(x, y);
    // The dialog must hold the focus before typing, or the path would go to the main window.
    // Waiting until it has gone keeps the caller's next click from landing on it.
    waitForDialog();
    type(path);
    key("Return");
    waitUntilAlone();
}

void DotforgeWindow::chooseFromList(int x, int y, const std::string& typed) const {
    click(x, y);
    // Unlike chooseFile, this waits without moving the focus, since the popup already receives the
    // keys.
    waitForPopup();
    type(typed);
    key("Return");
    waitUntilAlone();
}

TemporaryFile::TemporaryFile(const std::string& bytes, const std::string& suffix) {
    std::string name = "/tmp/dotforge-e2e-XXXXXX" + suffix;
    // mkstemps needs the suffix length to find the X's before it, and writes the chosen name back
    // into the string.
    const int file = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (file < 0 || write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        Fail("cannot write a file in /tmp");
    close(file);
    path_ = name;
}

TemporaryFile::~TemporaryFile() {
    std::remove(path_.c_str());
}

void DotforgeWindow::setClipboard(const std::string& text, const std::string& type) const {
    // xclip reads the text, then leaves a copy of itself in the background that serves it until
    // another program takes the clipboard or the X server ends. That copy must hold no pipe of
    // the harness, so the text comes from a file and the output goes nowhere.
    char path[] = "/tmp/dotforge-e2e-clip-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Fail("cannot write the clipboard text");
    // The child shares this file offset, which the write left at the end; without the rewind xclip
    // would read nothing.
    lseek(file, 0, SEEK_SET);
    const int out = OpenOrFail("/dev/null", O_WRONLY);
    const pid_t pid =
        Spawn({"xclip", "-selection", "clipboard", "-t", type, "-i"}, environment_, file, out, out);
    ::close(file);
    ::close(out);
    // The name can go at once, because the descriptor xclip inherited keeps the contents readable.
    unlink(path);
    int status = 0;
    // Waits for the xclip started here, not for the copy it leaves behind.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("xclip could not take the clipboard");
}

// An empty result means the program was still running when the time ran out, for instance because
// it asked a question first. The process is left alone then, and the destructor ends it.
std::optional<int> DotforgeWindow::close(std::chrono::milliseconds timeout) {
    if (!RequestClose(environment_.at("DISPLAY"), std::stoul(window_)))
        Fail("cannot open the X display");
    return program_->wait(timeout);
}

}  // namespace dotforge::e2e
