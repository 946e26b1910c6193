// Layout and string tokens of Snakemake: the Python scanner with a
// wildcard mode. Zero-width markers from the grammar switch the mode
// around the parameters of rule directives; while it is on, a "{" in a
// string that is not a format string opens a wildcard, announced by a
// zero-width token before it.
#include "tree_sitter/array.h"
#include "tree_sitter/parser.h"

#include <stdint.h>
#include <stdlib.h>

#include "python/src/python_family_scanner.h"

enum SnakemakeTokenType {
  ALLOW_WC_DEF = PY_EXCEPT + 1,
  ALLOW_WC_INTERP,
  DISALLOW_WC,
  WILDCARD_DEF_OPEN,
  WILDCARD_INTERP_OPEN,
  IN_DIRECTIVE_PARAMETERS,
};

enum WildcardMode {
  WILDCARDS_NONE = 0,
  WILDCARDS_DEFINITION = 1,
  WILDCARDS_INTERPOLATION = 2,
};

typedef struct {
  PyScannerState python;
  int32_t wildcard_mode;
} Scanner;

static int prefix_flag(int32_t c) {
  switch (c) {
    case 'b':
    case 'B':
      return PY_BYTES;
    case 'f':
    case 'F':
    case 't':
    case 'T':
      return PY_FORMAT;
    case 'r':
    case 'R':
      return PY_RAW;
    case 'u':
    case 'U':
      return 0;
    default:
      return -1;
  }
}

// A "{" in a string whose wildcards are definitions. A run of braces is
// content but for its last; "{}" is content too.
static bool parse_wc_def_open(TSLexer *lexer, bool has_content) {
  lexer->mark_end(lexer);
  py_advance(lexer);
  if (lexer->lookahead == '{' && !lexer->eof(lexer)) {
    while (lexer->lookahead == '{' && !lexer->eof(lexer)) {
      lexer->mark_end(lexer);
      py_advance(lexer);
    }
    lexer->result_symbol = PY_STRING_CONTENT;
  } else if (has_content) {
    lexer->result_symbol = PY_STRING_CONTENT;
  } else if (lexer->lookahead == '}') {
    lexer->mark_end(lexer);
    py_advance(lexer);
    lexer->result_symbol = PY_STRING_CONTENT;
  } else {
    lexer->result_symbol = WILDCARD_DEF_OPEN;
  }
  return true;
}

// A "{" in a string whose wildcards are interpolations; "{{" is content.
static bool parse_wc_interp_open(TSLexer *lexer, bool has_content) {
  lexer->mark_end(lexer);
  py_advance(lexer);
  if (lexer->lookahead == '{') {
    py_advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = PY_STRING_CONTENT;
  } else if (has_content) {
    lexer->result_symbol = PY_STRING_CONTENT;
  } else {
    lexer->result_symbol = WILDCARD_INTERP_OPEN;
  }
  return true;
}

static bool open_wildcard(void *context, TSLexer *lexer, bool has_content) {
  Scanner *scanner = (Scanner *)context;
  if (scanner->wildcard_mode == WILDCARDS_DEFINITION) {
    return parse_wc_def_open(lexer, has_content);
  }
  return parse_wc_interp_open(lexer, has_content);
}

static const PyDialect snakemake = {
    .content = {.format_mask = PY_FORMAT, .raw_steps_line_end = true},
    .layout = {.width_mask = 0xFFFF,
               .comment_needs_line_end = true,
               .continuation_at_eof = true,
               .use_eof = true,
               .continuation_is_token = true},
    .prefix_flag = prefix_flag,
    .format_mask = PY_FORMAT,
    .saved_width_max = 0xFFFF,
    .open_brace = open_wildcard,
};

bool tree_sitter_snakemake_external_scanner_scan(void *payload, TSLexer *lexer,
                                                 const bool *valid_symbols) {
  Scanner *scanner = (Scanner *)payload;
  bool error_recovery_mode = valid_symbols[PY_STRING_CONTENT] && valid_symbols[PY_INDENT];

  // The markers are empty. In error recovery, where all of them are
  // valid, they leave the mode off and the scan goes on.
  if (valid_symbols[ALLOW_WC_DEF]) {
    scanner->wildcard_mode = WILDCARDS_DEFINITION;
    lexer->result_symbol = ALLOW_WC_DEF;
    if (!error_recovery_mode) return true;
    if (valid_symbols[ALLOW_WC_INTERP]) {
      scanner->wildcard_mode = WILDCARDS_INTERPOLATION;
      lexer->result_symbol = ALLOW_WC_INTERP;
    }
  } else if (valid_symbols[ALLOW_WC_INTERP]) {
    scanner->wildcard_mode = WILDCARDS_INTERPOLATION;
    lexer->result_symbol = ALLOW_WC_INTERP;
    if (!error_recovery_mode) return true;
  }
  if (valid_symbols[DISALLOW_WC]) {
    scanner->wildcard_mode = WILDCARDS_NONE;
    lexer->result_symbol = DISALLOW_WC;
    if (!error_recovery_mode) return true;
  }

  PyDialect dialect = snakemake;
  dialect.content.stop_at_open_brace = scanner->wildcard_mode == WILDCARDS_DEFINITION ||
                                       scanner->wildcard_mode == WILDCARDS_INTERPOLATION;
  return py_scan(&scanner->python, lexer, valid_symbols, &dialect,
                 scanner->wildcard_mode == WILDCARDS_NONE,
                 valid_symbols[IN_DIRECTIVE_PARAMETERS], scanner);
}

// Layout: the wildcard mode (its low 8 bits), the in-format flag, the
// delimiter count and delimiters, then the indentation widths from the
// second level on, two bytes each, low byte first.
unsigned tree_sitter_snakemake_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *scanner = (Scanner *)payload;
  buffer[0] = (char)(scanner->wildcard_mode & 0xFF);
  unsigned size = 1 + py_serialize_strings(&scanner->python, buffer + 1);
  return py_serialize_indents_16(&scanner->python, buffer, size);
}

void tree_sitter_snakemake_external_scanner_deserialize(void *payload, const char *buffer,
                                                        unsigned length) {
  Scanner *scanner = (Scanner *)payload;
  py_state_reset(&scanner->python);
  scanner->wildcard_mode = WILDCARDS_NONE;
  if (length == 0) return;
  scanner->wildcard_mode = (int8_t)buffer[0];
  unsigned size = 1 + py_deserialize_strings(&scanner->python, buffer + 1, length - 1);
  py_deserialize_indents_16(&scanner->python, buffer, size, length);
}

void *tree_sitter_snakemake_external_scanner_create(void) {
  Scanner *scanner = (Scanner *)calloc(1, sizeof(Scanner));
  py_state_init(&scanner->python);
  return scanner;
}

void tree_sitter_snakemake_external_scanner_destroy(void *payload) {
  Scanner *scanner = (Scanner *)payload;
  py_state_free(&scanner->python);
  free(scanner);
}
