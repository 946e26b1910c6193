// The F# scanner, compiled into the signature library under its own names.
#include "fsharp/src/fsharp_scanner.h"

// The generated parser links to these five functions by name, so the prefix must match the
// grammar's name; the pointer returned here is the payload that the other four receive.
void *tree_sitter_fsharp_signature_external_scanner_create(void) { return fsharp_create(); }

void tree_sitter_fsharp_signature_external_scanner_destroy(void *payload) {
  fsharp_destroy(payload);
}

// The returned byte count comes back as the length given to deserialize.
unsigned tree_sitter_fsharp_signature_external_scanner_serialize(void *payload, char *buffer) {
  return fsharp_serialize(payload, buffer);
}

// Tree-sitter passes a length of zero when there is no saved state to restore.
void tree_sitter_fsharp_signature_external_scanner_deserialize(void *payload, const char *buffer,
                                                               unsigned length) {
  fsharp_deserialize(payload, buffer, length);
}

bool tree_sitter_fsharp_signature_external_scanner_scan(void *payload, TSLexer *lexer,
                                                        const bool *valid_symbols) {
  return fsharp_scan(payload, lexer, valid_symbols);
}
