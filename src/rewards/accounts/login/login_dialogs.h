#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the sign-in flows show. Each does nothing in a scene without its window.
namespace sw::TindraWeb3SDK::LoginDialogs {

/// A dialog with "OK", which closes it and then runs `then`, if there is one.
void Tell(std::string_view title, std::string_view message, std::function<void()> then = {});
void TellSuccess(std::function<void()> then = {});
void TellFailure(std::string_view error);
/// False when there is no dialog to ask in.
bool AskToContinue(std::function<void()> yes, std::function<void()> no);

/// The processing overlay, for as long as this lives: no way out of a sign-in leaves it up.
class ProcessingScope {
public:
    ProcessingScope();
    ProcessingScope(const ProcessingScope&) = delete;
    ~ProcessingScope();
};

}  // namespace sw::TindraWeb3SDK::LoginDialogs
