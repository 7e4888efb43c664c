#pragma once

// A harness for tests that run the built dotforge-cli as a process, on fixtures in tests/data/cli
// and on files that each test makes in a scratch folder of its own, and check its standard
// output, standard error, exit status and the files it leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace dotforge::testing::cli {

namespace fs = std::filesystem;
using namespace std::string_literals;

inline const std::string kFixtures = std::string(DOTFORGE_TEST_DATA) + "/cli/";
inline const std::string kLetterAHex = "0x00,0x3C,0x42,0x42,0x7E,0x42,0x42,0x00\n";
inline const std::string kLetterAArt =
    "........\n..####..\n.#....#.\n.#....#.\n.######.\n.#....#.\n.#....#.\n........\n";

struct Result {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

inline std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG file of the pixels in the image's format and size, written by libpng's simple API.
inline std::string EncodedPng(png_image image, const std::vector<std::uint8_t>& pixels) {
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::string bytes(size, '\0');
    EXPECT_TRUE(
        png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    return bytes;
}

// Pixels drawn as text: '#' black, '.' white, 'r' red, 'o' black but fully transparent.
inline std::string PngOfArt(const std::vector<std::string>& rows) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rows.at(0).size());
    image.height = static_cast<png_uint_32>(rows.size());
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels;
    for (const std::string& row : rows) {
        for (const char c : row) {
            const std::uint8_t value = c == '.' ? 255 : 0;
            pixels.insert(pixels.end(), {c == 'r' ? std::uint8_t{255} : value, value, value,
                                         c == 'o' ? std::uint8_t{0} : std::uint8_t{255}});
        }
    }
    return EncodedPng(image, pixels);
}

// The R, G, B bytes of a PNG file, decoded by libpng itself.
inline std::string RgbOfPng(const std::string& file, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    return pixels;
}

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string folder = (fs::temp_directory_path() / "dotforge-cli-test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        scratch_ = folder;
        runs_ = scratch_ / ".runs";  // where the harness keeps each run's streams
        fs::create_directory(runs_);
    }
    void TearDown() override { fs::remove_all(scratch_); }

    fs::path Scratch(const std::string& name) const { return scratch_ / name; }

    // The files that the tool left in the scratch folder.
    std::set<std::string> ScratchFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch_))
            if (entry.path() != runs_) names.insert(entry.path().filename().string());
        return names;
    }

    // Runs the tool in the scratch folder with input on standard input (or the file stdinPath)
    // and standard output to a file of its own (or to stdoutPath, which is then not read back).
    Result Run(const std::vector<std::string>& args, const std::string& input = "",
               const std::string& stdinPath = "", const std::string& stdoutPath = "") {
        const fs::path in = stdinPath.empty() ? runs_ / "in" : fs::path(stdinPath);
        if (stdinPath.empty()) WriteFile(in, input);
        const fs::path out = stdoutPath.empty() ? runs_ / "out" : fs::path(stdoutPath);
        const fs::path err = runs_ / "err";

        std::vector<char*> argv{const_cast<char*>(DOTFORGE_CLI)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);

        const pid_t child = ::fork();
        if (child == 0) {
            const int fds[3] = {::open(in.c_str(), O_RDONLY),
                                ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                                ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
            for (int i = 0; i < 3; ++i)
                if (fds[i] < 0 || ::dup2(fds[i], i) < 0) ::_exit(126);
            if (::chdir(scratch_.c_str()) != 0) ::_exit(126);
            ::execv(DOTFORGE_CLI, argv.data());
            ::_exit(127);
        }
        Result run;
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (stdoutPath.empty()) run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    fs::path scratch_;
    fs::path runs_;
};

// A failure: the status, nothing on standard output and exactly one line on standard error.
inline void ExpectFailure(const Result& run, int status, const std::string& what) {
    EXPECT_EQ(run.status, status) << what << "\n" << run.err;
    EXPECT_EQ(run.out, "") << what;
    ASSERT_FALSE(run.err.empty()) << what;
    EXPECT_EQ(run.err.rfind("dotforge-cli: ", 0), 0u) << what << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
}

}  // namespace dotforge::testing::cli
