# Cross build for Linux on 64-bit Arm with Debian's aarch64 cross toolchain
# (scripts/linux-arm64). Programs built here run under qemu's user-mode
# emulation: CTest starts them through the emulator below, which finds the
# Arm C library and loader in the cross toolchain's sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(QUILLMERE_CROSS_PREFIX aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${QUILLMERE_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${QUILLMERE_CROSS_PREFIX}-g++)
set(CMAKE_NM ${QUILLMERE_CROSS_PREFIX}-nm)
set(QUILLMERE_SYSROOT /usr/${QUILLMERE_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH ${QUILLMERE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# QUILLMERE_SIGNED_CHAR=ON compiles everything with a signed `char`, the
# macOS arm64 ABI's, so that code built for that platform runs here too
# (`char` is unsigned on Linux arm64).
if(QUILLMERE_SIGNED_CHAR)
  set(CMAKE_C_FLAGS_INIT -fsigned-char)
  set(CMAKE_CXX_FLAGS_INIT -fsigned-char)
endif()

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${QUILLMERE_SYSROOT})
