#pragma once

#include <windows.h>

// A handle of the system, closed by Close when it goes. Both "no handle" values Windows
// hands out (INVALID_HANDLE_VALUE and null) are left alone.
template <BOOL(WINAPI* Close)(HANDLE)>
class c_ownedHandle {
public:
    explicit c_ownedHandle(HANDLE opened = INVALID_HANDLE_VALUE) : handle(opened) {}
    c_ownedHandle(const c_ownedHandle&) = delete;
    c_ownedHandle& operator=(const c_ownedHandle&) = delete;
    ~c_ownedHandle()
    {
        if (IsValid()) {
            Close(handle);
        }
    }
    HANDLE Get() const { return handle; }
    bool IsValid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }

private:
    HANDLE handle;
};

// Files, processes, threads and pipes.
using c_systemHandle = c_ownedHandle<CloseHandle>;
// A search of a folder's entries.
using c_findHandle = c_ownedHandle<FindClose>;
