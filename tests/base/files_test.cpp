/*
 * Checks that files are replaced as a whole or not at all, and that failures are reported with
 * their cause. Each test works in a temporary folder of its own.
 */
#include "base/files.h"

#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "base/error.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

TEST(Files, ReplaceAFileInANewFolder) {
    const test::TempFolder folder;
    const fs::path path = folder.path / "a/b/data";
    // The zero bytes would cut the content short if it were handled as a C string.
    const std::string bytes = std::string(50'000, '\0') + "end";
    WriteFileAtomically(path, "old");
    WriteFileAtomically(path, bytes, FileAccess::OwnerOnly);
    const std::string read = ReadFile(path);
    EXPECT_TRUE(read == bytes);
    EXPECT_LT(read.capacity(), bytes.size() + 64) << "spare room kept";
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Files, AWriteThatFailsHalfWayLeavesOnlyTheOldFile) {
    const test::TempFolder folder;
    const fs::path path = folder.path / "data";
    WriteFileAtomically(path, "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    const rlimit nearlyFull{.rlim_cur = 4096, .rlim_max = usual.rlim_max};
    // By default this signal ends the process; when it is ignored, the write past 4096 bytes fails
    // with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nearlyFull);
    EXPECT_THROW(WriteFileAtomically(path, std::string(8192, 'x')), IoError);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(ReadFile(path), "old");
    // The one entry is the old file, so no partly written one is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 1);
}

TEST(Files, AFailedReadNamesThePathAndTheReason) {
    const test::TempFolder folder;
    EXPECT_THAT([&] { ReadFile(folder.path / "gone"); },
                testing::ThrowsMessage<IoError>(testing::HasSubstr("gone\": No such file")));
    EXPECT_THROW(ReadFile(folder.path), IoError);
}

}  // namespace
}  // namespace sw
