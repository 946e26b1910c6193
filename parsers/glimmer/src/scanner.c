// External scanner of the Glimmer grammar: mustache comments ("{{!" ... "}}"
// and "{{!--" ... "--}}"), HTML comments and the raw text of style and
// script elements. It keeps no state.

#include "tree_sitter/parser.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stddef.h>

#include "quillmere_stateless_scanner.h"

enum TokenType {
  COMMENT_STATEMENT,
  RAW_TEXT,
};

static void advance(TSLexer *lexer) { lexer->advance(lexer, false); }

static bool at_end(TSLexer *lexer) { return lexer->eof(lexer); }

// The text of a style or script element, up to the first "</style" or
// "</script" (in any case), whichever element is open. The token ends
// before that "<".
static bool scan_raw_text(TSLexer *lexer) {
  static const char style_end[] = "</STYLE";
  static const char script_end[] = "</SCRIPT";
  const unsigned style_length = sizeof(style_end) - 1;
  const unsigned script_length = sizeof(script_end) - 1;

  lexer->result_symbol = RAW_TEXT;
  lexer->mark_end(lexer);
  unsigned style_pos = 0;
  unsigned script_pos = 0;
  while (!at_end(lexer)) {
    int32_t c = lexer->lookahead;
    int32_t upper = quillmere_towupper(c);
    style_pos = upper == (unsigned char)style_end[style_pos] ? style_pos + 1 : (c == '<' ? 1 : 0);
    script_pos = upper == (unsigned char)script_end[script_pos] ? script_pos + 1 : (c == '<' ? 1 : 0);
    if (style_pos == style_length || script_pos == script_length) break;
    // A "<" ends what came before it as text: a partial match it restarts
    // has failed.
    if (c == '<') lexer->mark_end(lexer);
    advance(lexer);
    if (style_pos == 0 && script_pos == 0) lexer->mark_end(lexer);
  }
  return true;
}

// Where a comment is valid, an opener that is never closed cannot be read
// as anything else: the parse is in error however the rest is read. Every
// later opener of the same form is left open too, and declining each of them
// would read to the end of the input again at every one. So the text is
// taken as a comment up to the last of those openers: the scan from there
// finds no opener after it and declines, and the error stays in the tree.
// An HTML comment may also end before the last "<" of the input where the
// text from there cannot be read without an error either: no end tag
// starts there and no "/>" follows.
//
// A comment scan follows the openers of its own form in the text it reads.
// The token's end is marked at each "<" (or "{") it meets; the mark serves
// once the rest of the opener follows it.
typedef struct {
  const char *opener;  // after its first character
  unsigned matched;    // characters of the opener matched after the mark
  bool marked;         // the mark stands at the start of a whole opener
  bool tail_checked;   // whether the text from the last "<" is looked at
  bool tail_may_close; // that text may hold an end tag or a "/>"
  int32_t previous;    // the character seen before
} LaterOpener;

static void later_opener_init(LaterOpener *later, const char *opener, bool tail_checked) {
  later->opener = opener;
  later->matched = 0;
  later->marked = false;
  later->tail_checked = tail_checked;
  later->tail_may_close = true;
  later->previous = 0;
}

// Called with each character of the comment's text before it is advanced
// over. The mark moves to every character that may start an opener: once it
// moves, the one before it is lost, so a later "<" or "{" that starts no
// opener leaves none.
static void later_opener_see(LaterOpener *later, TSLexer *lexer, int32_t c, int32_t first) {
  if (later->tail_checked) {
    if (later->previous == first && c == '/') later->tail_may_close = true;
    if (later->previous == '/' && c == '>') later->tail_may_close = true;
    later->previous = c;
  }
  if (later->matched > 0 && c == (unsigned char)later->opener[later->matched - 1]) {
    if (later->opener[later->matched] == '\0') {
      later->marked = true;
      later->matched = 0;
    } else {
      later->matched++;
    }
    return;
  }
  later->matched = 0;
  if (c == first) {
    lexer->mark_end(lexer);
    later->marked = false;
    later->tail_may_close = false;
    later->matched = 1;
  }
}

