// The messages that the payment service's page posts to the game. They arrive as text from the web view, and each
// line the game logs about them goes through the secret mask first.
#include "base/error.h"
#include "base/json_record.h"
#include "fuzz.h"
#include "rewards/accounts/payment/zbd_records.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::fuzz {
namespace {

constexpr std::string_view secret = "k3pt-s3cr3t";

void CheckMessage(std::string_view text) {
    ZBD::ZBDWebViewMessage message;
    try {
        message = FromJsonText<ZBD::ZBDWebViewMessage>(text);
    } catch (const FormatError&) {
        return;
    }
    const auto again = FromJsonText<ZBD::ZBDWebViewMessage>(ToJsonText(message));
    Require(again.type == message.type && again.data == message.data, "a message reads back as itself");
}

}  // namespace

void SetUp() {
    TindraWeb3SDK::RememberSecret(secret);
}

void Run(std::string_view input) {
    CheckMessage(input);
    const std::string around = std::string(input) + std::string(secret) + std::string(input);
    Require(!TindraWeb3SDK::MaskSecrets(around).contains(secret), "a remembered secret is masked wherever it stands");
}

}  // namespace sw::fuzz
