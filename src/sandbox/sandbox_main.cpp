/*
 * Runs the servers as a process of their own until SIGINT or SIGTERM. The command line is laid
 * over the loaded settings, with the port last, before the `Sandbox` reads them; the main thread
 * then sleeps in `sigwait`. A signal ends `Serve` normally, so the `Sandbox` is destroyed and the
 * exit code is 0, while an exception is printed and gives 1.
 */
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/settings.h"
#include "engine/storage/folders.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"

namespace sw::Sandbox {
namespace {

struct Options {
    std::optional<std::filesystem::path> dataFolder;
    std::optional<int> port;
    std::vector<std::string> settings;
};

void Print(std::string_view line) {
    fmt::print("{}\n", line);
    // Output to a pipe or file is buffered, so without the flush a program waiting for the
    // "Listening on" line would not see it in time.
    std::fflush(stdout);
}

/// Threads inherit the block, so call it before any starts.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void Serve(const Options& options) {
    // A blocked signal stays pending, so one that arrives during start-up is picked up by
    // `sigwait` instead of killing the process.
    const sigset_t stopSignals = BlockStopSignals();
    Folders::Use(options.dataFolder);
    Settings::Load();
    for (const std::string& assignment : options.settings) Settings::Override(assignment);
    // A 0 from the settings becomes 3000, but `--port 0` stays 0, because `value_or` steps in only
    // when the option is absent.
    if (options.port || Settings::GetInt("servers.port") == 0) {
        Settings::Set("servers.port", std::to_string(options.port.value_or(Sandbox::separatePort)));
    }

    Sandbox sandbox;
    // Set before the start, so that the first request is printed too.
    sandbox.journal.SetRequestListener([](const RequestEntry& request) { Print(request.Line()); });
    sandbox.StartServersOnly();
    Print("Listening on " + sandbox.GetServers().Url());
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace
}  // namespace sw::Sandbox

int main(int argc, char** argv) {
    sw::Sandbox::Options options;
    CLI::App app("Runs Sparkwheel's sandbox servers on 127.0.0.1 until it is interrupted.");
    app.add_option("--data-dir", options.dataFolder, "The folder below which the ledger is kept");
    app.add_option("--port", options.port, "3000 by default; 0 takes any free port");
    app.add_option("--set", options.settings, "Changes a setting, or with sandbox.<switch> a switch")
        ->type_name("KEY=VALUE");
    CLI11_PARSE(app, argc, argv);
    try {
        sw::Sandbox::Serve(options);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
