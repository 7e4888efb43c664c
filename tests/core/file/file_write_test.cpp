// Replacing a file whole: the new bytes or the old, never a part; the file's permissions kept.

#include "core/file/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using dotforge::ErrorCode;
using dotforge::ReplaceFile;

struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "dotforge-write-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
    fs::path path;
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ReplaceFile, WritesANewFileAndReplacesOneKeepingItsPermissions) {
    Folder folder;
    const fs::path file = folder.path / "font.bdf";
    ASSERT_TRUE(ReplaceFile(file.string(), "first").ok());
    EXPECT_EQ(Contents(file), "first");

    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceFile(file.string(), "second, longer").ok());
    EXPECT_EQ(Contents(file), "second, longer");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // No temporary file is left beside it.
    EXPECT_EQ(folder.entries(), 1u);
}

TEST(ReplaceFile, AFailureLeavesTheFileAsItWas) {
    Folder folder;
    const fs::path file = folder.path / "font.bdf";
    ASSERT_TRUE(ReplaceFile(file.string(), "kept").ok());
    // A folder that cannot be written: no temporary file can be made beside the file.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(folder.path.c_str(), 0500), 0);
        const dotforge::Status status = ReplaceFile(file.string(), "lost");
        ::chmod(folder.path.c_str(), 0700);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().code, ErrorCode::CannotWrite);
        EXPECT_FALSE(status.error().reason.empty());
        EXPECT_EQ(Contents(file), "kept");
        EXPECT_EQ(folder.entries(), 1u);
    }
    // A path in no folder at all.
    const dotforge::Status missing = ReplaceFile((folder.path / "none" / "font.bdf").string(), "x");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ErrorCode::CannotWrite);
}

}  // namespace