// At the end of input inside a comment: the token up to the last later
// opener (or the last "<" where that serves as well), or none.
static bool claim_before_later_opener(const LaterOpener *later, TSLexer *lexer) {
  if (!later->marked && (!later->tail_checked || later->tail_may_close)) return false;
  lexer->result_symbol = COMMENT_STATEMENT;
  return true;
}

// "{{!" ... "}}" or "{{!--" ... "--}}", at "{".
static bool scan_mustache_comment(TSLexer *lexer) {
  lexer->mark_end(lexer);
  advance(lexer);
  if (lexer->lookahead != '{') return false;
  advance(lexer);
  if (lexer->lookahead != '!') return false;
  advance(lexer);

  bool long_form = false;
  if (lexer->lookahead == '-') {
    advance(lexer);
    if (lexer->lookahead != '-') return false;
    long_form = true;
  }

  // A short comment left open has no "}}" after it, so every later "{{!"
  // is open too; a long one only every later "{{!--".
  LaterOpener later;
  later_opener_init(&later, long_form ? "{!--" : "{!", false);
  if (!long_form) {
    unsigned braces = 0;
    while (braces < 2) {
      if (at_end(lexer)) return claim_before_later_opener(&later, lexer);
      later_opener_see(&later, lexer, lexer->lookahead, '{');
      braces = lexer->lookahead == '}' ? braces + 1 : 0;
      advance(lexer);
    }
  } else {
    // From the second hyphen of the opener on.
    unsigned hyphens = 0;
    unsigned braces = 0;
    for (;;) {
      if (at_end(lexer)) return claim_before_later_opener(&later, lexer);
      int32_t c = lexer->lookahead;
      later_opener_see(&later, lexer, c, '{');
      advance(lexer);
      if (c == '-') {
        hyphens++;
      } else if (c == '}') {
        braces++;
        if (hyphens >= 2 && braces == 2) break;
      } else {
        hyphens = 0;
        braces = 0;
      }
    }
  }

  lexer->mark_end(lexer);
  lexer->result_symbol = COMMENT_STATEMENT;
  return true;
}

// "<!--" ... "-->", at "<".
static bool scan_html_comment(TSLexer *lexer) {
  lexer->mark_end(lexer);
  advance(lexer);
  for (const char *p = "!--"; *p != '\0'; p++) {
    if (lexer->lookahead != (unsigned char)*p) return false;
    advance(lexer);
  }
  LaterOpener later;
  later_opener_init(&later, "!--", true);
  unsigned hyphens = 0;
  for (;;) {
    if (at_end(lexer)) return claim_before_later_opener(&later, lexer);
    int32_t c = lexer->lookahead;
    later_opener_see(&later, lexer, c, '<');
    advance(lexer);
    if (c == '-') {
      hyphens++;
    } else if (c == '>' && hyphens >= 2) {
      lexer->mark_end(lexer);
      lexer->result_symbol = COMMENT_STATEMENT;
      return true;
    } else {
      hyphens = 0;
    }
  }
}

QUILLMERE_STATELESS_SCANNER(glimmer)

void tree_sitter_glimmer_external_scanner_reset(void *payload) { (void)payload; }

bool tree_sitter_glimmer_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  (void)payload;
  // Raw text is valid only right after a style or script start tag. With
  // a comment valid as well the runtime is recovering from an error: the
  // rest of the input is not taken as raw text then.
  if (valid_symbols[RAW_TEXT] && !valid_symbols[COMMENT_STATEMENT]) return scan_raw_text(lexer);

  while (quillmere_iswspace(lexer->lookahead)) lexer->advance(lexer, true);
  // Nor is a comment read while recovering: one left open would be read to
  // the end of the input again at every later opener.
  if (!valid_symbols[COMMENT_STATEMENT] || valid_symbols[RAW_TEXT]) return false;
  if (lexer->lookahead == '{') return scan_mustache_comment(lexer);
  if (lexer->lookahead == '<') return scan_html_comment(lexer);
  return false;
}
