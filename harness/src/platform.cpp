/*
 * Provides the harness's system calls in two versions, one for Windows and one for POSIX, of which
 * the preprocessor keeps one. In both, run_with_stack passes a StackCall from its own stack to a
 * new thread and waits for that thread, so the struct outlives its use and the result can be read
 * without a lock. The watchdog keeps its handler in a file-level pointer, which arm_watchdog sets
 * before it starts the timer that will call it.
 */
#include "platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>
#include <sys/resource.h>
#endif

namespace qm {

namespace {
// A call that run_with_stack makes on its thread, and its result.
struct StackCall {
  int (*fn)(void*);
  void* arg;
  int result;
};
}  // namespace

#ifdef _WIN32

void* load_library(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module && error) *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(module);
}

void* find_symbol(void* handle, const std::string& name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name.c_str()));
}

namespace {
// Null means that no timer is pending, which is how arm_watchdog knows whether there is one to
// delete.
HANDLE g_timer = nullptr;
void (*g_handler)() = nullptr;

void CALLBACK on_timer(PVOID, BOOLEAN) {
  if (g_handler) g_handler();
}
}  // namespace

void arm_watchdog(unsigned seconds, void (*handler)()) {
  if (g_timer) {
    // Waits for a running callback; the callback ends the process anyway.
    DeleteTimerQueueTimer(nullptr, g_timer, INVALID_HANDLE_VALUE);
    g_timer = nullptr;
  }
  g_handler = handler;
  if (seconds == 0) return;
  // The due time is in milliseconds, so 10 seconds becomes 10000. The period of 0 makes the timer
  // fire once.
  CreateTimerQueueTimer(&g_timer, nullptr, on_timer, nullptr, seconds * 1000u, 0, WT_EXECUTEONLYONCE);
}

void limit_address_space(std::size_t) {}

namespace {
DWORD WINAPI stack_call(LPVOID p) {
  auto* call = static_cast<StackCall*>(p);
  call->result = call->fn(call->arg);
  return 0;
}
}  // namespace

int run_with_stack(std::size_t bytes, int (*fn)(void*), void* arg) {
  StackCall call{fn, arg, 0};
  // With this flag, bytes is only reserved address space; without it, the size would be committed
  // at once.
  HANDLE thread = CreateThread(nullptr, bytes, stack_call, &call, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) return fn(arg);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return call.result;
}

double thread_cpu_seconds() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  // A FILETIME is two 32-bit halves counting units of 100 ns, hence the factor 1e-7: 10000000
  // ticks make one second.
  auto ticks = [](const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return double(ticks(kernel) + ticks(user)) * 1e-7;
}

long long read_at(int fd, void* buffer, std::size_t size, long long offset) {
  if (_lseeki64(fd, offset, SEEK_SET) < 0) return -1;
  return _read(fd, buffer, static_cast<unsigned>(size));
}

// The position goes back to 0 as well, or the next write would land at the old offset and leave a
// gap of zeros before it.
bool truncate_file(int fd) { return _chsize(fd, 0) == 0 && _lseeki64(fd, 0, SEEK_SET) == 0; }

#else

void* load_library(const std::string& path, std::string* error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && error) {
    // Read once and kept, because dlerror clears the message and a second call would return null.
    const char* err = dlerror();
    *error = err ? err : "unknown error";
  }
  return handle;
}

void* find_symbol(void* handle, const std::string& name) {
  // Drops any older error, so that a dlerror after this lookup speaks of this lookup.
  dlerror();
  return dlsym(handle, name.c_str());
}

namespace {
void (*g_handler)() = nullptr;

void on_alarm(int) {
  if (g_handler) g_handler();
}
}  // namespace

void arm_watchdog(unsigned seconds, void (*handler)()) {
  g_handler = handler;
  // Installed before alarm, since the default action of SIGALRM ends the process. A new alarm
  // replaces the pending one, and alarm(0) only cancels it.
  signal(SIGALRM, on_alarm);
  alarm(seconds);
}

void limit_address_space(std::size_t bytes) {
  struct rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  struct rlimit current;
  // Only ever lowers the limit. An unlimited process has the largest value here, so it gets the
  // cap; the hard limit falls with the soft one.
  if (getrlimit(RLIMIT_AS, &current) == 0 && current.rlim_cur > limit.rlim_cur) setrlimit(RLIMIT_AS, &limit);
}

namespace {
void* stack_call(void* p) {
  auto* call = static_cast<StackCall*>(p);
  call->result = call->fn(call->arg);
  return nullptr;
}
}  // namespace

int run_with_stack(std::size_t bytes, int (*fn)(void*), void* arg) {
  StackCall call{fn, arg, 0};
  pthread_attr_t attr;
  pthread_t thread;
  bool made = pthread_attr_init(&attr) == 0;
  if (made) {
    // The && stops at the first failure, so made is true only if thread holds a thread that can be
    // joined.
    made = pthread_attr_setstacksize(&attr, bytes) == 0 && pthread_create(&thread, &attr, stack_call, &call) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!made) return fn(arg);
  pthread_join(thread, nullptr);
  return call.result;
}

double thread_cpu_seconds() {
  struct timespec t;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long long read_at(int fd, void* buffer, std::size_t size, long long offset) {
  return pread(fd, buffer, size, static_cast<off_t>(offset));
}

bool truncate_file(int fd) { return ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0; }

#endif

}  // namespace qm
