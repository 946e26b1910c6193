# Cross build for macOS on 64-bit Arm with clang's arm64-apple-macos target
# and lld's Mach-O linker (scripts/macos-arm64). There is no macOS SDK: the
# sources compile against the project's own C headers (include/ beside
# this file) and the libraries link against a text-based stub of libSystem
# (libSystem.B.tbd). Only the grammar libraries are built; nothing
# built here runs on this machine, so the tests are static checks of the
# files, made by the build machine's tools.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR arm64)
set(QUILLMERE_MACOS_TARGET arm64-apple-macos11.0)
set(QUILLMERE_MACOS_DIR "${CMAKE_CURRENT_LIST_DIR}")

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${QUILLMERE_MACOS_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${QUILLMERE_MACOS_TARGET})
set(CMAKE_OSX_ARCHITECTURES arm64 CACHE STRING "")
set(CMAKE_OSX_DEPLOYMENT_TARGET 11.0 CACHE STRING "")
set(CMAKE_OSX_SYSROOT "" CACHE PATH "")
# No SDK, so the compiler checks build static libraries instead of programs.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)
set(CMAKE_NM llvm-nm)

# The C headers of include/ only (the compiler's own, stdint.h and the
# like, stay), no stack protector (its guard and failure handler are no
# functions a library may import), and lld with no C library but the stub.
set(CMAKE_C_FLAGS_INIT "-nostdlibinc -isystem ${QUILLMERE_MACOS_DIR}/include -fno-stack-protector")
# C++ sources (the scanners written with standard containers) see the
# headers of LLVM's C++ library, Debian's libc++-dev for the clang in use,
# configured by c++/config (its __config_site), and before the C
# headers the declarations its wrappers name (c++/include); they link
# against the stub of the C++ runtime, libc++.1.tbd.
if(NOT QUILLMERE_LIBCXX_HEADERS)
  execute_process(COMMAND clang++ -dumpversion OUTPUT_VARIABLE _clang_version
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCH "^[0-9]+" _clang_major "${_clang_version}")
  set(QUILLMERE_LIBCXX_HEADERS "/usr/lib/llvm-${_clang_major}/include/c++/v1"
    CACHE PATH "the C++ library headers of the macOS build")
endif()
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${QUILLMERE_MACOS_DIR}/c++/config \
-isystem ${QUILLMERE_LIBCXX_HEADERS} -isystem ${QUILLMERE_MACOS_DIR}/c++/include ${CMAKE_C_FLAGS_INIT}")
set(QUILLMERE_LIBCXX_STUB "${QUILLMERE_MACOS_DIR}/libc++.1.tbd")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -nostdlib -Wno-unused-command-line-argument")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-fuse-ld=lld -nostdlib -Wno-unused-command-line-argument")
set(QUILLMERE_LIBSYSTEM_STUB "${QUILLMERE_MACOS_DIR}/libSystem.B.tbd")

set(CMAKE_FIND_ROOT_PATH "${QUILLMERE_MACOS_DIR}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
