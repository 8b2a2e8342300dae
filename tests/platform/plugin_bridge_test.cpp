/*
 * Exercises calls between the game and platform plugins, with both sides written in C++. A test
 * registers a class under a name, defines its methods as lambdas, and then calls them by that name
 * as the game would. Arguments and results cross the bridge as typed values, and the tests pin
 * down which overload is chosen and which error reports a mismatch. Each test registers a class
 * name of its own, since a class is found by name after the registering expression has ended.
 */
#include "platform/plugin_bridge.h"

#include <thread>

#include <gmock/gmock.h>

#include "platform/sdk.h"

namespace sw::Platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(PluginBridge, AListenerIsKeptAndAnsweredFromAnotherThread) {
    PluginObject kept;
    PluginObject quiz("Quiz");
    // The plugin keeps the listener beyond this call, although the game passes a temporary.
    quiz.Define("listen", [&](PluginObject listener) { kept = listener; });
    PluginClass::Register("Quiz").Define("getInstance", [quiz] { return quiz; });

    std::string heard;
    PluginClass("Quiz")
        .Call<PluginObject>("getInstance")
        .Call("listen",
              PluginObject("Listener").Define("Answered", [&](const std::string& id, std::optional<std::string> error) {
                  heard = id + error.value_or(" without error");
                  // The listener drops the handle through which it is being called, so the bridge
                  // has to keep the callback alive until it returns.
                  kept = {};
              }));
    // The null arrives as an empty optional. The join comes before the check, so the text is
    // complete when it is read.
    std::jthread([&] { kept.Call("Answered", "42", nullptr); }).join();
    EXPECT_EQ(heard, "42 without error");
}

TEST(PluginBridge, OverloadsAreChosenByExactType) {
    // Defining the same name again adds an overload. The one that takes any value is defined
    // first, yet it gets a call only when no exact type fits, as with the float and the list
    // below.
    PluginClass::Register("Keys")
        .Define("kind", [](PluginValue) { return "other"; })
        .Define("kind", [](bool) { return "bool"; })
        .Define("kind", [](int) { return "int"; })
        .Define("kind", [](std::int64_t) { return "long"; })
        .Define("kind", [](std::string) { return "text"; });
    const auto kind = [](const auto& value) { return PluginClass("Keys").Call<std::string>("kind", value); };
    EXPECT_EQ(kind(true), "bool");
    EXPECT_EQ(kind(1), "int");
    EXPECT_EQ(kind(std::int64_t{1}), "long");
    EXPECT_EQ(kind("x"), "text");
    EXPECT_EQ(kind(1.5F), "other");
    EXPECT_EQ(kind(std::vector<std::string>{"x"}), "other");
}

TEST(PluginBridge, AnObjectCarriesItsStateBackToItsImplementer) {
    // New() runs the method defined under the constructor's name. The text is stored in the object
    // and read back by its type.
    PluginClass::Register("Note")
        .Define(PluginClass::constructor, [](std::string text) { return PluginObject("Note", text); })
        .Define("read", [](PluginObject note) { return note.State<std::string>(); });
    const PluginClass notes("Note");
    EXPECT_EQ(notes.Call<std::string>("read", notes.New("hello")), "hello");
    // An object without such a state and a null both fail with the bridge's own error.
    EXPECT_THROW(notes.Call("read", PluginObject("Other")), PluginError);
    EXPECT_THROW(notes.Call("read", nullptr), PluginError);
}

TEST(PluginBridge, EveryMistakeIsAPluginErrorThatNamesIt) {
    const PluginClass maths = PluginClass::Register("Maths");
    maths.Define("half", [](int n) { return n % 2 ? throw std::domain_error("odd") : n / 2; });
    const auto fails = [](const char* text) { return ThrowsMessage<PluginError>(HasSubstr(text)); };
    EXPECT_THAT([] { PluginClass("Physics"); }, fails("class Physics"));
    EXPECT_THAT([&] { maths.Call("third"); }, fails("Maths has no method third()"));
    EXPECT_THAT([&] { maths.Call("half", 2.0, "x"); }, fails("half(double, String)"));
    // The method returns an int, here 1, which is refused as a bool instead of being converted.
    EXPECT_THAT([&] { maths.Call<bool>("half", 2); }, fails("unexpected int"));
    // An exception thrown by the implementation reaches the caller as a PluginError that keeps its
    // text.
    EXPECT_THAT([&] { maths.Call("half", 3); }, fails("odd"));
    EXPECT_THAT([] { PluginObject().Call("half"); }, fails("null"));
}

TEST(Sdk, AMissingOneIsNamed) {
    // The type is local to this test, so nothing else can have provided it before the first check.
    struct Weather {
        int degrees = 20;
    };
    EXPECT_THAT(Sdk<Weather>, ThrowsMessage<InvalidOperationError>(HasSubstr("Weather")));
    Provide<Weather>(std::make_shared<Weather>());
    EXPECT_EQ(Sdk<Weather>().degrees, 20);
}

}  // namespace
}  // namespace sw::Platform
