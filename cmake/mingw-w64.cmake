# Cross-compiles the model layer, its tests and the command-line programs for
# 64-bit Windows with Debian's MinGW-w64 (posix threads), and runs the built
# programs under Wine:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DROTALYX_WITH_QT=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(rotalyx_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${rotalyx_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${rotalyx_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${rotalyx_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${rotalyx_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests (and gtest_discover_tests) run the built programs through Wine.
# Wine's own messages are switched off; a Wine folder of the build's own keeps
# its state away from the user's.
find_program(ROTALYX_WINE NAMES wine wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ROTALYX_WINE})

# The C and C++ runtimes are linked in, so that the programs start under Wine
# (and on a PC) without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
