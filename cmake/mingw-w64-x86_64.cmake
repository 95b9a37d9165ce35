# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, for
# std::thread). Everything the programs link is taken statically, so that an .exe needs
# only the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(qm_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${qm_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${qm_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${qm_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${qm_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the Windows libraries, never the build machine's own (libdeflate
# has none for MinGW: zlib does the inflating there).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${qm_triple}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(ZLIB_USE_STATIC_LIBS ON)

# MinGW's own printf family, which knows the C99 formats (%zu, %lld) as glibc's does.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and their discovery run the programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
