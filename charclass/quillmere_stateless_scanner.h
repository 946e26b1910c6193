// The four state entry points of an external scanner that keeps no state:
// no payload, nothing saved, nothing restored. A scanner file writes
// QUILLMERE_STATELESS_SCANNER(<lang>) beside its own scan function; one
// whose payload lives only within a lex writes QUILLMERE_NOTHING_SAVED(<lang>)
// beside its own create and destroy.
#ifndef QUILLMERE_STATELESS_SCANNER_H
#define QUILLMERE_STATELESS_SCANNER_H

#include <stddef.h>

#define QUILLMERE_NOTHING_SAVED(lang)                                                        \
  unsigned tree_sitter_##lang##_external_scanner_serialize(void *payload, char *buffer) {   \
    (void)payload;                                                                           \
    (void)buffer;                                                                            \
    return 0;                                                                                \
  }                                                                                          \
  void tree_sitter_##lang##_external_scanner_deserialize(void *payload, const char *buffer, \
                                                         unsigned length) {                 \
    (void)payload;                                                                           \
    (void)buffer;                                                                            \
    (void)length;                                                                            \
  }

#define QUILLMERE_STATELESS_SCANNER(lang)                                                    \
  void *tree_sitter_##lang##_external_scanner_create(void) { return NULL; }                 \
  void tree_sitter_##lang##_external_scanner_destroy(void *payload) { (void)payload; }      \
  QUILLMERE_NOTHING_SAVED(lang)

#endif
