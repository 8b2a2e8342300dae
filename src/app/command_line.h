/*
 * Binds the shared command line options to `LaunchOptions` and a picture size, and turns an
 * exception from a program's body into an exit status. `AddLaunchOptions` comes before the parse
 * and keeps references to its arguments, so they must outlive it; `RunProgram` then wraps the
 * work.
 */
#pragma once

#include <cstdio>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/application.h"
#include "base/heap.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/render/screen.h"

// What the programs that run the application have in common.
namespace sw {

inline void AddLaunchOptions(CLI::App& app, LaunchOptions& options, std::optional<Size2>& size) {
    app.add_option("--data-dir", options.dataFolder, "The folder for saves, logs and the sandbox's ledger");
    app.add_option("--seed", options.seed, "Makes all chance repeatable");
    app.add_option("--scene", options.scene, "The scene to open: main, production, arena or showcase");
    app.add_option("--link", options.link, "Opens the application with this link");
    // One value per `--set`: a vector option would otherwise also take the words after it, such as
    // a script's name.
    app.add_option("--set", options.settings, "Changes a setting, or with sandbox.<switch> a switch of the sandbox")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    const auto readSize = [&size](const std::string& text) {
        constexpr int smallest = 64;
        constexpr int largest = 8192;
        const auto sides = Split(text, 'x');
        const int width = TryParseInt(sides.front()).value_or(0);
        const int height = TryParseInt(sides.back()).value_or(0);
        // A side that is no number became 0 and fails as too small. The count needs its own test,
        // since "540" alone has the same front and back and would pass as 540x540.
        if (sides.size() != 2 || std::min(width, height) < smallest || std::max(width, height) > largest) {
            throw CLI::ValidationError("--size",
                                       fmt::format("write 540x960, each side from {} to {}", smallest, largest));
        }
        size = Size2{width, height};
    };
    app.add_option_function<std::string>("--size", readSize, "The picture's size in pixels")->type_name("WxH");
}

/// Gives the exit status: 1, after printing the message, when `run` throws.
template <class Run>
int RunProgram(Run run) {
    LimitHeaps();
    try {
        return run();
    } catch (const std::exception& error) {
        // What was printed so far comes out ahead of the message.
        std::fflush(stdout);
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}

}  // namespace sw
