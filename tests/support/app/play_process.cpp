/*
 * Runs the play driver as a child process, feeds it a script and collects what it prints until it
 * ends or its time is up. Two pipes connect the processes, and each side must close the ends it
 * does not use, since an end of file arrives only when the last writer is gone.
 */
#include "support/app/play_process.h"

#include <chrono>
#include <csignal>
#include <filesystem>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/error.h"

namespace sw::test {
namespace {

constexpr double longestRunSeconds = 120;

std::filesystem::path PlayProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sparkwheel-play";
}

void WriteAll(int fd, std::string_view text) {
    // One write may take only part of the text, so the rest is offered again.
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

PlayRun RunPlay(const std::vector<std::string>& arguments, const std::string& script,
                std::optional<double> killAfterSeconds) {
    const std::string program = PlayProgram().string();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.emplace_back("-");
    std::vector<char*> argv;
    // These pointers lead into `words`, which must not change from here until execv.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) throw IoError("Cannot make a pipe.");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == -1) throw IoError("Cannot start " + program + ".");
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        // If the child kept its copy of input[1], it would never see the end of its own input.
        for (const int fd : {input[0], input[1], output[0], output[1]}) close(fd);
        execv(program.c_str(), argv.data());
        // Leaves without running the parent's exit handlers; 127 is also what a shell reports for
        // a program it cannot find.
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    // A short script fits in the pipe; the driver reads it all before it stops.
    WriteAll(input[1], script);
    close(input[1]);

    PlayRun run;
    const auto start = std::chrono::steady_clock::now();
    // A caller can shorten the limit but not extend it: 5 stays 5, while 300 becomes 120.
    const double limit = std::min(killAfterSeconds.value_or(longestRunSeconds), longestRunSeconds);
    for (;;) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= limit) {
            kill(child, SIGKILL);
            break;
        }
        pollfd ready{.fd = output[0], .events = POLLIN};
        // Rounded up, so that with 0.4 ms left poll waits 1 ms instead of spinning with a timeout
        // of 0.
        const int waitMs = static_cast<int>((limit - elapsed) * 1000) + 1;
        // After a timeout or an interruption, the top of the loop checks the limit again.
        if (poll(&ready, 1, waitMs) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    // Needed after a kill too, or the child would stay behind as a zombie.
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace sw::test
