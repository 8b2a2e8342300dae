/*
 * Exercises the framework's small helpers one by one: files, threads, type lookup, observable
 * properties, object pools and module versions. The tests are independent of each other, and those
 * that need an engine, a framework or a scene start it themselves. Errors that a helper logs
 * instead of throwing are taken from the log and counted.
 */
#include <gmock/gmock.h>

#include "framework/logging/logger_configurator.h"
#include "framework/utility/core_module_info.h"
#include "framework/utility/extension_methods.h"
#include "framework/utility/file_utility.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/scene_pools.h"
#include "framework/utility/selector_attribute.h"
#include "framework/utility/thread_utility.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex {
namespace {

using testing::ElementsAre;

struct Marker : Component {};

TEST(FileUtility, WritesReadsAndMovesWithoutReplacing) {
    test::StartEngine();
    constexpr auto cache = TargetDirectory::Cache;
    EXPECT_FALSE(FileUtility::ReadTextFile("a/one", cache));
    FileUtility::WriteTextFile("a/one", "1", cache);
    TaskSource<bool> written;
    FileUtility::WriteTextFileAsync("two", "2", cache, [&](bool succeeded) { written.SetResult(succeeded); });
    while (!written.IsDone()) test::Frames();

    // "two" exists already, so the move is refused with a logged error and both files keep their
    // contents, "1" and "2", as the reads below show.
    FileUtility::MoveFile("a/one", "two", cache);
    EXPECT_EQ(test::TakeErrors("Cannot move file to the occupied path."), 1);
    FileUtility::MoveFile("a/one", "b/one", cache);
    EXPECT_EQ(FileUtility::ReadTextFile("b/one", cache), "1");
    EXPECT_EQ(FileUtility::ReadTextFile("two", cache), "2");
    // "two" is a file and cannot serve as a folder, so this write throws, unlike the refused write
    // to streaming assets, which is only logged.
    EXPECT_THROW(FileUtility::WriteTextFile("two/below", "", cache), IoError);
    FileUtility::WriteTextFile("x", "", TargetDirectory::StreamingAssets);
    EXPECT_EQ(test::TakeErrors("You can't write to Streaming assets"), 1);
    EXPECT_EQ(FileUtility::FixPathFileProtocol(FileUtility::CombinePath({"/a/", "b", "c"})), "file:///a/b/c");
}

TEST(ThreadUtility, AWorkersCallbacksRunInOrderAndItsErrorIsLogged) {
    test::StartFramework<>();
    std::vector<int> order;
    ThreadUtility::RunMethodInThread("Worker", [&](std::stop_token) {
        for (int i : {1, 2}) ThreadUtility::ExecuteOnMainThread([&order, i] { order.push_back(i); });
        throw Error("tired");
    }).join();
    // The worker has been joined, so its callbacks are already queued, yet 0 comes first: on the
    // main thread the call runs at once, while 1 and 2 wait for the next frame.
    ThreadUtility::ExecuteOnMainThread([&] { order.push_back(0); });
    test::Frames();
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
    EXPECT_EQ(test::TakeErrors("Exception while executing thread:\ntired"), 1);
}

TEST(ReflectionUtility, FindsTypesByQualifiedAndFormerNames) {
    test::StartFramework<>();
    // The former name is registered for a name that is not the one tried second below, yet both
    // must lead to the same type. The second also carries assembly details, which the lookup
    // ignores.
    ReflectionUtility::AddFormerTypeName("FilteredLoggerConfigurator.LoggerConfigurator", "Oldest");
    for (const char* name : {"Oldest", "FilteredLoggerConfigurator.LoggerConfiguratorService, Old, Version=1.0.0.0"}) {
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(name), &TypeOf<LoggerConfiguratorService>()) << name;
    }
    EXPECT_FALSE(ReflectionUtility::CreateInstance("Unknown"));
    EXPECT_EQ(
        ReflectionUtility::StripAssemblyFullyQualifiedTypeName("A`1[[B, C, Culture=neutral]], D, Version=1.2.3.4"),
        "A`1[[B, C]], D");

    TypeSelectorAttribute selector(TypeOf<ILoggerOutput>());
    selector.shortenTypeNames = true;
    selector.excludeDerivingFrom = &TypeOf<ConsoleOutput>();
    EXPECT_THAT(selector.Elements(), ElementsAre("EngineConsoleOutput"));
}

