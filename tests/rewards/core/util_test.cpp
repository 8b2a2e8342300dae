/*
 * Checks the helpers that other rewards code builds on: masking, encryption, typed storage, text
 * formatting, sprite lookup and delayed calls. Most tests are tables of input and expected text,
 * where the odd rows carry the rules. The encryption tests change the request key as they go, so
 * their steps depend on order. The last test drives delayed calls with game time stopped.
 */
#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "base/json_record.h"
#include "engine/assets/resources.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "rewards/core/util/c_invoker.h"
#include "rewards/core/util/encryption.h"
#include "rewards/core/util/encryptor.h"
#include "rewards/core/util/formatters.h"
#include "rewards/core/util/secret_mask.h"
#include "rewards/core/util/sprite_provider.h"
#include "sandbox/servers/call.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

TEST(SecretMask, FindsCredentialsInAnyShapeOfText) {
    // Registers a value that no key introduces; the last case finds it inside a path.
    RememberSecret("details-1234");
    // Masking goes by whole key names: "statusCode" and the value "code" stay, as do null and
    // empty values. Escaped quotes do not end a value, a brace inside a string does not end an
    // object, JSON nested in a string is followed, and a text cut off in the middle is masked to
    // its end.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a":[{"token" : "x\"y\\"}],"statusCode":200})", R"({"a":[{"token" : "***"}],"statusCode":200})"},
        {R"({"code":123456,"lnurl":null,"name":"code"})", R"({"code":***,"lnurl":null,"name":"code"})"},
        {R"({"signature":{"r":"}","s":[1]},"b":1})", R"({"signature":***,"b":1})"},
        {R"({"raw":"{\"qrCode\":\"x\\\"y\",\"b\":1}"})", R"({"raw":"{\"qrCode\":\"***\",\"b\":1}"})"},
        {R"({"accessToken":"cut of)", R"({"accessToken":"***)"},
        {R"({"zbdName":"","token":)", R"({"zbdName":"","token":)"},
        {"GET /users/details-1234?gameId=a&verifier=b&c=d", "GET /users/***?gameId=a&verifier=***&c=d"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(MaskSecrets(text), masked);
}

TEST(Encryptor, SpeaksTheServersForms) {
    StartEngine();
    // The same text must encrypt differently each time.
    EXPECT_NE(Encryptor::Encrypt_2("a"), Encryptor::Encrypt_2("a"));
    const Json envelope = Encryptor::EncryptJson(Json{{"a", 1}});
    EXPECT_EQ(envelope["gameId"], "com.halvex.sparkwheel");
    // The inner data is itself JSON written as a string, hence the escaped quotes.
    EXPECT_THAT(Sandbox::DecryptRequestToken(envelope["data"]),
                testing::MatchesRegex(R"(\{"data":"\{\\"a\\":1\}","nonce":"[0-9A-F]{32}","platform":"Android"\})"));

    Settings::Set("rewards.request_key", "short");
    const std::string iv(aesBlockSize, 'v');
    // A short key is filled with spaces to 32 bytes: 5 letters and 27 spaces. The reply is the iv
    // and the encrypted text, each in Base64 with a colon between; a further part is ignored
    // below.
    const std::string reply = ToBase64(iv) + ":" + ToBase64(AesEncrypt("héllo", "short" + std::string(27, ' '), iv));
    EXPECT_EQ(Encryptor::DecryptFromServer(reply + ":more"), "héllo");
    EXPECT_EQ(Encryptor::DecryptFromServer("abc") + Encryptor::DecryptFromServer("YQ==:YQ=="), "");
    // On failure DecryptString gives an empty text, not the default passed in. Of the four failing
    // calls here and above, three log an error.
    EXPECT_EQ(Encryptor::DecryptString("YQ==", "default") + Encryptor::DecryptString("%", "default"), "");
    EXPECT_EQ(TakeErrors("Decryption failed: "), 3);

    Settings::Set("rewards.request_key", "");
    // An empty key is refused, not filled up with spaces like a short one.
    EXPECT_THROW(Encryptor::Encrypt_2("a"), InvalidOperationError);
}

TEST(Encryption, KeepsTypedValuesAndFallsBack) {
    StartEngine();
    Encryption::SetString("text", "");
    Encryption::SetInt("int", -9);
    Encryption::SetFloat("float", 1.0f / 3);
    Encryption::SetBool("bool", false);
    // A stored empty text differs from an absent one: "" + "e" is "e", while a fallback for both
    // would give "de".
    EXPECT_EQ(Encryption::GetString("text", "d") + Encryption::GetString("absent", "e"), "e");
    EXPECT_EQ(Encryption::GetInt("int", 5), -9);
    EXPECT_EQ(Encryption::GetFloat("float"), 1.0f / 3);
    EXPECT_FALSE(Encryption::GetBool("bool", true));
    EXPECT_EQ(Encryption::GetInt("absent", 5), 5);
    // Empty input gives 0 here, not the fallback 7.
    EXPECT_EQ(Encryptor::DecryptoInt("", 7), 0);
    // A value stored as a bool is not converted to an int: the fallback comes back and an error is
    // logged.
    EXPECT_EQ(Encryption::GetInt("bool", 7), 7);
    EXPECT_EQ(TakeErrors("expected type"), 1);

    Preferences::SetString(Encryption::HashString("int"), "{garbage");
    // Both reads fall back, 5 + 5, but the error is logged once. The unreadable value stays in the
    // store, not overwritten.
    EXPECT_EQ(Encryption::GetInt("int", 5) + Encryption::GetInt("int", 5), 10);
    EXPECT_EQ(TakeErrors(R"(The stored value "int" cannot be read.)"), 1);
    EXPECT_EQ(Preferences::GetString(Encryption::HashString("int")), "{garbage");
}

TEST(Formatters, ShortenAmounts) {
    // The suffix is chosen before rounding, so 999999 gives 1000K, not 1M. Halves go to the even
    // digit: 1.5 and 2.5 both become 2. Precision -1 turns shortening off, 99 adds no zeros, and Q
    // is the last suffix, so 2e18 is 2000Q. Negative amounts and NAN give 0.
    const std::tuple<float, int, std::string> cases[] = {
        {999, 0, "999"},         {1234.5f, 1, "1.2K"}, {1500, 0, "2K"},    {2500, 0, "2K"},
        {999999, 0, "1000K"},    {1e6f, 2, "1M"},      {-5, 2, "0"},       {NAN, 2, "0"},
        {1234.5f, -1, "1234.5"}, {2e18f, 0, "2000Q"},  {1250, 99, "1.25K"}};
    for (const auto& [amount, precision, text] : cases) {
        EXPECT_EQ(NumberFormatter::GetFormattedFloat(amount, precision), text);
    }
}

TEST(Formatters, SpellDurations) {
    // The unit is also chosen before rounding: 59.6 is under a minute and prints as 60 sec. A
    // second unit appears as soon as anything remains, even when it rounds down to 0, as with
    // 3601. Years have 365 days, so 732 days are 2 years, 2 days.
    const std::pair<float, std::string> cases[] = {{NAN, "0 sec"},
                                                   {-5, "-5 sec"},
                                                   {59.6f, "60 sec"},
                                                   {300, "5 min"},
                                                   {330, "5 min 30 sec"},
                                                   {3600, "1 hr"},
                                                   {3601, "1 hr 0 min"},
                                                   {86400, "1 day"},
                                                   {86460, "1 day, 0 hr"},
                                                   {176400, "2 days, 1 hr"},
                                                   {31536000, "1 year"},
                                                   {31622400, "1 year, 1 day"},
                                                   {63244800, "2 years, 2 days"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeFormatter::FormatTime(seconds), text);
    // Infinity has no fixed text here; it just must not throw.
    EXPECT_NO_THROW(TimeFormatter::FormatTime(INFINITY));
}

TEST(Formatters, ConvertOfferDescriptions) {
    using Converter = HtmlToRichTextConverter;
    EXPECT_EQ(Converter::ConvertToRichText("<b>Title</b><ol><li>One</li><li>{0}</li></ol>"),
              "Title<b>1. One</b>\n<b>2. {0}</b>");
    // An item containing a line break is left as it stands and not counted, so "c" becomes number
    // 1. Of the tags starting with br, just the real line breaks are replaced.
    EXPECT_EQ(Converter::ConvertToRichText("<div>a</div><li>b\n</li><li>c</li>d<br />e<br>f<brx>"),
              "a\n<li>b\n</li>1. c\nd\ne\nf<brx>");
    // A single "--" splits the text, even when there is a line break too. With two of them the
    // line break splits instead, and an empty first part is passed over.
    for (const auto& [text, expected] :
         {std::pair{"a\nb -- c", "a\nb|c"}, {"a--b--c\n d", "a--b--c|d"}, {"\na ", "a|"}, {"", "|"}}) {
        const auto [description, disclaimer] = Converter::SplitDescriptionAndDisclaimer(text);
        EXPECT_EQ(description + "|" + disclaimer, expected);
    }
}

TEST(SpriteProvider, FallsBackByTheFormOfTheCall) {
    StartRewards();
    EXPECT_EQ(SpriteProvider::GetAvatarSprite("default"), Resources::Load<Sprite>("art/avatars/default"));
    // Names are case-sensitive: "GP_ICON" is unknown and gives the gift, while "gp_icon" below
    // gives the gem. With a second name, that name is the fallback, and nothing is returned if it
    // is unknown too.
    EXPECT_EQ(SpriteProvider::GetSprite("GP_ICON"), Resources::Load<Sprite>("art/icons/gift"));
    EXPECT_EQ(SpriteProvider::GetSprite("unknown", "gp_icon"), Resources::Load<Sprite>("art/icons/gem"));
    EXPECT_FALSE(SpriteProvider::GetSprite("unknown", "neither") || SpriteProvider::GetAvatarSprite("gp_icon"));
    EXPECT_EQ(SpriteProvider::GetColor("unknown"), Colors::white);
    EXPECT_NE(SpriteProvider::GetColor("avatarUsed"), Colors::white);
}

TEST(RewardsInvoker, RepeatsOnRealTimeAndSeesACallFromTheNextFrameOn) {
    StartEngine();
    Frames();
    Clock::SetTimeScale(0);
    int runs = 0;
    const auto handle = CInvoker::InvokeDelayedCancelable([&] { ++runs; }, 1, 2);
    // The call is registered from the next frame on, so there is nothing to cancel yet.
    EXPECT_FALSE(handle.Cancel());
    Seconds(1.5);
    handle.AddRepetitions(1);
    Seconds(3);
    // Two runs were asked for and one was added after the first, which makes three, one per
    // second. After the last one the handle is no longer valid.
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(handle.IsValid());

    CInvoker::InvokeDelayed([&] { ++runs; }, 1, "a");
    Frames();
    EXPECT_TRUE(CInvoker::CancelInvoke("a"));
    CInvoker::InvokeDelayed([] { throw Error("faulty call"); }, 0);
    CInvoker::InvokeDelayed([&] { runs += 10; }, 0);
    Seconds(2);
    // 3 + 10: the cancelled call added nothing, and the throwing one did not keep the next from
    // running.
    EXPECT_EQ(runs, 13);
    EXPECT_EQ(TakeErrors("faulty call"), 1);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
