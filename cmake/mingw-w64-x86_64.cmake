# Cross-building the Windows program on Debian with mingw-w64, the POSIX thread model
# (std::thread and the rest of the standard library's threads in full):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SEILER_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SEILER_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SEILER_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SEILER_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SEILER_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
