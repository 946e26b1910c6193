#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_stateless_scanner.h"

// Raw bodies: the text of a false conditional up to its \fi, and of the
// verbatim-like environments up to their \end. Nothing inside is lexed.
enum TokenType {
  RAW_FI_BODY,
  RAW_COMMENT_BODY,
  RAW_VERBATIM_BODY,
  RAW_LSTLISTING_BODY,
  RAW_MINTED_BODY,
  RAW_ASY_BODY,
  RAW_ASYDEF_BODY,
  RAW_PYCODE_BODY,
  RAW_LUACODE_BODY,
  RAW_LUACODE_STAR_BODY,
  RAW_SAGESILENT_BODY,
  RAW_SAGEBLOCK_BODY,
  RAW_BODY_COUNT,
};

static const char *const RAW_BODY_TERMINATORS[RAW_BODY_COUNT] = {
  "\\fi",
  "\\end{comment}",
  "\\end{verbatim}",
  "\\end{lstlisting}",
  "\\end{minted}",
  "\\end{asy}",
  "\\end{asydef}",
  "\\end{pycode}",
  "\\end{luacode}",
  "\\end{luacode*}",
  "\\end{sagesilent}",
  "\\end{sageblock}",
};

QUILLMERE_STATELESS_SCANNER(latex)

// Characters that make "\fi" the start of a longer command name.
static bool continues_command_name(int32_t c) {
  return c == ':' || c == '@' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Consumes the body up to, not including, the terminator (or to the end of
// the input). Each character is compared at most twice: a character that
// breaks a partial match is examined again as a possible first character of
// the terminator, which is enough because a terminator's backslash is only
// ever its first character.
static bool scan_raw_body(TSLexer *lexer, const char *terminator, enum TokenType index) {
  bool found = false;
  while (!lexer->eof(lexer)) {
    unsigned i = 0;
    bool partial = false;
    for (;;) {
      if (lexer->eof(lexer)) {
        if (partial) {
          // A terminator cut off by the end of the input is body text.
          lexer->mark_end(lexer);
          found = true;
        }
        return found;
      }
      if (lexer->lookahead != (int32_t)(unsigned char)terminator[i]) {
        if (partial) {
          lexer->mark_end(lexer);
          found = true;
        } else {
          lexer->advance(lexer, false);
          lexer->mark_end(lexer);
          found = true;
        }
        break;
      }
      lexer->advance(lexer, false);
      i++;
      partial = true;
      if (terminator[i] != '\0') continue;

      if (index != RAW_FI_BODY) return found;
      if (lexer->eof(lexer)) return found;
      if (continues_command_name(lexer->lookahead)) {
        // A longer command such as \fill: part of the body.
        lexer->mark_end(lexer);
        found = true;
        break;
      }
      return found;
    }
  }
  return found;
}

bool tree_sitter_latex_external_scanner_scan(void *payload, TSLexer *lexer,
                                             const bool *valid_symbols) {
  (void)payload;
  int valid = -1;
  for (int i = 0; i < RAW_BODY_COUNT; i++) {
    if (!valid_symbols[i]) continue;
    // More than one valid body: error recovery, where no body is taken.
    if (valid >= 0) return false;
    valid = i;
  }
  if (valid < 0) return false;

  lexer->result_symbol = (TSSymbol)valid;
  return scan_raw_body(lexer, RAW_BODY_TERMINATORS[valid], (enum TokenType)valid);
}
