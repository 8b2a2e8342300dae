/*
 * Checks that preferences survive reopening, a killed process, a damaged file and a full disk, and
 * that the data folders are chosen and refused correctly. Commit marks the end of a frame, and a
 * Save in the middle of one must not store the changes made since the last Commit. The fixture
 * points the static Preferences at a temporary folder and collects error messages in reported.
 * Tests that need a second process start it with Fork and end it with Kill.
 */
#include "engine/storage/preferences.h"

#include <cmath>
#include <csignal>
#include <random>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/error.h"
#include "base/files.h"
#include "engine/storage/folders.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct PreferencesTest : testing::Test {
    PreferencesTest() {
        Folders::Use(folder.path);
        SetErrorSink([](std::string_view message) { reported.emplace_back(message); });
    }
    // Runs before the members are destroyed, so the database is closed while its folder still
    // exists.
    ~PreferencesTest() override { Preferences::Close(); }

    static void Reopen() {
        Preferences::Close();
        Preferences::Open();
    }

    /// Runs `child`, which never returns, in another process, and goes on once that has called `ready`.
    static pid_t Fork(const std::function<void(std::function<void()> ready)>& child) {
        // The pipe carries no data; its closing is the signal. The read returns 0 once no write
        // end is open any more, so the parent has to close its own copy first or it would wait
        // forever. A child that dies early also ends the wait. Were `child` to return, the new
        // process would run on into the rest of the test.
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        const pid_t id = fork();
        if (id == 0) child([&] { close(ends[1]); });
        close(ends[1]);
        char nothing = 0;
        EXPECT_EQ(read(ends[0], &nothing, 1), 0);
        close(ends[0]);
        return id;
    }

    static void Kill(pid_t child) {
        kill(child, SIGKILL);
        // Waits until the process is really gone, so that the next Open does not still find it
        // running.
        waitpid(child, nullptr, 0);
    }

    // Nothing here empties this list, so a test that compares its whole content needs a process in
    // which no earlier test has reported an error.
    static inline std::vector<std::string> reported;
    test::TempFolder folder;
    fs::path file = folder.path / "preferences.db";
};

TEST_F(PreferencesTest, KeepsValuesAndTheirTypesInAnOwnerOnlyFile) {
    // The length is given because a plain literal would end at the zero byte; all 5 bytes must
    // come back.
    const std::string awkward("a\0'b\xff", 5);
    Preferences::Open();
    Preferences::SetString("text", awkward);
    Preferences::SetString("empty", "");
    Preferences::SetString("digits", "007");
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("whole", 2);
    Preferences::SetFloat("nan", NAN);
    Preferences::SetInt("deleted", 1);
    Preferences::Commit();
    Preferences::DeleteKey("deleted");
    EXPECT_FALSE(Preferences::HasKey("deleted"));
    // Checked before Reopen, while the database is open and its write-ahead log lies beside it.
    for (const std::string& name : {file.string(), file.string() + "-wal"}) {
        EXPECT_EQ(fs::status(name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }

    Reopen();
    EXPECT_EQ(Preferences::GetString("text"), awkward);
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
    EXPECT_EQ(Preferences::GetString("digits"), "007");
    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2);
    // A number stored as a float is not converted, even when whole: GetInt yields the fallback.
    EXPECT_EQ(Preferences::GetInt("whole", 9), 9);
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_FALSE(Preferences::HasKey("deleted"));

    Preferences::DeleteAll();
    Preferences::SetInt("int", -7);
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("text"));
    EXPECT_EQ(Preferences::GetInt("int"), -7);
}

TEST_F(PreferencesTest, AKillAtAnyMomentLeavesTheEndOfAFrame) {
    std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
    // A whole frame lowers money by 1 and raises level by 1, so money == -level holds after each
    // Commit. Every fiftieth frame calls Save between the two changes, where a stored half frame
    // would break that. The child reports ready after its first Commit, so each round must raise
    // the level, which carries over from round to round in the same file.
    for (int round = 0, level = 0; round < 25; ++round) {
        const pid_t child = Fork([](auto ready) {
            Preferences::Open();
            for (int frame = 0;; ++frame) {
                Preferences::SetInt("money", Preferences::GetInt("money") - 1);
                if (frame % 50 == 49) Preferences::Save();
                Preferences::SetInt("level", Preferences::GetInt("level") + 1);
                Preferences::Commit();
                if (frame == 0) ready();
            }
        });
        usleep(random() % 5000);
        Kill(child);

        Preferences::Open();
        EXPECT_GT(Preferences::GetInt("level"), level);
        level = Preferences::GetInt("level");
        EXPECT_EQ(Preferences::GetInt("money"), -level);
        Preferences::Close();
    }
    EXPECT_THAT(reported, ElementsAre());
}

