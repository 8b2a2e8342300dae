/*
 * Checks the engine's dealings with the system around it: opening addresses, receiving links from
 * other instances, the device's id and its locale. An address passes a check of its scheme before
 * it reaches a handler or the desktop's opener. Links go from Forward to a listening instance,
 * where Pump and the main loop's tasks deliver them. Handlers, folders, subscriptions and
 * environment variables set here are process-wide, so they outlast the statement that sets them.
 */
#include <gmock/gmock.h>

#include "base/error.h"
#include "base/files.h"
#include "base/main_loop.h"
#include "engine/storage/folders.h"
#include "engine/system/address_opener.h"
#include "engine/system/deep_links.h"
#include "engine/system/device.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

using testing::ElementsAre;

TEST(AddressOpener, TellsASchemeFromATextThatMerelyHoldsOne) {
    // A scheme is what precedes the first colon, provided it starts with a letter and goes on with
    // letters, digits, plus, minus or dot. Its case is kept. Anything else, a leading blank
    // included, yields an empty text, so an https later in the address cannot pass for the scheme.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"https://a", "https"},
        {"a+b-c.9:x", "a+b-c.9"},
        {"javascript:x//https://a", "javascript"},
        {"JavaScript:https://a", "JavaScript"},
        {" https://a", ""},
        {"\thttps://a", ""},
        {"\x01https://a", ""},
        {"1https://a", ""},
        {"+https://a", ""},
        {"java script:https://a", ""},
        {"/etc/a:b", ""},
        {":https://a", ""},
        {"https", ""},
        {"", ""},
    };
    for (const auto& [address, scheme] : cases) EXPECT_EQ(AddressOpener::SchemeOf(address), scheme) << address;
}

TEST(AddressOpener, OpensOnlyWebAndStorePagesUnlessTheCallerNamesAScheme) {
    test::StartEngine();
    std::vector<std::string> opened;
    // The comma operator records the address and then returns true, which tells Open that the
    // address was handled.
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    constexpr std::string_view lightning[] = {"lightning", "lnurlw"};
    struct Case {
        std::string_view address;
        bool opens;
        bool opensWhereLightningIsNamed;
    };
    // Case does not matter for the scheme, but web and store addresses need the two slashes, so
    // "https:a" is refused. Naming a scheme adds to the usual ones and lifts no other rule: an
    // empty rest or a line break is still refused.
    const Case cases[] = {
        {"https://a/b", true, true},
        {"HTTP://a", true, true},
        {"hTtPs://a/$(id) ; 'b'", true, true},
        {"samsungapps://ProductDetail/sandbox.gem", true, true},
        {"lightning:LNURL1DP68", false, true},
        {"LIGHTNING:LNURL1DP68", false, true},
        {"lnurlw://host/withdraw?k1=x", false, true},
        {"lightning:", false, false},
        {"lightning:LNURL1\nDP68", false, false},
        {"xlightning:LNURL1", false, false},
        {"javascript:alert(1)", false, false},
        {"JavaScript://%0aalert(1)", false, false},
        {"javascript:x//https://a", false, false},
        {"vbscript:msgbox(1)", false, false},
        {"data:text/html,https://a", false, false},
        {"intent://https://a#Intent;scheme=zxing;end", false, false},
        {"market://details?id=x", false, false},
        {"about:blank", false, false},
        {"file:///etc/passwd", false, false},
        {"FILE:///etc/passwd", false, false},
        {" https://a", false, false},
        {"\x01https://a", false, false},
        {"https://a\nb", false, false},
        {"https:a", false, false},
        {"https:/a", false, false},
        {"samsungapps:ProductDetail", false, false},
        {"https//a", false, false},
        {"notes.txt", false, false},
        {"--help:", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const std::string address(c.address);
        EXPECT_EQ(AddressOpener::IsWebOrStore(address), c.opens) << address;
        opened.clear();
        EXPECT_EQ(AddressOpener::Open(address), c.opens) << address;
        EXPECT_EQ(AddressOpener::Open(address, lightning), c.opensWhereLightningIsNamed) << address;
        const std::size_t times = (c.opens ? 1 : 0) + (c.opensWhereLightningIsNamed ? 1 : 0);
        EXPECT_EQ(opened, std::vector<std::string>(times, address)) << "No refused address reaches a handler.";
    }
    // Two addresses have this scheme in lower case and each is refused by both calls of Open,
    // which makes 4. "JavaScript" is logged in its own spelling and does not count.
    EXPECT_EQ(test::CountLogged(R"(Refused to open an address of scheme "javascript")"), 4);
    EXPECT_EQ(test::CountLogged("alert"), 0) << "A link may be a secret: only its scheme is logged.";

    AddressOpener::SetHandler([](const std::string&) { return false; });
    EXPECT_FALSE(AddressOpener::Open("lightning:LNURL1", lightning));
    EXPECT_EQ(test::CountLogged(R"(No application opens "lightning:" addresses.)"), 1);
}

TEST(AddressOpener, TheDesktopGetsOneArgumentAndItsAbsenceIsAFailure) {
    const test::TempFolder folder;
    const std::string address = "https://a/$(id) ; 'b'";
    // The folder is still empty, so no opener can be found and Open must fail.
    setenv("PATH", folder.path.c_str(), 1);
    EXPECT_FALSE(AddressOpener::Open(address));

    const auto opener = folder.path / "xdg-open";
    const auto record = folder.path / "xdg-open.got";
    // The brackets show where each argument begins and ends, so a split or expanded address would
    // look different. The record is written under another name and then moved, so the wait below
    // never sees half of it. The full path of mv is needed because PATH holds nothing but this
    // folder.
    WriteFileAtomically(opener, "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$0.tmp\"; /bin/mv \"$0.tmp\" \"$0.got\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Has to stop the test on failure, as the wait below would otherwise never end.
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
    // 7 + 4085 = 4092 characters, which must arrive as one link.
    const std::string longLink = "game://" + std::string(4085, 'x');
    EXPECT_TRUE(DeepLinks::Forward("game://one"));
    EXPECT_TRUE(DeepLinks::Forward(longLink));
    // A line break could turn one link into two, so the whole text is refused and neither part is
    // delivered.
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
    // Going back must bring the first id back, so it can be neither remade on each call nor held
    // once for the process.
    Folders::Use(one.path);
    EXPECT_EQ(Device::UniqueId(), id);
}

TEST(Device, ReadsLocaleNames) {
    // Encoding and modifier are cut off: "sr_RS@latin" becomes sr-RS. A language alone gets the
    // region US, and C, POSIX and an empty name become en-US.
    const std::pair<const char*, const char*> cases[] = {{"de_AT.UTF-8", "de-AT"}, {"sr_RS@latin", "sr-RS"},
                                                         {"fr", "fr-US"},          {"C.UTF-8", "en-US"},
                                                         {"POSIX", "en-US"},       {"", "en-US"}};
    for (const auto& [name, tag] : cases) EXPECT_EQ(DeviceLocale::Parse(name).Tag(), tag);
}

}  // namespace
}  // namespace sw
