// Where a nested block comment that the input ends in may still end: in
// front of its last opening, when a slash stands in it after which nothing
// closes a comment and no other slash follows, and that slash opens a
// comment of its own. The parse then fails at that opening as it would have
// at the first, and the text before it is read once instead of again from
// every opening in it. A scanner calls quillmere_last_opening_slash at each
// slash that closes nothing (it marks the token's end there), _opened when
// that slash opens a comment, _closed at each closing, and asks
// quillmere_last_opening_ends at the end of the input.
#ifndef QUILLMERE_LAST_OPENING_H
#define QUILLMERE_LAST_OPENING_H

#include <stdbool.h>

#include "tree_sitter/parser.h"

typedef struct {
  bool marked;        // the token's end is marked at a slash
  bool opens;         // that slash opens a comment
  bool closed_after;  // a closing came after it
} QuillmereLastOpening;

static inline void quillmere_last_opening_slash(QuillmereLastOpening *o, TSLexer *lexer) {
  lexer->mark_end(lexer);
  o->marked = true;
  o->opens = false;
  o->closed_after = false;
}

static inline void quillmere_last_opening_opened(QuillmereLastOpening *o) { o->opens = true; }

static inline void quillmere_last_opening_closed(QuillmereLastOpening *o) { o->closed_after = true; }

static inline bool quillmere_last_opening_ends(const QuillmereLastOpening *o) {
  return o->marked && o->opens && !o->closed_after;
}

#endif
