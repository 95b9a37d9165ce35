#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/cli/cli_run_result.h"

// Runs the built quillmere-cli as a script does, and keeps what it printed.

inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file that takes one stream of the program, removed at the end of the scope.
class c_captureFile {
public:
    c_captureFile()
    {
        std::string pattern = "/tmp/quillmere-cli-capture-XXXXXX";
        const int descriptor = mkstemp(pattern.data());
        if (descriptor >= 0) {
            close(descriptor);
            path = pattern;
        }
    }
    c_captureFile(const c_captureFile&) = delete;
    c_captureFile& operator=(const c_captureFile&) = delete;
    ~c_captureFile() { std::remove(path.c_str()); }

    const std::string& Path() const { return path; }
    std::string Text() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path;
};

// Runs the program in the folder with the arguments; environment holds assignments
// (NAME=value) for it, and shell commands run before it in the same shell (a umask, a
// limit). One that hangs is stopped after two minutes.
inline c_cliRun RunCli(const std::string& folder, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment = {}, const std::string& shellFirst = {})
{
    const c_captureFile out;
    const c_captureFile err;
    std::string command = "cd " + ShellQuoted(folder) + " && " + (shellFirst.empty() ? "" : shellFirst + " && ") + "env";
    for (const std::string& assignment : environment) {
        command += " " + ShellQuoted(assignment);
    }
    command += " timeout 120 " + ShellQuoted(QM_CLI_PATH);
    for (const std::string& arg : args) {
        command += " " + ShellQuoted(arg);
    }
    command += " </dev/null >" + ShellQuoted(out.Path()) + " 2>" + ShellQuoted(err.Path());
    const int status = std::system(command.c_str());
    c_cliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = out.Text();
    run.err = err.Text();
    return run;
}
