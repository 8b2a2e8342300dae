#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/heap.h"
#include "bench/cross_promo_open.h"
#include "bench/floors.h"
#include "bench/game_runs.h"
#include "bench/gif_decode.h"
#include "bench/icon_gif_decode.h"
#include "bench/measure.h"
#include "bench/world_runs.h"

// Prints the game's figures with the floors that they are held against, as "name value" lines. Each measurement runs
// in a process of its own, so that memory, start time and the game's statics are its alone.
namespace sw::bench {
namespace {

/// The child's figures go here, its standard output and error stay the terminal's.
constexpr int resultsDescriptor = 3;
constexpr double kibPerMib = 1024.0;

using Run = std::function<void(Moment processStart, Results& results)>;

const std::vector<std::pair<std::string_view, Run>>& Runs() {
    static const std::vector<std::pair<std::string_view, Run>> runs{
        {"floors", MeasureFloors},
        {"first_frame", MeasureFirstFrame},
        {"covered_window", [](Moment, Results& results) { MeasureCoveredWindow(results); }},
        {"components", [](Moment, Results& results) { MeasureComponents(results); }},
        {"drawn_play", [](Moment, Results& results) { MeasureDrawnPlay(results); }},
        {"logic", [](Moment, Results& results) { MeasureLogic(results); }},
        {"long_play", [](Moment, Results& results) { MeasureLongPlay(results); }},
        {"jackpot_round", [](Moment, Results& results) { MeasureJackpotRound(results); }},
        {"crowded_round", [](Moment, Results& results) { MeasureCrowdedRound(results); }},
        {"tester_panel", [](Moment, Results& results) { MeasureTesterPanel(results); }},
        {"gif_decode", [](Moment, Results& results) { MeasureGifDecode(results); }},
        {"world", [](Moment, Results& results) { MeasureWorld(results); }},
        {"long_list", [](Moment, Results& results) { MeasureLongList(results); }},
        {"icon_gif_decode", [](Moment, Results& results) { MeasureIconGifDecode(results); }},
        {"cross_promo_open", [](Moment, Results& results) { MeasureCrossPromoOpen(results); }},
    };
    return runs;
}

/// In the order in which they run. The measurements of a group run at the same time: each undrawn play keeps one core
/// busy, and in trials, running the short one beside the drawn play moved neither one's figures beyond their usual
/// spread. The long play, which takes several times the drawn play's time, joins that group only when asked for.
std::vector<std::vector<std::string_view>> Groups(bool withLongPlay) {
    std::vector<std::vector<std::string_view>> groups{
        {"floors"},          {"first_frame"},      {"covered_window"}, {"components"}, {"drawn_play", "logic"},
        {"jackpot_round"},   {"crowded_round"},    {"gif_decode"},     {"world"},      {"long_list"},
        {"icon_gif_decode"}, {"cross_promo_open"}, {"tester_panel"},
    };
    if (withLongPlay) {
        std::ranges::find_if(groups, [](const auto& group) {
            return group.front() == "drawn_play";
        })->push_back("long_play");
    }
    return groups;
}

/// What a figure must reach, given the floors measured in the same run.
struct Goal {
    std::string_view figure;
    std::string_view floor;
    std::function<double(double floor)> limit;
};

const std::array goals{
    Goal{"first_frame_ms", "bare_first_frame_ms", [](double floor) { return 2 * floor; }},
    Goal{"peak_rss_mib", "bare_rss_mib", [](double floor) { return floor + 70; }},
    Goal{"draw_frame_p99_ms", "bare_frame_ms", [](double floor) { return 6 * floor; }},
    Goal{"covered_cpu_percent", "", [](double) { return 5.0; }},
    Goal{"component_ns", "virtual_call_ns", [](double floor) { return 3 * floor; }},
    Goal{"logic_frame_us", "", [](double) { return 100.0; }},
    Goal{"long_list_frame_us", "", [](double) { return 300.0; }},
    Goal{"long_list_draw_p99_ms", "draw_frame_p99_ms", [](double floor) { return floor; }},
    Goal{"draw_calls", "", [](double) { return 80.0; }},
    Goal{"idle_allocations", "", [](double) { return 0.0; }},
    Goal{"heap_growth_mib", "", [](double) { return 1.0; }},
    Goal{"gif_decode_ratio", "", [](double) { return 1.0; }},
    Goal{"world_frame_us", "world_physics_us", [](double floor) { return 3 * floor; }},
    Goal{"world_frame_allocations", "", [](double) { return 0.0; }},
    Goal{"icon_gif_decode_ratio", "", [](double) { return 1.0; }},
    Goal{"cross_promo_open_frame_ratio", "", [](double) { return 2.0; }},
    Goal{"tester_panel_frame_ratio", "", [](double) { return 1.25; }},
};

void UseSoftwareDrawing() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    // The desktop's message bus has nothing to do with a measurement.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

/// A measurement under way in a process of its own.
struct Child {
    std::string_view name;
    pid_t id = 0;
    std::FILE* figures = nullptr;
};

std::optional<Child> Spawn(std::string_view name) {
    std::array<int, 2> pipe{};
    // Both ends close in the child, but for the copy at `resultsDescriptor`.
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], resultsDescriptor);

