// External scanner of the C++ grammar: raw string literals.

#include "cxx_raw_string_scanner.h"

void *tree_sitter_cpp_external_scanner_create(void) {
  return cxx_raw_string_scanner_create();
}

void tree_sitter_cpp_external_scanner_destroy(void *payload) {
  cxx_raw_string_scanner_destroy(payload);
}

unsigned tree_sitter_cpp_external_scanner_serialize(void *payload, char *buffer) {
  return cxx_raw_string_scanner_serialize(payload, buffer);
}

void tree_sitter_cpp_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  // A state whose length is not a whole number of characters, or that holds
  // more characters than the delimiter array, cannot come from serialize;
  // it is read as far as it makes sense instead of stopping the process.
  cxx_raw_string_scanner_deserialize(payload, buffer, length);
}

bool tree_sitter_cpp_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  return cxx_raw_string_scanner_scan(payload, lexer, valid_symbols);
}
