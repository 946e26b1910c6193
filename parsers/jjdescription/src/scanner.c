/*
 * Recognises the start of a line in a change description: the lead-in of a "JJ: Change ID:" line,
 * the lead-in of a "JJ:" status line, or a whole free-form subject. The scan function works only
 * at column 0 and branches on a leading "J". Characters once advanced over cannot be reread, so
 * each helper continues where its caller stopped, and the two lead-in helpers must run after "JJ:
 * " has been consumed. The payload is ignored, so the valid symbols, the column and the text ahead
 * decide the result.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>

#include "quillmere_charclass.h"
#include "quillmere_stateless_scanner.h"

enum TokenType {
  CHANGE_ID,
  DIFF_SUMMARY,
  SUBJECT,
  ERROR_SENTINEL,
};

QUILLMERE_STATELESS_SCANNER(jjdescription)

// Not called through the language record; kept for hosts that look it up.
void tree_sitter_jjdescription_external_scanner_reset(void *payload) { (void)payload; }

static bool is_line_end(TSLexer *lexer) {
  return lexer->eof(lexer) || lexer->lookahead == '\n' || lexer->lookahead == '\r';
}

static bool is_blank(int32_t c) {
  // Line ends are excluded so that skipping leading blanks cannot run into the next line.
  return c != '\n' && c != '\r' && quillmere_iswspace(c);
}

static bool is_word(int32_t c) { return c == '_' || quillmere_iswalnum(c); }

static bool is_status(int32_t c) {
  return c == 'A' || c == 'C' || c == 'D' || c == 'M' || c == 'R';
}

// A subject line not in the form type(scope)!: text. `read_word` is true
// when the line's first characters (a "J" or "JJ") were already read as
// the start of the word.
static bool scan_subject(TSLexer *lexer, bool read_word) {
  // Tracks whether anything was consumed, so an empty line gives no token while a line of blanks
  // alone still gives one.
  bool read = read_word;
  if (!read_word) {
    while (!lexer->eof(lexer) && is_blank(lexer->lookahead)) {
      lexer->advance(lexer, false);
      read = true;
    }
  }
  if (read_word || (!lexer->eof(lexer) && is_word(lexer->lookahead))) {
    while (!lexer->eof(lexer) && is_word(lexer->lookahead)) lexer->advance(lexer, false);
    read = true;
    bool free_text = false;
    if (lexer->lookahead == '(') {
      lexer->advance(lexer, false);
      if (is_line_end(lexer) || lexer->lookahead == ')') {
        // An empty or unclosed scope rules out the typed form: "fix(): x" is a subject despite its
        // colon, while "fix(ui)!: x" is declined.
        free_text = true;
      } else {
        while (!is_line_end(lexer) && lexer->lookahead != ')') lexer->advance(lexer, false);
        if (lexer->eof(lexer) || lexer->lookahead != ')') {
          free_text = true;
        } else {
          lexer->advance(lexer, false);
        }
      }
    }
    if (!free_text) {
      if (lexer->lookahead == '!') lexer->advance(lexer, false);
      // 0xFF1A is the fullwidth colon.
      if (!lexer->eof(lexer) && (lexer->lookahead == ':' || lexer->lookahead == 0xFF1A)) {
        return false;
      }
    }
  }
  while (!is_line_end(lexer)) {
    lexer->advance(lexer, false);
    read = true;
  }
  if (!read) return false;
  lexer->result_symbol = SUBJECT;
  return true;
}

// "JJ: Change ID: " and a run of k to z letters up to the line end; the
// token ends before the letters.
static bool scan_change_id_rest(TSLexer *lexer) {
  static const char label[] = "Change ID: ";
  // Starts at the "h", since the caller has already consumed the "C".
  for (const char *p = label + 1; *p; p++) {
    if (lexer->lookahead != *p) return false;
    lexer->advance(lexer, false);
  }
  if (lexer->lookahead < 'k' || lexer->lookahead > 'z') return false;
  lexer->mark_end(lexer);
  while (lexer->lookahead >= 'k' && lexer->lookahead <= 'z') lexer->advance(lexer, false);
  if (!is_line_end(lexer)) return false;
  lexer->result_symbol = CHANGE_ID;
  return true;
}

// "JJ:" and five spaces before a status letter, a space and a path.
static bool scan_diff_summary(TSLexer *lexer) {
  // Four, because the caller consumed the first of the five spaces.
  for (int i = 0; i < 4; i++) {
    if (lexer->lookahead != ' ') return false;
    lexer->advance(lexer, false);
  }
  // Status and path are only looked at: for "JJ:     M a.txt" the token covers the first eight
  // characters.
  lexer->mark_end(lexer);
  if (!is_status(lexer->lookahead)) return false;
  lexer->advance(lexer, false);
  if (lexer->lookahead != ' ') return false;
  lexer->advance(lexer, false);
  if (is_line_end(lexer)) return false;
  lexer->result_symbol = DIFF_SUMMARY;
  return true;
}

bool tree_sitter_jjdescription_external_scanner_scan(void *payload, TSLexer *lexer,
                                                     const bool *valid_symbols) {
  (void)payload;
  // Error recovery marks every external token valid, the sentinel included, so nothing is produced
  // there.
  if (valid_symbols[ERROR_SENTINEL]) return false;
  if (lexer->get_column(lexer) != 0) return false;

  if ((valid_symbols[CHANGE_ID] || valid_symbols[DIFF_SUMMARY]) && lexer->lookahead == 'J') {
    lexer->advance(lexer, false);
    if (lexer->lookahead == 'J') {
      lexer->advance(lexer, false);
      if (lexer->lookahead == ':') {
        lexer->advance(lexer, false);
        if (lexer->lookahead != ' ') return false;
        lexer->advance(lexer, false);
        if (valid_symbols[CHANGE_ID] && lexer->lookahead == 'C') {
          lexer->advance(lexer, false);
          return scan_change_id_rest(lexer);
        }
        if (valid_symbols[DIFF_SUMMARY]) return scan_diff_summary(lexer);
        return false;
      }
    }
    // Without "JJ:" the line may still be a subject, such as "JJ rocks".
    if (!valid_symbols[SUBJECT]) return false;
    return scan_subject(lexer, true);
  }

  if (!valid_symbols[SUBJECT]) return false;
  return scan_subject(lexer, false);
}
