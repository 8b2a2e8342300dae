/*
 * Checks how assets are downloaded, cached, versioned, expired and refused, using a sandbox that
 * serves files and can be told to fail. A typical test starts the framework with a resource list,
 * serves a file, waits for the request to finish and then looks at the cache folders on disk. Some
 * requests are settled before the call returns, and those are read without waiting. Start must run
 * before anything uses the asset service, while copies left by an earlier run are written before
 * it.
 */
#include "framework/assets/assets.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/render/texture.h"
#include "engine/storage/folders.h"
#include "support/framework/framework_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::Halvex {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* failureLine = "Asset request finished with an error";

// The argument is the text of a JSON array, pasted into the configuration between the two
// literals. The closing braces after it end the CoreAssets node and the document.
IAssetsService& Start(const std::string& resources = "[]") {
    test::StartSandbox();
    test::StartFramework<>(
        R"({"CoreAssets": {"timeout": 2000, "serverConfig": {"url": "${files.url}"}, "resources": )" + resources +
        "}}");
    return *Core::assets;
}

template <class Request>
std::shared_ptr<Request> Finished(std::shared_ptr<Request> request) {
    // A request that does not finish is recorded as a failure, but the test goes on with the
    // unfinished request, so further expectations may fail after it.
    EXPECT_TRUE(test::RunUntil([&] { return request->isDone; }));
    return request;
}

std::vector<std::string> FilesIn(const char* folder) {
    std::vector<std::string> names;
    const fs::path root = Folders::Persistent() / folder;
    std::error_code absent;
    // With the error code, a missing folder gives an empty range instead of an exception, so "no
    // folder" and "empty folder" look the same. Folders inside are listed as well as files.
    for (const auto& entry : fs::recursive_directory_iterator(root, absent)) {
        names.push_back(entry.path().lexically_relative(root));
    }
    // Directory order is unspecified, and the expectations compare element by element.
    std::ranges::sort(names);
    return names;
}

// Lays down a cached copy as an earlier run would have left it: the content and, beside it, a
// .meta file with the version. The content repeats the name, so a test can tell which copy it was
// given.
void Cache(const std::string& name, int version) {
    const fs::path base = Folders::Persistent() / "AssetBundles" / name;
    WriteFileAtomically(base, "cached " + name);
    // The doubled braces are how the format string writes single ones; {0} is the version.
    WriteFileAtomically(base.string() + ".meta", Format(R"({{"fileVersion": {0}}})", version));
}

void Restart() {
    Core::Deinitialize();
    Core::Initialize();
}

TEST(Assets, ThePackagedPictureLoadsFromTheSandbox) {
    test::StartSandbox();
    test::StartFramework<>();
    EXPECT_TRUE(Finished(Core::assets->LoadTexture("emblem"))->loadedTexture);
}

