// A harness run from a test: its exit status and everything it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qm_test {

struct Result {
  int status;  // exit status; -1 when the process did not exit normally
  std::string output;
};

// Runs `command` through the shell with standard error joined to the output.
inline Result run_command(const std::string& command) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int raw = pclose(p);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

inline bool has(const Result& r, const std::string& text) {
  return r.output.find(text) != std::string::npos;
}

}  // namespace qm_test