    const Moment start = Now();
    std::string self = "/proc/self/exe";
    std::string flag = "--run";
    std::string run(name);
    std::string startText = std::to_string(start.time_since_epoch().count());
    std::array<char*, 5> arguments{self.data(), flag.data(), run.data(), startText.data(), nullptr};
    Child child{.name = name};
    const int spawned = posix_spawn(&child.id, self.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (spawned != 0) {
        close(pipe[0]);
        return std::nullopt;
    }
    child.figures = fdopen(pipe[0], "r");
    return child;
}

/// Prints the child's figures as they come and adds them to `figures`, and, for the floors, its memory. False when
/// the child fails.
bool Collect(const Child& child, std::map<std::string, double, std::less<>>& figures) {
    std::array<char, 256> line{};
    while (std::fgets(line.data(), line.size(), child.figures)) {
        std::array<char, 64> figure{};
        double value = 0;
        if (std::sscanf(line.data(), "%63s %lf", figure.data(), &value) != 2) continue;
        figures[figure.data()] = value;
        fmt::print("{} {:.4g}\n", figure.data(), value);
        std::fflush(stdout);
    }
    std::fclose(child.figures);

    int status = 0;
    rusage usage{};
    wait4(child.id, &status, 0, &usage);
    if (child.name == "floors") {
        const double rss = static_cast<double>(usage.ru_maxrss) / kibPerMib;
        figures["bare_rss_mib"] = rss;
        fmt::print("bare_rss_mib {:.4g}\n", rss);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int RunAll(bool withLongPlay) {
    UseSoftwareDrawing();
    const Moment start = Now();
    std::map<std::string, double, std::less<>> figures;
    bool allRan = true;
    for (const std::vector<std::string_view>& group : Groups(withLongPlay)) {
        std::vector<Child> children;
        for (const std::string_view name : group) {
            if (const auto child = Spawn(name)) {
                children.push_back(*child);
            } else {
                fmt::print(stderr, "The measurement {} cannot start.\n", name);
                allRan = false;
            }
        }
        for (const Child& child : children) {
            if (!Collect(child, figures)) {
                fmt::print(stderr, "The measurement {} failed.\n", child.name);
                allRan = false;
            }
        }
    }

    fmt::print(stderr, "\nIn {:.1f} s:\n", MillisecondsSince(start) / 1000);
    for (const Goal& goal : goals) {
        const auto figure = figures.find(goal.figure);
        const auto floor = figures.find(goal.floor);
        if (figure == figures.end() || (!goal.floor.empty() && floor == figures.end())) {
            fmt::print(stderr, "  {:<18} not measured\n", goal.figure);
            continue;
        }
        const double limit = goal.limit(floor == figures.end() ? 0 : floor->second);
        fmt::print(stderr, "  {:<18} {:>9.4g}  at most {:<9.4g} {}\n", goal.figure, figure->second, limit,
                   figure->second <= limit ? "reached" : "NOT REACHED");
    }
    return allRan ? 0 : 1;
}

int RunOne(std::string_view name, std::string_view startText) {
    LimitHeaps();
    const auto run = std::ranges::find(Runs(), name, &std::pair<std::string_view, Run>::first);
    std::FILE* output = fdopen(resultsDescriptor, "w");
    if (run == Runs().end() || !output) {
        fmt::print(stderr, "There is no measurement {}.\n", name);
        return 2;
    }
    const Moment start{Moment::duration(std::stoll(std::string(startText)))};
    Results results(output);
    try {
        run->second(start, results);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace sw::bench

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--run") return sw::bench::RunOne(argv[2], argv[3]);
    const bool withLongPlay = argc == 2 && std::string_view(argv[1]) == "--long";
    if (argc != 1 && !withLongPlay) {
        fmt::print(stderr,
                   "usage: sparkwheel-bench [--long]\nMeasures the game against bare floors, in about 6 minutes; with "
                   "--long, also 5,000 rounds of greedy play, which take about 14 minutes more.\n");
        return 2;
    }
    return sw::bench::RunAll(withLongPlay);
}