TEST(SmartProperty, AnnouncesOnlyRealChanges) {
    SmartProperty<int> property(5);
    std::vector<std::pair<int, int>> heard;
    property.valueChangedFrom.Subscribe([&](int now, int before) { heard.emplace_back(now, before); });
    property.SetValue(5);
    property.SetUntypedValue(6);
    // Update stores the value and reports success without raising the event, so only the change
    // from 5 to 6 is heard. Setting 5 again was no change.
    EXPECT_TRUE(property.Update(7));
    EXPECT_THAT(heard, ElementsAre(std::pair(6, 5)));
    EXPECT_EQ(SmartProperty<std::optional<std::string>>().ToString(), "null");
}

TEST(ObjectPool, ReusesTheLatestAndKeepsNoMoreThanItsLimit) {
    int made = 0;
    std::vector<int> destroyed;
    ObjectPool<int> pool([&] { return std::make_shared<int>(++made); }, [&](auto item) { destroyed.push_back(*item); },
                         {}, 3);
    // These are items 1 and 2. Releasing item 1 twice fills both idle places, so item 2 exceeds
    // the limit and is destroyed at once. Get then hands out item 1, and Clear destroys the
    // remaining entry, giving 2, 1.
    const auto third = pool.Get();
    const auto second = pool.Get();
    pool.SetMaximumInactiveElements(2);
    pool.Release(third);
    pool.Release(third);
    pool.Release(second);
    EXPECT_EQ(pool.Get(), third);
    pool.Clear();
    EXPECT_THAT(destroyed, ElementsAre(2, 1));
    EXPECT_EQ(std::pair(pool.Count(), pool.Active()), std::pair(1, 1));
}

TEST(ScenePools, PlaceCopiesAndSkipDestroyedOnes) {
    test::LoadScene(
        R"(<Object name="Original" position="1 2 3" scale="2"/><Object name="Parent" position="5 0 0" scale="4"/>)");
    const Ref<SceneObject> parent = &test::Find("Parent");
    TemplateObjectPool<Marker> pool(test::Find("Original").AddComponent<Marker>(), parent, true);
    const Ref<Marker> first = pool.Get();
    // The copy keeps the original's local scale of 2 but not its position of 1 2 3.
    EXPECT_EQ(first->Object().Position(), Vec3(0));
    EXPECT_EQ(first->Object().LocalScale(), Vec3(2));
    EXPECT_THAT(ExtensionMethods::GetFirstComponents<Marker>(*parent), ElementsAre(first));
    pool.Release(first);
    // Destroyed while it rests in the pool, so the next Get has to pass over it and make a new
    // copy, and the count stays at 1.
    first->Object().DestroyImmediate();
    EXPECT_TRUE(pool.Get());
    EXPECT_EQ(pool.Count(), 1);

    // A missing template, or one without the wanted component, only logs an error when the pool is
    // made; the exception comes with the first Get.
    TemplateObjectPool<> missing("no/such");
    TemplateObjectPool<Marker> unfit(parent);
    EXPECT_EQ(test::TakeErrors("Exception has not been thrown!"), 2);
    EXPECT_THROW(missing.Get(), Error);

    ComponentObjectPool<Marker> components;
    components.Populate(2);
    // Pooled components share one host object instead of having an object each.
    EXPECT_EQ(components.hostObject->Components().size(), 2u);
}

TEST(CoreModuleInfo, ReadsVersionsAndStopsAtARepeatedId) {
    test::WriteAsset("Core/CoreModuleVersions.json", R"([{"id": "b", "version": "6.1.2/beta", "displayName": "Zed"},
        {"id": "a", "version": "abc", "displayName": "Abe"}, {"id": "a"}, {"id": "late"}])");
    test::StartEngine();
    // Reading stops with an exception at the second "a", so "late" is never added, but "b" and the
    // first "a" stay and later calls work with them.
    EXPECT_THROW(CoreModuleInfo::Modules(), ArgumentError);
    EXPECT_FALSE(CoreModuleInfo::HasKey("late"));
    const auto modules = CoreModuleInfo::ModulesSorted();
    // Sorted by display name, Abe comes before Zed. The version "abc" cannot be read and becomes
    // 0.0.0 with an empty stream, while "6.1.2/beta" splits at the slash into version and stream.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", modules[0].GetVersion(), modules[0].Stream(), modules[1].GetVersion(),
                     modules[1].Stream()),
              "0.0.0||6.1.2|beta");
}

}  // namespace
}  // namespace sw::Halvex
