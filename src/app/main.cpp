/*
 * Runs the game in a window, unless `DeepLinks::Forward` accepts the link from the command line,
 * in which case the program ends at once with status 0.
 */
#include "app/command_line.h"
#include "base/files.h"
#include "engine/backend/window.h"
#include "engine/log/engine_log.h"
#include "engine/storage/folders.h"
#include "engine/system/deep_links.h"

int main(int argc, char** argv) {
    sw::LaunchOptions options;
    std::optional<sw::Size2> size;
    CLI::App app("Sparkwheel: tap the generator, spin the wheel.");
    sw::AddLaunchOptions(app, options, size);
    CLI11_PARSE(app, argc, argv);

    return sw::RunProgram([&] {
        // The terminal shows warnings and errors; the log file holds every line.
        sw::EngineLog::SetEchoInfo(false);
        sw::Folders::Use(options.dataFolder);
        if (!options.link.empty() && sw::DeepLinks::Forward(options.link)) return 0;

        // Declared before the application and so destroyed after it: the engine shuts down while
        // the window still exists.
        sw::Window window("Sparkwheel", size);
        window.SetIcon(sw::ReadFile(sw::Folders::Packaged() / "art/brand/emblem.svg"));
        const sw::Application application(options);
        window.Run();
        return 0;
    });
}
