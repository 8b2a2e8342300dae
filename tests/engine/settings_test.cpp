/*
 * Checks how settings are read from text, overridden, set, expanded and refused. Settings is
 * static state: LoadText puts its text into a temporary settings.ini and loads that, and the calls
 * after it read the result. References are expanded when a key is read, not when the file is.
 */
#include "engine/settings.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/files.h"
#include "support/temp_folder.h"

namespace sw {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

void LoadText(std::string_view text) {
    const test::TempFolder folder;
    WriteFileAtomically(folder.path / "settings.ini", text);
    Settings::Load(folder.path / "settings.ini");
}

TEST(Settings, OverridesHoldOverTheFileAndReferencesFollowThem) {
    // Splits at the first equals sign, so the value is a=b#c==, and it must win although the file
    // is loaded afterwards.
    Settings::Override("key=a=b#c==");
    LoadText("# comment\r\n\nport = 0\r\nhost = http://h:${port}\napi = ${host}/v${port}\nkey = old\nblank =\n");
    // api leads through host to port, so both places must show 81 instead of the file's 0.
    Settings::Set("port", "81");
    EXPECT_EQ(Settings::Get("api"), "http://h:81/v81");
    EXPECT_EQ(Settings::GetInt("port"), 81);
    EXPECT_EQ(Settings::Get("key"), "a=b#c==");
    EXPECT_EQ(Settings::Find("blank"), "");
    EXPECT_EQ(Settings::Find("other"), std::nullopt);
}

TEST(Settings, ErrorsNameTheKeyOrTheLine) {
    // This loads without complaint: a bad reference or number surfaces when its key is read,
    // whereas a malformed line or a repeated key already fails the load.
    LoadText("word = ten\nloop = ${loop}\ndangling = ${nowhere}\n");
    EXPECT_THAT([] { Settings::Get("other"); }, ThrowsMessage<Error>(HasSubstr("\"other\" is missing")));
    EXPECT_THAT([] { Settings::GetInt("word"); }, ThrowsMessage<FormatError>(HasSubstr("\"word\"")));
    EXPECT_THAT([] { Settings::Get("loop"); }, ThrowsMessage<FormatError>(HasSubstr("itself")));
    EXPECT_THAT([] { Settings::Get("dangling"); }, ThrowsMessage<FormatError>(HasSubstr("nowhere")));
    EXPECT_THAT([] { LoadText("a = 1\nb\n"); }, ThrowsMessage<FormatError>(HasSubstr("settings.ini:2")));
    EXPECT_THAT([] { LoadText("a = 1\na = 2\n"); }, ThrowsMessage<FormatError>(HasSubstr("twice")));
    EXPECT_THROW(Settings::Override("=1"), FormatError);
}

}  // namespace
}  // namespace sw
