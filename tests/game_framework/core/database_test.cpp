/*
 * Checks how Database turns values into preference text and back, also across a restart. Group and
 * key are joined with a dot, so "a.b" and "c" end up under a.b.c, the entry that Stored writes and
 * returns as raw text. Later reads in a test work on whatever that entry last received.
 */
#include "game_framework/core/data/database.h"

#include <limits>

#include "engine/storage/preferences.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;
using SaveStore = GameCoreTest;

template <class T>
std::string Stored(const T& value) {
    Database::Write("a.b", "c", value);
    return Preferences::GetString("a.b.c");
}

TEST(SaveStoreRestart, ValuesSurviveAsText) {
    Launch([] {
        StartEngine();
        Database::Write("missions", "completed", 7);
        Database::Write("levelManager", "highestMoney", 1.5e20);
    });
    // A second launch does the reading, so the answers have to come from the stored preferences.
    Launch([] {
        StartEngine();
        EXPECT_EQ(Preferences::GetString("missions.completed"), "7");
        EXPECT_EQ(Preferences::GetString("levelManager.highestMoney"), "1.5E+20");
        EXPECT_EQ(Database::Read<int>("missions", "completed", "0"), 7);
        EXPECT_EQ(Database::Read<double>("levelManager", "highestMoney", "1"), 1.5e20);
        EXPECT_EQ(Database::Read<int>("missions", "missing", "1"), 1);
    });
}

TEST_F(SaveStore, EachKindHasItsTextForm) {
    // Doubles are written with 15 significant digits, which also turns 0.1 + 0.2 into 0.3 below.
    // Object keys keep their insertion order, z before a.
    EXPECT_EQ(Stored(123456789012345678.0), "1.23456789012346E+17");
    EXPECT_EQ(Stored(0.1f), "0.1");
    EXPECT_EQ(Stored(true), "True");
    EXPECT_EQ(Stored("{\"a\": 1}"), "{\"a\": 1}");
    EXPECT_EQ(Stored(Json{{"z", 0.1 + 0.2}, {"a", Json::array({1.5e20, 7.0, "x\"", nullptr, Json::object()})}}),
              R"({"z":0.3,"a":[1.5E+20,7,"x\"",null,{}]})");

    Stored("");
    EXPECT_EQ(Database::Read<int>("a.b", "c", "5"), 0);
    EXPECT_TRUE(Database::Read<Json>("a.b", "c", "{}").is_null());
}

TEST_F(SaveStore, ExtremeNumbersReadBack) {
    using Limits = std::numeric_limits<double>;
    // At 15 digits the largest double rounds up to 1.79769313486232E+308, which no double can
    // hold, so the stored text has to stay below that. Inside JSON, infinity becomes the value
    // ending in 231 and NaN becomes 0.
    Stored(Limits::max());
    EXPECT_GT(Database::Read<double>("a.b", "c"), 1.79e308);
    Stored(Json::array({Limits::infinity(), Limits::quiet_NaN()}));
    EXPECT_EQ(Database::Read<Json>("a.b", "c"), Json::array({1.79769313486231e308, 0}));
}

TEST_F(SaveStore, BadTextRaisesByNameAndIsLeftAlone) {
    // This exceeds the int maximum of 2147483647.
    Stored("99999999999");
    EXPECT_THROW(Database::Read<int>("a.b", "c"), OverflowError);
    Stored("{]");
    EXPECT_THROW(Database::Read<Json>("a.b", "c"), FormatError);
    EXPECT_THROW(Database::ReadAsync<bool>("a.b", "c", [](bool, bool) { FAIL(); }), FormatError);

    // Three reads return the fallback but log one error, and the bad text stays stored until a
    // Write replaces it.
    for (int read = 0; read < 3; ++read) EXPECT_EQ(Database::ReadOrReport<int>("a.b", "c", "1"), 1);
    EXPECT_EQ(TakeErrors("\"a.b.c\" cannot be read"), 1);
    EXPECT_EQ(Preferences::GetString("a.b.c"), "{]");
    Database::Write("a.b", "c", 2);
    EXPECT_EQ(Database::ReadOrReport<int>("a.b", "c", "1"), 2);
}

TEST_F(SaveStore, TheSelfCheckReadsEveryKindBack) {
    Database::Instance()->Test();
    EXPECT_EQ(CountLogged("ASYNC stringValue as int = 100"), 1);
    EXPECT_EQ(CountLogged(R"(ASYNC typeValue as json = {"value":"record"})"), 1);
    EXPECT_EQ(CountLogged("ASYNC jsonValue as type = node"), 1);
}

}  // namespace
}  // namespace sw::KVT
