#pragma once

#include <optional>
#include <string>
#include <vector>

// The play driver as a program of its own, for what only a separate process shows: a kill, a relaunch, a second run.
namespace sw::test {

struct PlayRun {
    /// The exit status, or -1 when it was killed.
    int status = 0;
    /// Standard output and standard error.
    std::string output;
};

/// Runs the sparkwheel-play that lies beside this test program with `script` on its standard input. It is killed with
/// SIGKILL after `killAfterSeconds` of real time, and in any case after two minutes.
PlayRun RunPlay(const std::vector<std::string>& arguments, const std::string& script,
                std::optional<double> killAfterSeconds = {});

}  // namespace sw::test
