// Any one stored value replaced by garbage: the game starts, plays, says what it could not read, and keeps the rest.
#include <filesystem>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "base/files.h"
#include "engine/log/engine_log.h"
#include "support/app/game_run.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::Play;
using test::TestPlayer;

constexpr int shards = 4;
constexpr std::string_view garbage = "{\"garbage";

/// Runs `sql` on the preferences of the test's data folder, with `bind` as its first parameter if given, and gives the
/// first column of each row.
std::vector<std::string> Query(const std::string& sql, const std::string& bind = {}) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((test::DataFolder() / "preferences.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (!bind.empty()) sqlite3_bind_text(statement, 1, bind.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

/// The field of the state that a stored value feeds, if any.
std::string FieldOf(const std::string& key) {
    if (key == "player.saveData") return "money";
    if (key.starts_with("Upgrades.")) return "upgrades";
    if (key.starts_with("missions.")) return "missions";
    if (key.starts_with("levelManager.")) return "level";
    return "";
}

/// Whether it is a value of the save store, which every start reads. A stored secret is read only when it is needed.
bool IsReadAtTheStart(const std::string& key) {
    return key.contains('.') || key == "TimedUpgrades";
}

/// Counts, while it lives, the error lines that say that a stored value cannot be read.
struct ToldLines {
    ToldLines() {
        EngineLog::lineLogged.Subscribe(&life, [this](const LogLine& line) {
            count += line.kind != LogKind::Log && line.text.contains("cannot be read");
        });
    }

    int count = 0;
    Tracked life;
};

class DamagedSave : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Shards, DamagedSave, testing::Range(0, shards));

TEST_P(DamagedSave, OneGarbledValueIsToldAndTheOthersAreKept) {
    const auto saved = test::DataFolder().parent_path() / "saved";
    const auto first = test::DataFolder().parent_path() / "first.json";
    Play([&](TestPlayer& player) {
        player.Do("rounds 4 greedy\nwait 1");
        WriteFileAtomically(first, player.GetGame().State());
    });
    std::filesystem::copy(test::DataFolder(), saved, std::filesystem::copy_options::recursive);
    const Json before = Json::parse(ReadFile(first));

    const std::vector<std::string> keys = Query("SELECT key FROM preferences ORDER BY key");
    ASSERT_GT(keys.size(), 10U);
    for (std::size_t i = GetParam(); i < keys.size(); i += shards) {
        const std::string& key = keys[i];
        SCOPED_TRACE(key);
        // A launch's process inherits the failures before it.
        if (HasFailure()) break;
        std::filesystem::remove_all(test::DataFolder());
        std::filesystem::copy(saved, test::DataFolder(), std::filesystem::copy_options::recursive);
        Query("UPDATE preferences SET value = '" + std::string(garbage) + "' WHERE key = ?", key);
        ASSERT_EQ(Query("SELECT value FROM preferences WHERE key = ?", key), std::vector{std::string(garbage)});

        test::Launch([&] {
            const ToldLines told;
            TestPlayer player;
            const Json after = player.State();
            for (const char* field : {"money", "level", "missions", "upgrades", "user"}) {
                if (FieldOf(key) != field) EXPECT_EQ(after[field], before[field]) << field;
            }
            player.Do("rounds 1");
            if (IsReadAtTheStart(key)) EXPECT_GT(told.count, 0) << "Nothing said what could not be read.";
        });
    }
}

// A value that is no number is told once a run, however often it is read, and stays until the game writes the entry.
// One out of range is taken as the nearest that the game could have saved.
TEST(DamagedValue, IsToldOnceAndANumberOutOfRangeIsBounded) {
    const auto saved = test::DataFolder().parent_path() / "saved";
    Play([&](TestPlayer& player) { player.Do("rounds 1\nwait 1"); });
    std::filesystem::copy(test::DataFolder(), saved, std::filesystem::copy_options::recursive);
    const struct {
        const char* key;
        const char* value;
        const char* field;
        Json shown;
        bool isTold;
    } cases[] = {
        {"levelManager.level", "NaN", "level", 1, true},
        {"levelManager.level", "99999999999", "level", 1, true},
        {"levelManager.level", "-3", "level", 1, false},
        {"Upgrades.money", R"({"level":-5})", "upgrades", Json::array({0, 0, 0}), false},
        {"Upgrades.money", R"({"level":500})", "upgrades", Json::array({0, 30, 0}), false},
    };
    for (const auto& [key, value, field, shown, isTold] : cases) {
        SCOPED_TRACE(testing::Message() << key << " = " << value);
        if (HasFailure()) break;
        std::filesystem::remove_all(test::DataFolder());
        std::filesystem::copy(saved, test::DataFolder(), std::filesystem::copy_options::recursive);
        Query("REPLACE INTO preferences (key, value) VALUES ('" + std::string(key) + "', ?)", value);
        ASSERT_EQ(Query("SELECT value FROM preferences WHERE key = ?", key), std::vector<std::string>{value});
        test::Launch([&] {
            const ToldLines told;
            TestPlayer player;
            player.Do("rounds 3");
            EXPECT_EQ(player.State()[field], shown);
            EXPECT_EQ(told.count, isTold ? 1 : 0);
        });
    }
}

}  // namespace
}  // namespace sw
