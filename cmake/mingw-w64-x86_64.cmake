# Cross-builds the Qt-free core, its tests and the command-line companion for
# 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread), and
# runs what it builds under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# QUILLFERN_WINDOWS_DEPS: a prefix holding what was cross-built for the tests (GoogleTest).
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${QUILLFERN_WINDOWS_DEPS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLFERN_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run on a bare Windows (or Wine) without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine starts its 64-bit loader when no 32-bit one is installed.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
