/*
 * Runs the command-line tool as a child process and turns the way it ended into a result the tests
 * can judge. RunCli makes a capture file, spawns the child with stderr going into it, waits under
 * a time limit and reads the file only after the child has ended. RunCliKilledAfter uses the same
 * spawning without a capture and sends SIGKILL after a delay. Both wait for the child they
 * started, so no zombie stays behind.
 */
#include "tests/hostile/cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

// One of these anywhere in stderr makes a run count as crashed, whatever its exit status, since a
// sanitizer may report an error and let the program go on.
const char* const kSanitizerReports[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                         "SUMMARY: UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL"};

// The descriptor of an unnamed temporary file for stderr; closed with the scope.
class c_captureFile {
public:
    // O_TMPFILE gives a file without a name, which disappears with its last descriptor. O_CLOEXEC
    // keeps this descriptor out of the child, which gets only the copy made for its stderr. On
    // failure the descriptor is negative, which RunCli checks.
    c_captureFile() : fd(::open(std::filesystem::temp_directory_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)) {}
    c_captureFile(const c_captureFile&) = delete;
    c_captureFile& operator=(const c_captureFile&) = delete;
    ~c_captureFile()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int Get() const { return fd; }
    std::string Contents() const
    {
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        // The child's stderr shares its file offset with this descriptor, so the offset stands
        // where the child stopped writing. pread ignores it and reads from the start.
        for (off_t at = 0; (got = ::pread(fd, buffer, sizeof buffer, at)) > 0; at += got) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int fd;
};

// Waits for the child, killing it once the time is up.
void Wait(pid_t child, int timeoutSeconds, c_cliRun& run)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // The pause doubles from 0.2 ms up to 20 ms: short runs are noticed quickly, and long ones
    // cost little polling.
    auto pause = std::chrono::microseconds(200);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // The exit status stays -1 and the signal 0, so this flag alone tells of a timeout,
            // even though SIGKILL ended the child.
            run.timedOut = true;
            return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
}

}  // namespace

bool c_cliRun::Crashed() const
{
    // A run that never started keeps the exit status -1 and so counts as crashed, which keeps a
    // missing tool from passing a test.
    if (timedOut || signal != 0 || exitStatus < 0 || exitStatus > 3) {
        return true;
    }
    for (const char* report : kSanitizerReports) {
        if (err.find(report) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string c_cliRun::Describe() const
{
    std::string text = timedOut ? "timed out" : signal != 0 ? "signal " + std::to_string(signal)
                                                             : "exit status " + std::to_string(exitStatus);
    // The first report in the order of the array is quoted, which need not be the first in the
    // text.
    for (const char* report : kSanitizerReports) {
        const std::size_t at = err.find(report);
        if (at != std::string::npos) {
            const std::size_t lineStart = err.rfind('\n', at);
            const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
            // When no newline follows, find returns npos and the difference is huge; the limit of
            // 300 then cuts the text.
            return text + "; " + err.substr(from, std::min<std::size_t>(err.find('\n', at) - from, 300));
        }
    }
    // Without a report, the last line usually names the cause, such as an uncaught exception.
    const std::size_t end = err.find_last_not_of('\n');
    // Nothing is added when stderr is empty or holds only newlines. For "a\nb\n", end is 2 and the
    // line starts at 2, so "b" is quoted.
    if (end != std::string::npos) {
        const std::size_t lineStart = err.rfind('\n', end);
        const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
        text += "; " + err.substr(from, std::min<std::size_t>(end + 1 - from, 300));
    }
    return text;
}

namespace {

// Starts QM_CLI_PATH with stdin and stdout on /dev/null and stderr into errFd (/dev/null
// when negative); 0 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& args, int errFd)
{
    // The pointers refer to the strings in args, which outlive the call; posix_spawn does not
    // change them, so casting const away does no harm.
    std::vector<char*> argv{const_cast<char*>(QM_CLI_PATH)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errFd >= 0) {
        // The duplicate does not inherit close-on-exec, so stderr stays open in the tool.
        posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    // Arguments reach the tool unchanged, as no shell splits or expands them. The result is an
    // error number, not -1 with errno.
    const int spawned = posix_spawn(&child, QM_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : 0;
}

}  // namespace

c_cliRun RunCli(const std::vector<std::string>& args, int timeoutSeconds)
{
    c_cliRun run;
    c_captureFile err;
    if (err.Get() < 0) {
        run.err = "cannot make a file for stderr";
        return run;
    }
    const pid_t child = Spawn(args, err.Get());
    if (child == 0) {
        run.err = "cannot start " QM_CLI_PATH;
        return run;
    }
    Wait(child, timeoutSeconds, run);
    run.err = err.Contents();
    return run;
}

std::optional<bool> RunCliKilledAfter(const std::vector<std::string>& args, std::chrono::microseconds delay)
{
    const pid_t child = Spawn(args, -1);
    if (child == 0) {
        return std::nullopt;
    }
    std::this_thread::sleep_for(delay);
    // A child that has ended already stays a zombie until waited for, so the signal cannot
    // reach another process.
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended before the signal reports its own exit here, so the kill call's success
    // alone would not tell the two apart.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
