#pragma once

// Process ids for the tests of files that name the process writing them: one of a process
// that has ended, and one of a process that runs for as long as the object lives.
#ifdef _WIN32
#include <windows.h>

inline long EndedProcess()
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    wchar_t command[] = L"cmd.exe /c exit 0";
    if (CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process) == 0) {
        return 0;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(process.dwProcessId);
}

// A command interpreter that waits for input on a pipe, which ends it when closed.
class c_runningProcess {
public:
    c_runningProcess()
    {
        SECURITY_ATTRIBUTES inherit {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE reading = nullptr;
        if (CreatePipe(&reading, &writing, &inherit, 0) == 0) {
            return;
        }
        SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = reading;
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        wchar_t command[] = L"cmd.exe /q";
        if (CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process) == 0) {
            process = {};
        }
        CloseHandle(reading);
    }
    c_runningProcess(const c_runningProcess&) = delete;
    c_runningProcess& operator=(const c_runningProcess&) = delete;
    ~c_runningProcess()
    {
        if (writing != nullptr) {
            CloseHandle(writing);
        }
        if (process.hProcess != nullptr) {
            if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
                TerminateProcess(process.hProcess, 1);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    long Id() const { return static_cast<long>(process.dwProcessId); }

private:
    HANDLE writing = nullptr;
    PROCESS_INFORMATION process {};
};
#else
#include <sys/wait.h>
#include <unistd.h>

inline long EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return static_cast<long>(child);
}

// init runs as long as the system does.
class c_runningProcess {
public:
    long Id() const { return 1; }
};
#endif
