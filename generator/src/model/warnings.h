// Warnings of every stage go through one sink: by default each message is
// written to stderr followed by a newline; tests may capture them instead.
#pragma once

#include <functional>
#include <string>

namespace qm {

using WarningSink = std::function<void(const std::string&)>;

// Installs `sink` and returns the previous one (an empty function means
// stderr).
WarningSink set_warning_sink(WarningSink sink);

void emit_warning(const std::string& message);

}  // namespace qm
