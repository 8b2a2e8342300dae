#include "support/rewards/home/home_run.h"

#include "base/type_registry.h"
#include "rewards/home/register_types.h"
#include "support/engine_run.h"

namespace sw::test {

void StartHome() {
    static const bool registered = [] {
        StartAccounts();
        TindraWeb3SDK::RegisterHomeTypes(TypeRegistry::Global());
        return true;
    }();
    (void)registered;
}

void LoadHome(std::string_view windows, std::string_view objects) {
    StartHome();
    LoadAccounts(windows, R"(<Include file="rewards/home"/>)" + std::string(objects));
}

TindraWeb3SDK::User AwaitHomeSignIn() {
    return AwaitSignIn();
}

TindraWeb3SDK::User SignInHomeGuest(std::string_view windows, std::string_view objects) {
    LoadHome(windows, objects);
    return AwaitHomeSignIn();
}

}  // namespace sw::test
