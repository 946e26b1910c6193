// External scanner of the Slang grammar: the raw-string scanner of C++.

#include "cpp/src/cxx_raw_string_scanner.h"

// The returned pointer comes back as payload in the functions below, so they must all delegate to
// the same scanner implementation.
void *tree_sitter_slang_external_scanner_create(void) {
  return cxx_raw_string_scanner_create();
}

void tree_sitter_slang_external_scanner_destroy(void *payload) {
  cxx_raw_string_scanner_destroy(payload);
}

// The returned byte count is what tree-sitter later passes as length when it restores this state.
unsigned tree_sitter_slang_external_scanner_serialize(void *payload, char *buffer) {
  return cxx_raw_string_scanner_serialize(payload, buffer);
}

void tree_sitter_slang_external_scanner_deserialize(void *payload, const char *buffer,
                                                   unsigned length) {
  cxx_raw_string_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_slang_external_scanner_scan(void *payload, TSLexer *lexer,
                                            const bool *valid_symbols) {
  return cxx_raw_string_scanner_scan(payload, lexer, valid_symbols);
}
