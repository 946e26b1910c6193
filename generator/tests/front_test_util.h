// Helpers shared by the grammar-input and preparation tests: temporary
// grammar files, captured output streams and warnings.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/input_internal.h"
#include "prepare/prepare_internal.h"

namespace qm::front_test {

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh directory under /tmp holding the given files.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/qm-front-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  std::string write(const std::string& name, const std::string& text) const {
    std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Redirects a file descriptor (1 or 2) to a file while alive; child
// processes inherit the redirection.
class CaptureFd {
 public:
  explicit CaptureFd(int fd) : fd_(fd) {
    std::fflush(stdout);
    std::fflush(stderr);
    char pattern[] = "/tmp/qm-front-capture-XXXXXX";
    int tmp = mkstemp(pattern);
    file_ = pattern;
    saved_ = dup(fd_);
    dup2(tmp, fd_);
    close(tmp);
  }
  ~CaptureFd() { finish(); }
  std::string finish() {
    if (saved_ >= 0) {
      std::fflush(stdout);
      std::fflush(stderr);
      dup2(saved_, fd_);
      close(saved_);
      saved_ = -1;
      text_ = read_text(file_);
      unlink(file_.c_str());
    }
    return text_;
  }

 private:
  int fd_;
  int saved_ = -1;
  std::string file_;
  std::string text_;
};

// Collects warnings instead of printing them.
class CaptureWarnings {
 public:
  CaptureWarnings() {
    previous_ = set_warning_sink([this](const std::string& w) { warnings.push_back(w); });
  }
  ~CaptureWarnings() { set_warning_sink(previous_); }
  std::vector<std::string> warnings;

 private:
  WarningSink previous_;
};

// Runs a grammar.js source through the DSL; returns the grammar JSON text.
inline std::string json_from_js(const std::string& source) {
  TempDir dir;
  return load_grammar_json(dir.write("grammar.js", source));
}

// The message of the GenerateError `f` throws, or "" when it succeeds.
template <class F>
std::string error_of(F&& f) {
  try {
    f();
  } catch (const GenerateError& e) {
    return e.what();
  }
  return "";
}

}  // namespace qm::front_test
