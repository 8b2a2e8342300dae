/*
 * Brings the system up in a fixed order, from settings and seed through engine, links and sandbox
 * to the first scene, and shuts the engine down at the end.
 */
#include "app/application.h"

#include "app/wiring.h"
#include "base/random.h"
#include "base/type_registry.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/system/deep_links.h"
#include "rewards/core/util/encryptor.h"
#include "sandbox/sandbox.h"
#include "sandbox/ui/overlay.h"

namespace sw {

Application::Application(const LaunchOptions& options) {
    for (const std::string& assignment : options.settings) Settings::Override(assignment);
    if (options.seed) Random::Seed(*options.seed);
    Engine::Start(options.dataFolder);
    try {
        TindraWeb3SDK::Encryptor::CheckRequestKey();
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the engine is stopped
        // here.
        Engine::Shutdown();
        throw;
    }
    DeepLinks::SetLaunchLink(options.link);
    DeepLinks::Listen();

    RegisterAllTypes(TypeRegistry::Global());
    sandbox = std::make_unique<Sandbox::Sandbox>();
    sandbox->Start();
    ConnectModules();
    Engine::LoadFirstScene("scenes/" + options.scene);
    Sandbox::ShowMark();
}

Application::~Application() {
    // Members are destroyed after this body, so the sandbox outlives the shutdown.
    Engine::Shutdown();
}

}  // namespace sw
