// The content of a verbatim string: everything after the opening triple
// quote up to the first run of three double quotes. The scanner keeps no
// state; its payload is an empty object.

#include "tree_sitter/parser.h"

#include <new>

#include "quillmere_charclass.h"

namespace {

enum TokenType {
  VERBATIM_CONTENT,
};

struct Scanner {};

bool scan_verbatim_content(TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);

  lexer->result_symbol = VERBATIM_CONTENT;
  if (lexer->lookahead == '"') return false;

  int quotes = 0;
  for (;;) {
    if (lexer->lookahead == '"') {
      if (quotes == 0) lexer->mark_end(lexer);
      lexer->advance(lexer, false);
      if (++quotes == 3) return true;
    } else if (lexer->lookahead == 0) {
      return false;
    } else {
      lexer->advance(lexer, false);
      quotes = 0;
    }
  }
}

}  // namespace

extern "C" {

void *tree_sitter_vala_external_scanner_create() {
  // No exception may leave the library: a failed allocation gives a null
  // payload, which the other functions never read.
  return new (std::nothrow) Scanner();
}

void tree_sitter_vala_external_scanner_destroy(void *payload) {
  delete static_cast<Scanner *>(payload);
}

unsigned tree_sitter_vala_external_scanner_serialize(void *, char *) { return 0; }

void tree_sitter_vala_external_scanner_deserialize(void *, const char *, unsigned) {}

bool tree_sitter_vala_external_scanner_scan(void *, TSLexer *lexer, const bool *) {
  return scan_verbatim_content(lexer);
}

}
