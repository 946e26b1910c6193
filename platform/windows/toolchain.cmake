# Cross build for 64-bit Windows with Debian's mingw-w64 (scripts/windows).
# Programs built here run under wine: CTest starts them through the emulator
# below, in the wine prefix QUILLMERE_WINE_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUILLMERE_MINGW_PREFIX x86_64-w64-mingw32)

# The posix thread model: the harness's C++ runtime needs std::thread & co.
set(CMAKE_C_COMPILER ${QUILLMERE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLMERE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLMERE_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLMERE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT QUILLMERE_WINE_PREFIX)
  set(QUILLMERE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
endif()
set(QUILLMERE_WINE_PREFIX "${QUILLMERE_WINE_PREFIX}" CACHE PATH "The wine prefix the tests run in")
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${QUILLMERE_WINE_PREFIX}" WINEDEBUG=-all wine)
