// What the harness needs of the operating system, for POSIX systems and for
// Windows (a cross build run under a Windows loader): loading a library,
// a watchdog that ends a hung process, jumps out of an abort handler, and
// the few POSIX calls that Windows lacks.
#pragma once

#include <csignal>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <malloc.h>
#include <sys/types.h>
#else
#include <malloc.h>
#include <unistd.h>
#endif

namespace qm {

// The platform's name as corpus tests write it in ":platform(...)".
constexpr const char* kPlatformName =
#if defined(_WIN32)
    "windows";
#elif defined(__APPLE__)
    "macos";
#else
    "linux";
#endif

constexpr bool kWindows =
#ifdef _WIN32
    true;
#else
    false;
#endif

// dlopen/LoadLibrary: a handle, or null with a message in *error.
void* load_library(const std::string& path, std::string* error);
void* find_symbol(void* handle, const std::string& name);

// Calls handler (which must end the process) once `seconds` pass without
// another arm_watchdog; 0 disarms. The handler may run on another thread
// (Windows) or in a signal handler (POSIX): it may only write and exit.
void arm_watchdog(unsigned seconds, void (*handler)());

// Caps the process's address space where the system can (POSIX).
void limit_address_space(std::size_t bytes);

// Reads at an offset without moving the file position's meaning for
// the caller (the capture file is only written through fd 2 otherwise).
long long read_at(int fd, void* buffer, std::size_t size, long long offset);
bool truncate_file(int fd);

// Runs fn(arg) on a new thread whose stack reserves `bytes` and returns its
// result: printing a tree recurses once per level, and real inputs nest far
// deeper than a default stack holds. Runs fn on the calling thread where no
// thread can be made.
int run_with_stack(std::size_t bytes, int (*fn)(void*), void* arg);

// CPU time this thread has used, in seconds: a time bound that holds
// however loaded the machine is.
double thread_cpu_seconds();

// Bytes the C heap gave for a block.
inline std::size_t heap_block_size(void* block) {
#ifdef _WIN32
  return _msize(block);
#else
  return malloc_usable_size(block);
#endif
}

inline void write_stderr(const char* text, std::size_t length) {
#ifdef _WIN32
  int ignored = _write(2, text, static_cast<unsigned>(length));
#else
  ssize_t ignored = write(2, text, length);
#endif
  (void)ignored;
}

}  // namespace qm

// A jump out of a signal handler back to the scan that aborted.
#ifdef _WIN32
#define QM_JMP_BUF jmp_buf
#define QM_SETJMP(buf) setjmp(buf)
#define QM_LONGJMP(buf) longjmp(buf, 1)
#else
#define QM_JMP_BUF sigjmp_buf
#define QM_SETJMP(buf) sigsetjmp(buf, 1)
#define QM_LONGJMP(buf) siglongjmp(buf, 1)
#endif

// Present in a sanitized process: reports where a fault happened before exit.
// PE images have no weak references to undefined functions, and no
// sanitizer runs there.
#ifdef _WIN32
#define QM_SANITIZER_DEATH_CALLBACK(fn) (false)
#else
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
#define QM_SANITIZER_DEATH_CALLBACK(fn) \
  (__sanitizer_set_death_callback ? (__sanitizer_set_death_callback(fn), true) : false)
#endif
