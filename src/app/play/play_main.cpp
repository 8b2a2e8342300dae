/*
 * Plays a script from a file or standard input against the application, without a window, and ends
 * with status 1 at the first error.
 */
#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/play/play_script.h"
#include "app/play/player.h"
#include "base/temp_folder.h"
#include "engine/log/engine_log.h"

int main(int argc, char** argv) {
    // Chance repeats from run to run unless `--seed` says otherwise.
    sw::LaunchOptions options{.seed = 1};
    std::optional<sw::Size2> size;
    std::string script;
    CLI::App app(
        "Plays Sparkwheel from a script, without a display. Without --data-dir it starts fresh and keeps nothing.");
    sw::AddLaunchOptions(app, options, size);
    app.add_option("SCRIPT", script, "See docs/play-scripts.md; - reads standard input")->required();
    CLI11_PARSE(app, argc, argv);

    return sw::RunProgram([&] {
        std::ifstream file;
        if (script != "-") file.open(script);
        // A stream that was never opened is still good, so "-" passes; a failed open does not.
        if (!file) throw sw::IoError("Cannot read " + script + ".");

        // Outlives the player declared below, so the folder is there until the player is gone.
        const sw::TempFolder scratch;
        if (!options.dataFolder) options.dataFolder = scratch.path;
        if (size) sw::Screen::Set(*size);
        sw::EngineLog::SetEchoInfo(false);
        sw::Player player(options);
        sw::RunPlayScript(player, file.is_open() ? file : std::cin);
        return 0;
    });
}
