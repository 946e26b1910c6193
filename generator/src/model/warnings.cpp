/*
 * Holds the process-wide sink in a function-local static, which is built on first use, so a
 * warning emitted during static initialisation still finds it.
 */
#include "model/warnings.h"

#include <cstdio>
#include <utility>

namespace qm {

static WarningSink& warning_sink() {
  static WarningSink sink;
  return sink;
}

WarningSink set_warning_sink(WarningSink sink) {
  WarningSink previous = std::move(warning_sink());
  warning_sink() = std::move(sink);
  return previous;
}

void emit_warning(const std::string& message) {
  if (warning_sink()) {
    warning_sink()(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

}  // namespace qm