TEST(Assets, ATemporaryFileIsCachedUntilItsVersionRisesOrItExpires) {
    Start();
    const std::string url = test::ServeFile("ad.png", "first");
    std::vector<fs::path> delivered;
    const auto record = [&](const IAssetFileDownloadRequest& request) { delivered.push_back(request.destinationPath); };
    // Two requests for the same address and version are made back to back. Both callbacks must run
    // and name the same file.
    Core::assets->DownloadTemporaryResource(url, 1, {}, record);
    const fs::path file = Finished(Core::assets->DownloadTemporaryResource(url, 1, {}, record))->destinationPath;
    EXPECT_THAT(delivered, ElementsAre(file, file));
    EXPECT_THAT(file.string(), testing::MatchesRegex(".*/Temp/ad_[0-9]+\\.png"));
    EXPECT_EQ(ReadFile(fs::path(file).replace_extension(".meta")),
              R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");

    test::ServeFile("ad.png", "second");
    for (int week = 0; week < 2; ++week) {
        // Two rounds of six days make twelve, yet the file survives, while a single gap of eight
        // days below removes it. Expiry therefore counts from the latest use and not from the
        // first download.
        test::Time().SetWall(Clock::Wall() + std::chrono::days(6));
        Restart();
        // Successful as soon as the call returns, so the cached copy answered. The server already
        // holds "second", but the requested version is still 1.
        EXPECT_TRUE(Core::assets->DownloadTemporaryResource(url, 1)->isSuccessful);
    }
    EXPECT_EQ(ReadFile(file), "first");
    Finished(Core::assets->DownloadTemporaryResource(url, 2));
    EXPECT_EQ(ReadFile(file), "second");

    test::Time().SetWall(Clock::Wall() + std::chrono::days(8));
    // Time alone removes nothing that this test can see; the check follows a restart, when the old
    // files are cleared.
    Restart();
    EXPECT_THAT(FilesIn("Temp"), IsEmpty());
}

TEST(Assets, ATemporaryFileIsNamedAfterItsType) {
    Start();
    // The extension follows the type and not the served name: "b.jpeg" is stored as .jpg. Plain
    // text gets no extension at all, and replace_extension then simply appends .meta to find the
    // description.
    const struct {
        const char* served;
        const char* mimeType;
        const char* extension;
    } cases[] = {{"a.png", "image/png", ".png"}, {"b.jpeg", "image/jpeg", ".jpg"}, {"c.jpg", "image/jpeg", ".jpg"},
                 {"d.gif", "image/gif", ".gif"}, {"e.mp4", "video/mp4", ".mp4"},   {"f.html", "text/html", ".html"},
                 {"g.txt", "text/plain", ""}};
    for (const auto& [served, mimeType, extension] : cases) {
        SCOPED_TRACE(served);
        const fs::path file =
            Finished(Core::assets->DownloadTemporaryResource(test::ServeFile(served, "bytes"), 1))->destinationPath;
        EXPECT_EQ(file.extension(), extension);
        EXPECT_EQ(ReadFile(fs::path(file).replace_extension(".meta")),
                  Format(R"({{"fileVersion":1,"mimeType":"{0}","fileExtension":"{1}"}})", mimeType, extension));
    }
}

TEST(Assets, AFailedDownloadTellsWhyAndLeavesNoFile) {
    IAssetsService& assets = Start();
    const std::string url = test::ServeFile("ad.png", std::string(1000, 'x'));
    // Server statuses are reduced to their hundreds, 503 to 500 and 404 to 400. A transfer that
    // breaks without a status gives 1.
    const std::pair<std::string, int> cases[] = {{"status 503", 500}, {"status 404", 400}, {"cut", 1}, {"stall", 1}};
    for (const auto& [fault, code] : cases) {
        test::SetSwitch("fail " + fault);
        EXPECT_EQ(Finished(assets.DownloadTemporaryResource(url, 1))->statusCode, code) << fault;
        EXPECT_THAT(FilesIn("Temp"), IsEmpty()) << fault;
    }
    EXPECT_EQ(test::TakeErrors("Request timed out."), 1);
    // An address that cannot be parsed is refused within the call, so there is nothing to wait
    // for.
    EXPECT_EQ(assets.DownloadTemporaryResource("::bad", 1)->statusCode, 400);
    test::SetSwitch("fail off");
    // The served bytes are no picture, but the status speaks for the download, which worked.
    EXPECT_EQ(Finished(assets.LoadTemporaryTexture(url, 1))->statusCode, 200);
    // Four faults and the malformed address make five; the texture request adds none.
    EXPECT_EQ(test::TakeErrors(failureLine), 5);
}

TEST(Assets, AVariantDownloadsOnceAtATimeAndCanBeCancelled) {
    IAssetsService& assets = Start(R"([{"identifier": "logo", "variants": [
        {"identifier": "sd"}, {"identifier": "hd", "serverRelativePath": "/hd.png"}]}])");
    test::ServeFile("hd.png", Texture(4, 2).EncodePng());
    // The resource has two variants and no default, so a bare name is ambiguous. After
    // AddDefaultVariant the same call means "hd".
    EXPECT_THROW(assets.LoadTexture("logo"), ArgumentError);
    EXPECT_THROW(assets.LoadTexture({"logo", "4k"}), ArgumentError);
    assets.AddDefaultVariant("hd");

    const auto cancelled = assets.LoadTexture("logo");
    // Naming the variant outright reaches the same file as the request above, which is still
    // running, so this one ends at once with 402. Cancelling then ends the first with 499, and
    // each of the two logs a failure.
    EXPECT_EQ(assets.LoadTexture({"logo", "hd"})->statusCode, 402);
    assets.CancelDownload("logo");
    EXPECT_EQ(cancelled->statusCode, 499);
    EXPECT_EQ(test::TakeErrors(failureLine), 2);

    EXPECT_EQ(Finished(assets.LoadTexture("logo"))->loadedTexture->Width(), 4);
    // The variant lives in a folder named after the resource. Deleting the resource removes that
    // folder too, since FilesIn would still list it.
    EXPECT_THAT(FilesIn("AssetBundles"), ElementsAre("logo", "logo/hd.meta", "logo/hd.png"));
    assets.DeleteCachedResource("logo");
    EXPECT_THAT(FilesIn("AssetBundles"), IsEmpty());
}

