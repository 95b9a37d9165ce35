/*
 * Spawns the command-line program with its output on two pipes and follows it until it ends. A
 * reader thread drains both pipes while the test's thread polls, signals or waits for the process.
 * Collecting the exit status happens in one place, which records that it was done, so the process
 * id is not used afterwards. The output strings belong to the reader thread until it is joined.
 */
#include "tests/cli/cli_child.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How one spawn sets up its child, released with it: the three standard streams, and
// SIGINT and SIGTERM at their defaults and unblocked whatever the test inherited (a shell
// starts background jobs with SIGINT ignored).
class c_spawnSetup {
public:
    c_spawnSetup(int outWrite, int errWrite)
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, outWrite, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errWrite, STDERR_FILENO);
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        // The set is still empty here, so nothing is blocked in the child; the two signals are
        // added afterwards for the defaults alone.
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~c_spawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    c_spawnSetup(const c_spawnSetup&) = delete;
    c_spawnSetup& operator=(const c_spawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

void Close(int& descriptor)
{
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

// Reads both pipes until both are at their end.
void ReadBoth(int outRead, int errRead, std::string& out, std::string& err)
{
    pollfd ends[2] = {{outRead, POLLIN, 0}, {errRead, POLLIN, 0}};
    std::string* texts[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(ends[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // poll skips negative descriptors, so a finished pipe no longer wakes the loop
                // while the other is still open.
                ends[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

c_cliChild::c_cliChild(const std::vector<std::string>& args)
{
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return;
    }
    c_spawnSetup setup(outPipe[1], errPipe[1]);
    std::vector<std::string> all{QM_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of `all`, which must stay unchanged until the spawn
    // returns.
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ) != 0) {
        pid = -1;
    }
    // The parent's write ends must be closed, or the reader would never see the end of the pipes.
    // After a failed spawn this also lets the reader finish at once.
    close(outPipe[1]);
    close(errPipe[1]);
    outRead = outPipe[0];
    errRead = errPipe[0];
    reader = std::thread(ReadBoth, outRead, errRead, std::ref(out), std::ref(err));
}

c_cliChild::~c_cliChild()
{
    if (Started() && !Ended()) {
        kill(pid, SIGKILL);
        Reap(0);
    }
    // Joining comes before closing, since the thread still reads from these descriptors.
    if (reader.joinable()) {
        reader.join();
    }
    Close(outRead);
    Close(errRead);
}

void c_cliChild::Reap(int options)
{
    if (reaped || !Started()) {
        return;
    }
    int status = 0;
    pid_t done = -1;
    do {
        done = waitpid(pid, &status, options);
    } while (done < 0 && errno == EINTR);
    // With WNOHANG, waitpid returns 0 while the child runs, so nothing is recorded and a later
    // call tries again.
    if (done == pid) {
        waitStatus = status;
        reaped = true;
    }
}

bool c_cliChild::Ended()
{
    Reap(WNOHANG);
    return reaped;
}

void c_cliChild::Signal(int signal) const
{
    // Once reaped, the process id may be given to another process, so it is no longer signalled.
    if (Started() && !reaped) {
        kill(pid, signal);
    }
}

c_cliRun c_cliChild::Wait()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (Started() && !Ended() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (Started() && !Ended()) {
        kill(pid, SIGKILL);
        Reap(0);
    }
    // The join makes both strings complete and readable here without a lock.
    if (reader.joinable()) {
        reader.join();
    }
    c_cliRun run;
    if (reaped) {
        // An exit with 130 gives 130, while an end by SIGKILL gives -9. A child that never started
        // keeps the default -1.
        run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
    }
    run.out = out;
    run.err = err;
    return run;
}
