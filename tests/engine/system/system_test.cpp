#include <gmock/gmock.h>

#include "base/error.h"
#include "base/files.h"
#include "base/main_loop.h"
#include "engine/storage/folders.h"
#include "engine/system/address_opener.h"
#include "engine/system/deep_links.h"
#include "engine/system/device.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

using testing::ElementsAre;

TEST(AddressOpener, NoHandlerSeesLocalFilesOrOptions) {
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) {
        opened.push_back(address);
        return !address.starts_with("lightning:");
    });
    for (const char* bad : {"", "notes.txt", "/etc/a:b", "FILE:///etc/passwd", " file:/x", "--help:", "http://a\nb"}) {
        EXPECT_FALSE(AddressOpener::Open(bad)) << bad;
    }
    EXPECT_TRUE(AddressOpener::Open("https://a/b"));
    EXPECT_FALSE(AddressOpener::Open("lightning:LNURL1"));
    EXPECT_THAT(opened, ElementsAre("https://a/b", "lightning:LNURL1"));
}

TEST(AddressOpener, AServersAddressOpensOnlyAsAWebOrStorePage) {
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    for (const char* page : {"https://a/b", "HTTP://a", "samsungapps://ProductDetail/sandbox.gem"}) {
        EXPECT_TRUE(AddressOpener::OpenWebOrStore(page)) << page;
    }
    for (const char* hostile : {"javascript:alert(1)", "JavaScript://%0aalert(1)", "data:text/html,<b>x</b>",
                                "intent://scan/#Intent;scheme=zxing;end", "market://details?id=x", "file:///etc",
                                "https:/a", " https://a", "", "lightning:LNURL1"}) {
        EXPECT_FALSE(AddressOpener::OpenWebOrStore(hostile)) << hostile;
    }
    EXPECT_THAT(opened, ElementsAre("https://a/b", "HTTP://a", "samsungapps://ProductDetail/sandbox.gem"));
}

TEST(AddressOpener, TheDesktopGetsOneArgumentAndItsAbsenceIsAFailure) {
    const test::TempFolder folder;
    const std::string address = "https://a/$(id) ; 'b'";
    setenv("PATH", folder.path.c_str(), 1);
    EXPECT_FALSE(AddressOpener::Open(address));

    const auto opener = folder.path / "xdg-open";
    const auto record = folder.path / "xdg-open.got";
    WriteFileAtomically(opener, "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$0.tmp\"; /bin/mv \"$0.tmp\" \"$0.got\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ASSERT_TRUE(AddressOpener::Open(address));
    while (!std::filesystem::exists(record)) sched_yield();
    EXPECT_EQ(ReadFile(record), "[" + address + "]");
}

TEST(DeepLinks, ForwardedLinksReachOnlyAListeningInstance) {
    const test::TempFolder folder;
    Folders::Use(folder.path);
    std::vector<std::string> links;
    DeepLinks::received.Subscribe([&](const std::string& link) { links.push_back(link); });
    EXPECT_FALSE(DeepLinks::Forward("game://early"));

    DeepLinks::Listen();
    const std::string longLink = "game://" + std::string(4085, 'x');
    EXPECT_TRUE(DeepLinks::Forward("game://one"));
    EXPECT_TRUE(DeepLinks::Forward(longLink));
    EXPECT_THROW(DeepLinks::Forward("game://two\ngame://three"), ArgumentError);
    for (int frame = 0; frame < 3; ++frame) {
        DeepLinks::Pump();
        MainLoop::RunTasks();
    }
    EXPECT_THAT(links, ElementsAre("game://one", longLink));

    DeepLinks::StopListening();
    EXPECT_FALSE(DeepLinks::Forward("game://late"));
}

TEST(Device, TheIdBelongsToTheDataFolder) {
    const test::TempFolder one, other;
    Folders::Use(one.path);
    const std::string id = Device::UniqueId();
    Folders::Use(other.path);
    EXPECT_NE(Device::UniqueId(), id);
    Folders::Use(one.path);
    EXPECT_EQ(Device::UniqueId(), id);
}

TEST(Device, ReadsLocaleNames) {
    const std::pair<const char*, const char*> cases[] = {{"de_AT.UTF-8", "de-AT"}, {"sr_RS@latin", "sr-RS"},
                                                         {"fr", "fr-US"},          {"C.UTF-8", "en-US"},
                                                         {"POSIX", "en-US"},       {"", "en-US"}};
    for (const auto& [name, tag] : cases) EXPECT_EQ(DeviceLocale::Parse(name).Tag(), tag);
}

}  // namespace
}  // namespace sw
