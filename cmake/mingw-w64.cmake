# Cross-compiles the Windows programs with Debian's mingw-w64 (POSIX threads
# variant, which std::thread and friends need). Everything is linked
# statically so the .exe files run under Wine or on Windows with no DLLs of
# the toolchain beside them. Tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PCTAVIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PCTAVIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PCTAVIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PCTAVIN_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PCTAVIN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

get_filename_component(PCTAVIN_TOOLCHAIN_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${PCTAVIN_TOOLCHAIN_ROOT}/scripts/wine-run.sh")
