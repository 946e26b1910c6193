// Round trip of an external scanner's saved state: after a token, the state
// serialized, restored into a fresh payload and serialized again must give the
// same bytes, and never more than the runtime's 1024-byte buffer.
#pragma once

#include <string>

struct TSLexer;

namespace qm {

constexpr unsigned kSerializationLimit = 1024;

struct ScannerFunctions {
  void* (*create)(void) = nullptr;
  void (*destroy)(void*) = nullptr;
  bool (*scan)(void*, TSLexer*, const bool*) = nullptr;
  unsigned (*serialize)(void*, char*) = nullptr;
  void (*deserialize)(void*, const char*, unsigned) = nullptr;
};

struct StateCheck {
  bool ok = true;
  bool oversized = false;  // the state would overflow the runtime's buffer
  std::string message;
};

StateCheck check_scanner_state(const ScannerFunctions& fns, void* payload);

}  // namespace qm