TEST(Assets, CleansUpMovesOlderCopiesAndPrefersPackagedOnes) {
    test::StartSandbox();
    // Both copies must be on disk before Start, because the cleanup happens while the framework
    // starts. "dropped" is not in the resource list and goes together with its folder; "kept" is
    // listed and stays.
    Cache("dropped/hd", 1);
    Cache("kept", 1);
    IAssetsService& assets = Start(R"([{"identifier": "kept"},
        {"identifier": "pack", "defaultVariant": {"identifier": "hd", "resourceName": "pack"}},
        {"identifier": "shipped", "defaultVariant": {"streamingAssetsPath": "a.png", "versionInStreamingAssets": 2}}])");
    EXPECT_THAT(FilesIn("AssetBundles"), ElementsAre("kept", "kept.meta"));

    // Written under the bare resource name, although the configuration now has a variant "hd".
    // Loading still finds these bytes, so the older layout is carried over.
    Cache("pack", 1);
    const auto loaded = Finished(assets.LoadBundle("pack"));
    EXPECT_EQ(loaded->bundle->bytes, "cached pack");
    // The first bundle is still held in loaded. The second request reports 200 because the file
    // was found, and the trouble with opening it twice shows up in the log.
    EXPECT_EQ(Finished(assets.LoadBundle("pack"))->statusCode, 200);
    EXPECT_EQ(test::TakeErrors("Make sure it has not been loaded already."), 1);
    // Nothing is cached for this one, and the packaged file is named as the destination without a
    // download.
    EXPECT_EQ(assets.DownloadResource("shipped")->destinationPath, Application::StreamingAssetsPath() / "a.png");
}

TEST(Assets, NoNameLeadsOutOfTheCache) {
    IAssetsService& assets = Start(R"([{"identifier": "../save"}, {"identifier": "/tmp/x"},
        {"identifier": "a", "defaultVariant": {"identifier": "../../save"}},
        {"identifier": "b", "defaultVariant": {"resourceName": "../save"}},
        {"identifier": "c", "defaultVariant": {"streamingAssetsPath": "../settings.ini"}}])");
    // Bad entries do not stop the start. They are refused one by one when asked for, so a single
    // wrong resource leaves the rest of the framework usable.
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_EQ(test::TakeErrors("is not the name of a file inside"), 3);
    for (const char* id : {"../save", "/tmp/x", "a", "b", "c"})
        EXPECT_THROW(assets.DownloadResource(id), ArgumentError) << id;
    // The encoded separators must not become folders: the parent is Temp itself, neither a level
    // above nor a folder below.
    EXPECT_EQ(assets.GetCachedTemporaryResourcePath("http://a.test/..%2F..%2Fsave.db").parent_path(),
              Folders::Persistent() / "Temp");
}

TEST(FileDownloadRequest, ReportsProgressAndNeverOverwritesUnasked) {
    test::StartSandbox();
    const std::string url = test::ServeFile("notes.txt", "text");
    std::vector<std::string> heard;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto request = std::make_shared<FileDownloadRequest>(url, TargetDirectory::Cache);
        // Subscribed before StartDownload, so no event can slip by. The handlers capture the
        // request by reference, which avoids a request that keeps itself alive through its own
        // events.
        request->downloadProgressChangedTo.Subscribe([&](float progress) { heard.push_back(ToText(progress)); });
        request->succeded.Subscribe([&] { heard.push_back("succeeded"); });
        request->executed.Subscribe([&] { heard.push_back(Format("code {0}", request->statusCode)); });
        request->StartDownload();
        ASSERT_TRUE(test::RunUntil([&] { return request->completed; }));
    }
    // The first attempt yields progress, success and code 0. The second finds notes.txt in place
    // and yields just code 102, without progress or success.
    EXPECT_THAT(heard, ElementsAre("1", "succeeded", "code 0", "code 102"));
    EXPECT_EQ(ReadFile(Folders::Cache() / "notes.txt"), "text");
}

}  // namespace
}  // namespace sw::Halvex