TEST_F(PreferencesTest, RefusesASecondInstanceAndSavesNoHalfFrame) {
    const pid_t first = Fork([](auto ready) {
        Preferences::Open();
        Preferences::SetInt("money", 5);
        Preferences::Commit();
        // This change is never committed, so after the kill the value must be 5, not 0.
        Preferences::SetInt("money", 0);
        Preferences::Save();
        ready();
        while (true) pause();
    });
    EXPECT_THAT(Preferences::Open, ThrowsMessage<IoError>(HasSubstr("already running")));
    Kill(first);
    Preferences::Open();
    EXPECT_EQ(Preferences::GetInt("money"), 5);
}

TEST_F(PreferencesTest, SetsEachDamagedFileAside) {
    Preferences::Open();
    // Floats that are not a number are stored as NULL.
    Preferences::SetFloat("nothing", NAN);
    Preferences::SetFloat("more nothing", NAN);
    Preferences::Close();
    // Read after Close, when the content is in the file itself.
    const std::string allNull = ReadFile(file);
    fs::remove(file);
    Preferences::Open();
    // Makes the file long enough for the damage at byte 4096 below; replace throws when its start
    // lies past the end.
    Preferences::SetString("long", std::string(20'000, 'x'));
    Preferences::Close();
    const std::string sound = ReadFile(file);
    const std::string damages[] = {"not a database, but worth keeping", sound.substr(0, sound.size() / 2),
                                   std::string(sound).replace(4096, 100, 100, '\xff'), "", allNull};

    for (const std::string& damaged : damages) {
        WriteFileAtomically(file, damaged);
        Preferences::Open();
        EXPECT_FALSE(Preferences::HasKey("long"));
        Preferences::SetInt("fresh", 1);
        // The new database must open again without another report, since the count below allows
        // one for each damaged file.
        Reopen();
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        Preferences::Close();
    }
    ASSERT_EQ(reported.size(), std::size(damages));
    for (std::size_t i = 0; i < reported.size(); ++i) {
        const std::string kept = file.string() + ".damaged-" + std::to_string(i + 1);
        EXPECT_THAT(reported[i], HasSubstr(kept));
        EXPECT_EQ(ReadFile(kept), damages[i]);
    }
}

TEST_F(PreferencesTest, ReportsAFailedWriteOnceAndTriesAgain) {
    Preferences::Open();
    // Writing past the size limit raises this signal, which ends the process by default; ignored,
    // it lets the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Lowers only the soft limit. The hard one stays, so the usual limit can be put back before
    // Reopen stores the value.
    const rlimit full{0, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    Preferences::SetInt("level", 3);
    Preferences::Commit();
    Preferences::Commit();
    setrlimit(RLIMIT_FSIZE, &usual);

    Reopen();
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_THAT(reported, ElementsAre(HasSubstr("not saved")));
}

TEST(Folders, FollowsXdgAndNamesAFolderThatCannotBeWritten) {
    const test::TempFolder home;
    setenv("HOME", home.path.c_str(), 1);
    // The XDG rules accept absolute paths only, so the data folder falls back to the one below
    // HOME.
    setenv("XDG_DATA_HOME", "relative/so/ignored", 1);
    setenv("XDG_CACHE_HOME", (home.path / "quick").c_str(), 1);
    Folders::Use();
    EXPECT_EQ(Folders::Persistent(), home.path / ".local/share/sparkwheel/files");
    EXPECT_EQ(Folders::Cache(), home.path / "quick/sparkwheel");

    const fs::path file = home.path / "file";
    WriteFileAtomically(file, "kept");
    // A file, a path below a file and a folder in /proc refuse new entries even to root, which
    // permission bits would not ensure.
    for (const fs::path& folder : {file, file / "below", fs::path("/proc/self")}) {
        EXPECT_THAT([&] { Folders::Use(folder); }, ThrowsMessage<IoError>(HasSubstr(folder.string())));
    }
    EXPECT_EQ(ReadFile(file), "kept");
}

}  // namespace
}  // namespace sw
