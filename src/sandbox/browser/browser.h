#pragma once

#include <memory>
#include <string>

#include "sandbox/core/stand_in.h"
#include "sandbox/ui/outside_page.h"

namespace sw::Sandbox {

/// Takes every address that the game opens and shows a page for it inside the window, one at a time.
class Browser final : public StandIn {
public:
    explicit Browser(Sandbox& itsSandbox);
    ~Browser() override;

private:
    bool Open(const std::string& address);
    std::unique_ptr<OutsidePage> PageFor(const std::string& address);
    Task<> RestoreLogin();

    std::unique_ptr<OutsidePage> page;
};

}  // namespace sw::Sandbox
