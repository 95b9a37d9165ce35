#pragma once

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

#include "support/windows_handle.h"
#include "tests/cli/cli_run_result.h"

// Runs the built quillmere-cli as a script does, and keeps what it printed.

inline std::wstring CliWide(const std::string& text)
{
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// One argument quoted so that the program's command-line parser gives it back as it was.
inline std::wstring CliQuoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// A file that takes one stream of the program, removed at the end of the scope.
class c_captureFile {
public:
    c_captureFile()
    {
        wchar_t folder[MAX_PATH + 1];
        wchar_t name[MAX_PATH + 1];
        if (GetTempPathW(MAX_PATH + 1, folder) != 0 && GetTempFileNameW(folder, L"qmc", 0, name) != 0) {
            path = name;
        }
    }
    c_captureFile(const c_captureFile&) = delete;
    c_captureFile& operator=(const c_captureFile&) = delete;
    ~c_captureFile() { DeleteFileW(path.c_str()); }

    // A handle the program inherits as its stream.
    HANDLE OpenForChild() const
    {
        SECURITY_ATTRIBUTES inherit {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    std::string Text() const
    {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::wstring path;
};

// This process's environment with the assignments (NAME=value) in place of the variables
// of the same name, as the block CreateProcessW takes.
inline std::wstring CliEnvironment(const std::vector<std::string>& assignments)
{
    std::vector<std::wstring> variables;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
            variables.emplace_back(entry);
        }
        FreeEnvironmentStringsW(block);
    }
    for (const std::string& assignment : assignments) {
        const std::wstring wide = CliWide(assignment);
        const std::wstring name = wide.substr(0, wide.find(L'=') + 1);
        std::erase_if(variables, [&name](const std::wstring& variable) {
            return _wcsnicmp(variable.c_str(), name.c_str(), name.size()) == 0;
        });
        variables.push_back(wide);
    }
    std::wstring environment;
    for (const std::wstring& variable : variables) {
        environment += variable;
        environment += L'\0';
    }
    return environment + L'\0';
}

// Runs the program in the folder with the arguments; environment holds assignments
// (NAME=value) for it. One that hangs is stopped after two minutes.
inline c_cliRun RunCli(const std::string& folder, const std::vector<std::string>& args,
                       const std::vector<std::string>& environment = {})
{
    c_cliRun run;
    const c_captureFile out;
    const c_captureFile err;
    const c_systemHandle outHandle(out.OpenForChild());
    const c_systemHandle errHandle(err.OpenForChild());
    SECURITY_ATTRIBUTES inherit {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const c_systemHandle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));

    const std::wstring program = CliWide(QM_CLI_PATH);
    std::wstring commandLine = CliQuoted(program);
    for (const std::string& arg : args) {
        commandLine += L" " + CliQuoted(CliWide(arg));
    }
    std::wstring block = CliEnvironment(environment);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = outHandle.Get();
    startup.hStdError = errHandle.Get();
    PROCESS_INFORMATION process {};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                       block.data(), CliWide(folder).c_str(), &startup, &process) == 0) {
        return run;
    }
    const c_systemHandle processHandle(process.hProcess);
    const c_systemHandle threadHandle(process.hThread);
    if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 124);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    run.status = static_cast<int>(code);
    run.out = out.Text();
    run.err = err.Text();
    return run;
}
