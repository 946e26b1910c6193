/*
 * Splits markup text into tokens, judging by the characters ahead and the state left by earlier
 * tokens. scan() handles line ends first, then line-start markers at column 0, then detached
 * modifier extensions, brackets, link targets and attached modifiers, with parse_text() as the
 * fallback. The tests share one Scanner: consume() keeps the last two characters read, and claim()
 * records the token that the next scan branches on. A test that declines may already have moved
 * the lexer, and the following tests start from there, so their order is part of the result. The
 * entry points carry the state between scans as bytes.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <wctype.h>

// External tokens, in the grammar's order.
enum TokenType {
  NONE,
  SPACE,
  WORD,
  CAPITALIZED_WORD,
  LINE_BREAK,
  PARAGRAPH_BREAK,
  ESCAPE_SEQUENCE_PREFIX,
  TRAILING_MODIFIER,
  DETACHED_MODIFIER_EXTENSION_BEGIN,
  MODIFIER_EXTENSION_DELIMITER,
  DETACHED_MODIFIER_EXTENSION_END,
  PRIORITY,
  TIMESTAMP,
  TODO_ITEM_UNDONE,
  TODO_ITEM_PENDING,
  TODO_ITEM_DONE,
  TODO_ITEM_ON_HOLD,
  TODO_ITEM_CANCELLED,
  TODO_ITEM_URGENT,
  TODO_ITEM_UNCERTAIN,
  TODO_ITEM_RECURRING,
  // HEADING1 to MULTI_TABLE_CELL_SUFFIX is tested as one range, meaning "a line-start marker came
  // last", so a token placed between them joins that range.
  HEADING1,
  HEADING2,
  HEADING3,
  HEADING4,
  HEADING5,
  HEADING6,
  QUOTE1,
  QUOTE2,
  QUOTE3,
  QUOTE4,
  QUOTE5,
  QUOTE6,
  UNORDERED_LIST1,
  UNORDERED_LIST2,
  UNORDERED_LIST3,
  UNORDERED_LIST4,
  UNORDERED_LIST5,
  UNORDERED_LIST6,
  ORDERED_LIST1,
  ORDERED_LIST2,
  ORDERED_LIST3,
  ORDERED_LIST4,
  ORDERED_LIST5,
  ORDERED_LIST6,
  SINGLE_DEFINITION,
  MULTI_DEFINITION,
  MULTI_DEFINITION_SUFFIX,
  SINGLE_FOOTNOTE,
  MULTI_FOOTNOTE,
  MULTI_FOOTNOTE_SUFFIX,
  SINGLE_TABLE_CELL,
  MULTI_TABLE_CELL,
  MULTI_TABLE_CELL_SUFFIX,
  STRONG_PARAGRAPH_DELIMITER,
  WEAK_PARAGRAPH_DELIMITER,
  HORIZONTAL_LINE,
  LINK_DESCRIPTION_BEGIN,
  LINK_DESCRIPTION_END,
  LINK_LOCATION_BEGIN,
  LINK_LOCATION_END,
  LINK_FILE_BEGIN,
  LINK_FILE_END,
  LINK_FILE_TEXT,
  LINK_TARGET_URL,
  LINK_TARGET_LINE_NUMBER,
  LINK_TARGET_WIKI,
  LINK_TARGET_GENERIC,
  LINK_TARGET_EXTERNAL_FILE,
  LINK_TARGET_TIMESTAMP,
  LINK_TARGET_DEFINITION,
  LINK_TARGET_FOOTNOTE,
  // The six levels must stay consecutive: the level is added to this value.
  LINK_TARGET_HEADING1,
  LINK_TARGET_HEADING2,
  LINK_TARGET_HEADING3,
  LINK_TARGET_HEADING4,
  LINK_TARGET_HEADING5,
  LINK_TARGET_HEADING6,
  TIMESTAMP_DATA,
  PRIORITY_DATA,
  TAG_DELIMITER,
  MACRO_TAG,
  MACRO_TAG_END,
  RANGED_TAG,
  RANGED_TAG_END,
  RANGED_VERBATIM_TAG,
  RANGED_VERBATIM_TAG_END,
  INFIRM_TAG,
  WEAK_CARRYOVER,
  STRONG_CARRYOVER,
  LINK_MODIFIER,
  INTERSECTING_MODIFIER,
  ATTRIBUTE_BEGIN,
  ATTRIBUTE_END,
  // From here to INLINE_MACRO_CLOSE each opener is directly followed by its closer. The code
  // depends on this: a closer is its opener plus 1, openers lie at even offsets from BOLD_OPEN,
  // and half the offset is the modifier's bit.
  BOLD_OPEN,
  BOLD_CLOSE,
  ITALIC_OPEN,
  ITALIC_CLOSE,
  STRIKETHROUGH_OPEN,
  STRIKETHROUGH_CLOSE,
  UNDERLINE_OPEN,
  UNDERLINE_CLOSE,
  SPOILER_OPEN,
  SPOILER_CLOSE,
  SUPERSCRIPT_OPEN,
  SUPERSCRIPT_CLOSE,
  SUBSCRIPT_OPEN,
  SUBSCRIPT_CLOSE,
  VERBATIM_OPEN,
  VERBATIM_CLOSE,
  INLINE_COMMENT_OPEN,
  INLINE_COMMENT_CLOSE,
  INLINE_MATH_OPEN,
  INLINE_MATH_CLOSE,
  INLINE_MACRO_OPEN,
  INLINE_MACRO_CLOSE,
  FREE_FORM_MODIFIER_OPEN,
  FREE_FORM_MODIFIER_CLOSE,
  INLINE_LINK_TARGET_OPEN,
  INLINE_LINK_TARGET_CLOSE,
  SLIDE,
  INDENT_SEGMENT,
};

// Even values mean that a tag's name line is being read, and adding 1 gives the matching body. The
// line break does exactly that, and other code tests the parity, so the numbers can't be changed
// freely.
enum {
  TAG_NONE = 1,
  TAG_NAME = 2,
  TAG_BODY = 3,
  VERBATIM_TAG_NAME = 4,
  VERBATIM_TAG_BODY = 5,
};

// Bits of the verbatim group: verbatim, inline math, inline macro.
#define VERBATIM_GROUP ((1u << 7) | (1u << 9) | (1u << 10))

// Four single bytes (last token, tag level, tag context, link flag), four for the last character
// and eleven for the modifier bits: 4 + 4 + 11 = 19.
#define SERIALIZED_SIZE 19

typedef struct {
  TSLexer *lexer;
  // The character before current_char. It is not saved, since consume() and skip() set it anew and
  // it is read only after one of them.
  int32_t previous_char;
  // The last character consumed or skipped, also across scans; 0 when none has been read yet.
  int32_t current_char;
  uint8_t tag_context;
  // Number of ranged and macro tags still open. Both kinds share it; verbatim tags do not nest and
  // leave it alone.
  size_t tag_level;
  bool in_link_location;
  uint8_t last_token;
  // Length of the run counted by the latest check_detached() call. Each call resets it, so it has
  // to be read before the next one.
  size_t modifier_count;
  // One bit per open attached modifier, numbered by modifier_bit(); bits 0 to 10 are in use.
  uint16_t active_modifiers;
} Scanner;

static const int32_t detached_modifiers[] = {'*', '-', '>', '%', '=', '~', '$', '_', '^', '&', '<', ':'};

// The opening token of an attached modifier character, or NONE.
static int attached_open(int32_t c) {
  switch (c) {
    case '*': return BOLD_OPEN;
    case '/': return ITALIC_OPEN;
    case '-': return STRIKETHROUGH_OPEN;
    case '_': return UNDERLINE_OPEN;
    case '!': return SPOILER_OPEN;
    case '^': return SUPERSCRIPT_OPEN;
    case ',': return SUBSCRIPT_OPEN;
    case '`': return VERBATIM_OPEN;
    case '%': return INLINE_COMMENT_OPEN;
    case '$': return INLINE_MATH_OPEN;
    case '&': return INLINE_MACRO_OPEN;
    default: return NONE;
  }
}

// For example VERBATIM_OPEN lies 14 after BOLD_OPEN, which gives bit 7, the first one in
// VERBATIM_GROUP.
static inline unsigned modifier_bit(int open) { return (unsigned)(open - BOLD_OPEN) / 2; }

static bool is_detached_char(int32_t c) {
  for (unsigned i = 0; i < sizeof detached_modifiers / sizeof detached_modifiers[0]; i++) {
    if (detached_modifiers[i] == c) return true;
  }
  return false;
}

// Character classes of the C library.
static bool is_blank(int32_t c) { return c > 0 && iswblank((wint_t)c); }
// End of input reads as 0, which belongs to none of these classes, so a caller that accepts it
// must test for 0 as well.
static bool is_space(int32_t c) { return c > 0 && iswspace((wint_t)c); }
static bool is_upper(int32_t c) { return c > 0 && iswupper((wint_t)c); }
static bool is_punct(int32_t c) { return c > 0 && iswpunct((wint_t)c); }
static bool is_digit(int32_t c) { return c > 0 && iswdigit((wint_t)c); }

static bool is_line_end(int32_t c) { return c == 0 || c == '\n' || c == '\r'; }

// Takes the lookahead into the token. Afterwards current_char is the character just taken and
// previous_char the one before it, which is how later tests look back.
static void consume(Scanner *s) {
  s->previous_char = s->current_char;
  s->current_char = s->lexer->lookahead;
  s->lexer->advance(s->lexer, false);
}

// Like consume(), but the character is left out of the token as white space; it still counts as
// the last one read.
static void skip(Scanner *s) {
  s->previous_char = s->current_char;
  s->current_char = s->lexer->lookahead;
  s->lexer->advance(s->lexer, true);
}

static inline int32_t lookahead(Scanner *s) { return s->lexer->lookahead; }

// Returns true so that a test can end with it. Some tests claim first and decline afterwards;
// last_token then already holds the new value for the tests that follow in the same scan.
static bool claim(Scanner *s, int token) {
  s->lexer->result_symbol = token;
  s->last_token = (uint8_t)token;
  return true;
}

// Leaves last_token as it was, so the next scan branches on the token before this one.
static bool claim_unrecorded(Scanner *s, int token) {
  s->lexer->result_symbol = token;
  return true;
}

// Consumes as it compares: on a mismatch the matching part has already been read, so callers that
// need a short token mark its end beforehand.
static bool token(Scanner *s, const char *text) {
  for (; *text; text++) {
    if (lookahead(s) != *text) return false;
    consume(s);
  }
  return true;
}

// Inline tests

static bool is_word_stop(Scanner *s, int32_t c) {
  switch (c) {
    case '(':
    case ')':
    case ':':
    case '<':
    case '>':
    case '[':
    case '\\':
    case ']':
    case '{':
    case '|':
    case '}':
    case '~':
      return true;
    case '.':
      // A dot splits words only in a tag's name: there "a.b" gives a word, TAG_DELIMITER and
      // another word, elsewhere a single word.
      return s->tag_context % 2 == 0;
    default:
      return attached_open(c) != NONE;
  }
}

// The fallback that takes whatever the other tests declined. Characters they consumed before
// declining become part of its token, unless an end was marked earlier.
static bool parse_text(Scanner *s) {
  if (s->tag_context == VERBATIM_TAG_BODY) {
    while (!is_line_end(lookahead(s))) consume(s);
    return claim(s, WORD);
  }
  if (s->tag_context % 2 == 0 && lookahead(s) == '.') {
    consume(s);
    return claim(s, TAG_DELIMITER);
  }
  // Reached when an earlier test consumed the last character of the line, such as a "[" before a
  // line feed; that character becomes the word.
  if (is_line_end(lookahead(s))) return claim(s, WORD);
  if (is_blank(lookahead(s))) {
    while (is_blank(lookahead(s))) consume(s);
    // Blanks, a colon and one more blank form a single token, so " : " is INTERSECTING_MODIFIER,
    // while " :x" gives a word made of the blank and the colon.
    if (lookahead(s) == ':') {
      consume(s);
      if (is_blank(lookahead(s))) {
        consume(s);
        return claim(s, INTERSECTING_MODIFIER);
      }
      return claim(s, WORD);
    }
    return claim(s, SPACE);
  }
  bool upper = is_upper(lookahead(s));
  for (;;) {
    int32_t c = lookahead(s);
    if (is_word_stop(s, c)) break;
    consume(s);
    c = lookahead(s);
    // Checked after consuming, so a word ends before white space, a backslash or the end of input
    // without taking it.
    if (c == 0 || is_space(c) || c == '\\') break;
  }
  return claim(s, upper ? CAPITALIZED_WORD : WORD);
}

// Claims an opener, a closer, a free-form bar or a link modifier. On false, the modifier, bar or
// colon has usually been consumed and parse_text() carries on behind it.
static bool check_attached(Scanner *s) {
  int32_t c = lookahead(s);
  if (c == '|') {
    consume(s);
    c = lookahead(s);
    uint8_t last = s->last_token;
    // A bar right after an opener, as in "*|", starts the free-form variant. The opener has
    // already set its own bit, hence the exception for the three verbatim kinds below.
    if (last >= BOLD_OPEN && last <= INLINE_MACRO_OPEN && (last - BOLD_OPEN) % 2 == 0) {
      if ((s->active_modifiers & VERBATIM_GROUP) && last != VERBATIM_OPEN && last != INLINE_MATH_OPEN &&
          last != INLINE_MACRO_OPEN) {
        return false;
      }
      return claim(s, FREE_FORM_MODIFIER_OPEN);
    }
    if (attached_open(c) != NONE) {
      // Inside a verbatim kind, a bar closes only when that kind's own character follows: with "`"
      // open, "|`" closes and "|*" is declined.
      if (s->active_modifiers & VERBATIM_GROUP) {
        bool own = (c == '`' && (s->active_modifiers & (1u << 7))) || (c == '$' && (s->active_modifiers & (1u << 9))) ||
                   (c == '&' && (s->active_modifiers & (1u << 10)));
        if (!own) return false;
      }
      return claim(s, FREE_FORM_MODIFIER_CLOSE);
    }
    return claim(s, WORD);
  }

  if (c == ':') {
    if (s->current_char == 0) {
      consume(s);
      return false;
    }
    bool after_space = is_space(s->current_char);
    consume(s);
    // A link modifier needs a non-space on both sides, as in "a:b"; otherwise the colon is text.
    if (after_space || is_space(lookahead(s))) return false;
    return claim(s, LINK_MODIFIER);
  }

  int open = attached_open(c);
  if (open == NONE) return false;
  unsigned bit = 1u << modifier_bit(open);
  int32_t p = s->current_char;
  // An opener needs white space, punctuation or the start of input before it. A free-form closer
  // ends in a bar, which is punctuation, so it is excepted: the character after it has to close.
  bool opening = is_space(p) || (is_punct(p) && s->last_token != FREE_FORM_MODIFIER_CLOSE) || p == 0;
  consume(s);
  if (opening) {
    // A doubled character is never a modifier: the whole run is consumed and becomes text, so
    // "**x" after a space is one word.
    if (lookahead(s) == c) {
      while (lookahead(s) == c) consume(s);
      return false;
    }
    if (!is_space(lookahead(s)) && !(s->active_modifiers & bit) && !(s->active_modifiers & VERBATIM_GROUP)) {
      s->active_modifiers |= bit;
      return claim(s, open);
    }
  }

  // The closing test: `c` is consumed.
  if (lookahead(s) == c) {
    while (lookahead(s) == c) consume(s);
    return false;
  }
  if (attached_open(lookahead(s)) != NONE) {
    s->active_modifiers &= (uint16_t)~bit;
    return claim(s, open + 1);
  }
  // consume() has moved the character before the modifier into previous_char; white space there
  // rules out a closer.
  if (is_space(s->previous_char)) return false;
  int32_t next = lookahead(s);
  if (is_space(next) || is_punct(next) || next == 0) {
    s->active_modifiers &= (uint16_t)~bit;
    return claim(s, open + 1);
  }
  return false;
}

// Steps through a link location one token per scan, with last_token as the step: an optional file
// part (":", its text, ":"), then the kind of target. For "{:a:* b}" the steps after "{" are
// LINK_FILE_BEGIN, LINK_FILE_TEXT, LINK_FILE_END and LINK_TARGET_HEADING1.
static bool check_link_location(Scanner *s) {
  switch (s->last_token) {
    case LINK_LOCATION_BEGIN:
      if (lookahead(s) == ':') {
        claim(s, LINK_FILE_BEGIN);
        consume(s);
        return !is_space(lookahead(s));
      }
      break;
    case LINK_FILE_BEGIN:
      for (;;) {
        int32_t c = lookahead(s);
        if (c == 0) return claim(s, LINK_FILE_TEXT);
        if (c == ':') {
          // A colon after a backslash belongs to the file name; any other one ends it and is left
          // for LINK_FILE_END.
          if (s->current_char != '\\') return claim(s, LINK_FILE_TEXT);
          consume(s);
        } else if (c == '$') {
          // A dollar sign is accepted only directly after a colon, such as the one that opened the
          // file part.
          if (s->current_char != ':') return false;
          consume(s);
        } else if (c == '%' || c == '&' || c == '`') {
          return false;
        } else {
          consume(s);
        }
      }
    case LINK_FILE_TEXT:
      if (lookahead(s) != ':') return false;
      claim(s, LINK_FILE_END);
      consume(s);
      // What follows the closing colon must start a target, end the link or be a digit for a line
      // number; otherwise the colon is declined.
      switch (lookahead(s)) {
        case '#':
        case '$':
        case '%':
        case '*':
        case '^':
        case '}':
          return true;
        default:
          return is_digit(lookahead(s));
      }
    case LINK_FILE_END:
    case INTERSECTING_MODIFIER:
      break;
    default:
      return false;
  }

  // The kind of a link target.
  int target;
  switch (lookahead(s)) {
    case '#': target = LINK_TARGET_GENERIC; break;
    case '$': target = LINK_TARGET_DEFINITION; break;
    case '^': target = LINK_TARGET_FOOTNOTE; break;
    case '?': target = LINK_TARGET_WIKI; break;
    case '/':
      if (s->last_token == LINK_FILE_END) return false;
      target = LINK_TARGET_EXTERNAL_FILE;
      break;
    case '@':
      if (s->last_token == LINK_FILE_END) return false;
      target = LINK_TARGET_TIMESTAMP;
      break;
    case '*': {
      unsigned n = 0;
      while (lookahead(s) == '*') {
        consume(s);
        n++;
      }
      // Levels beyond six are capped: three stars give index 2, LINK_TARGET_HEADING3, and eight
      // give index 5, LINK_TARGET_HEADING6.
      claim(s, LINK_TARGET_HEADING1 + (int)(n - 1 > 5 ? 5 : n - 1));
      goto after_kind;
    }
    default:
      // Consumes nothing: the number or address itself is read as text by the following scans.
      return claim(s, is_digit(lookahead(s)) ? LINK_TARGET_LINE_NUMBER : LINK_TARGET_URL);
  }
  consume(s);
  claim(s, target);
after_kind:
  // The kind character counts only with white space behind it, so "{*b" is declined here and "*b"
  // becomes a word.
  if (!is_space(lookahead(s))) return false;
  while (is_space(lookahead(s))) consume(s);
  return true;
}

// Line-start structure

static bool check_detached(Scanner *s, const int *results, unsigned count, int32_t expected) {
  // Reads a run of `expected`; a blank after it makes it a marker whose level is the run's length.
  // "** x" reaches the blank with i = 1 and claims results[1], while "*x" leaves a count of 1 and
  // may become an attached opener. A longer run without a blank is declined, with its length left
  // in modifier_count for the caller's delimiter tests.
  s->modifier_count = 0;
  unsigned i = 0;
  while (lookahead(s) == expected) {
    consume(s);
    if (is_blank(lookahead(s))) {
      // Runs longer than the table use its last entry, so eight stars followed by a blank give
      // HEADING6.
      int result = results[i < count ? i : count - 1];
      while (is_blank(lookahead(s))) consume(s);
      // A new marker ends the inline context, so modifiers left open before it are forgotten.
      s->active_modifiers = 0;
      return claim(s, result);
    }
    s->modifier_count++;
    if (!is_detached_char(lookahead(s))) {
      if (s->modifier_count == 1) break;
      return false;
    }
    i++;
  }
  if (s->modifier_count != 1) return false;
  // One character without a blank behind it: attached_open() decides whether it can open inline
  // markup. "~", ">" and ":" cannot, so they are declined.
  int open = attached_open(s->current_char);
  if (open != NONE) {
    unsigned bit = 1u << modifier_bit(open);
    if (!(s->active_modifiers & bit)) {
      s->active_modifiers |= bit;
      return claim(s, open);
    }
  }
  return false;
}

static bool check_detached_mod_extension(Scanner *s) {
  uint8_t last = s->last_token;
  if (last == DETACHED_MODIFIER_EXTENSION_BEGIN || last == MODIFIER_EXTENSION_DELIMITER) {
    int state;
    switch (lookahead(s)) {
      case '\t':
      case '\v':
      case ' ': state = TODO_ITEM_UNDONE; break;
      case '-': state = TODO_ITEM_PENDING; break;
      case 'x': state = TODO_ITEM_DONE; break;
      case '=': state = TODO_ITEM_ON_HOLD; break;
      case '_': state = TODO_ITEM_CANCELLED; break;
      case '!': state = TODO_ITEM_URGENT; break;
      case '?': state = TODO_ITEM_UNCERTAIN; break;
      case '+': state = TODO_ITEM_RECURRING; break;
      case '#': state = PRIORITY; break;
      case '@': state = TIMESTAMP; break;
      default:
        consume(s);
        return false;
    }
    claim(s, state);
    consume(s);
    while (is_space(lookahead(s))) consume(s);
    return true;
  }
  // These three may carry data, which runs to the next ")" or "|". With no data the separator is
  // taken directly.
  if (last == PRIORITY || last == TIMESTAMP || last == TODO_ITEM_RECURRING) {
    if (lookahead(s) == ')') {
      consume(s);
      return claim(s, DETACHED_MODIFIER_EXTENSION_END);
    }
    if (lookahead(s) == '|') {
      consume(s);
      return claim(s, MODIFIER_EXTENSION_DELIMITER);
    }
    while (lookahead(s) != ')' && lookahead(s) != '|' && lookahead(s) != 0) consume(s);
    return claim(s, last == PRIORITY ? PRIORITY_DATA : TIMESTAMP_DATA);
  }
  if ((last >= TODO_ITEM_UNDONE && last <= TODO_ITEM_UNCERTAIN) || last == TIMESTAMP_DATA || last == PRIORITY_DATA) {
    if (lookahead(s) == '|') {
      // A bar directly after an attached modifier character is not a separator: "(x|" continues
      // the list, "(-|" is declined here.
      if (attached_open(s->current_char) != NONE) return false;
      consume(s);
      return claim(s, MODIFIER_EXTENSION_DELIMITER);
    }
    if (lookahead(s) == ')') {
      consume(s);
      return claim(s, DETACHED_MODIFIER_EXTENSION_END);
    }
    return false;
  }
  if (last >= HEADING1 && last <= MULTI_TABLE_CELL_SUFFIX) {
    if (lookahead(s) == '(') {
      consume(s);
      return claim(s, DETACHED_MODIFIER_EXTENSION_BEGIN);
    }
    if (lookahead(s) == ')') {
      consume(s);
      return claim(s, DETACHED_MODIFIER_EXTENSION_END);
    }
  }
  return false;
}

// A tag end after "|" or "=": "end" and then white space or the end of the
// input. `blanks_only` tells how the white space after it is read.
static bool tag_end_follows(Scanner *s, bool blanks_only) {
  if (!token(s, "end")) return false;
  if (!(is_space(lookahead(s)) || lookahead(s) == 0)) return false;
  if (blanks_only) {
    while (is_blank(lookahead(s))) consume(s);
  } else {
    while (is_space(lookahead(s)) && lookahead(s) != '\n' && lookahead(s) != '\r') consume(s);
  }
  return true;
}

static const int heading_levels[] = {HEADING1, HEADING2, HEADING3, HEADING4, HEADING5, HEADING6};
static const int quote_levels[] = {QUOTE1, QUOTE2, QUOTE3, QUOTE4, QUOTE5, QUOTE6};
static const int unordered_levels[] = {UNORDERED_LIST1, UNORDERED_LIST2, UNORDERED_LIST3,
                                       UNORDERED_LIST4, UNORDERED_LIST5, UNORDERED_LIST6};
static const int ordered_levels[] = {ORDERED_LIST1, ORDERED_LIST2, ORDERED_LIST3,
                                     ORDERED_LIST4, ORDERED_LIST5, ORDERED_LIST6};
// Two characters are the highest level with a token of its own; from three on the marker is
// claimed as NONE.
static const int definition_levels[] = {SINGLE_DEFINITION, MULTI_DEFINITION, NONE};
static const int footnote_levels[] = {SINGLE_FOOTNOTE, MULTI_FOOTNOTE, NONE};
static const int table_cell_levels[] = {SINGLE_TABLE_CELL, MULTI_TABLE_CELL, NONE};
// No levels exist for "_": this table serves the call that counts the run for HORIZONTAL_LINE.
static const int line_levels[] = {NONE, NONE};

// The tests at the start of a line. Returns 1 when a token was claimed, 0
// when the scan declines, and -1 when the general tests follow.
static int scan_line_start(Scanner *s) {
  while (is_blank(lookahead(s))) skip(s);

  if (lookahead(s) == '@') {
    consume(s);
    // Fixes the token's end after "@". The test for "end" reads on, but that word stays in the
    // input for later scans.
    s->lexer->mark_end(s->lexer);
    if (tag_end_follows(s, true)) {
      // The tag ends only if nothing but blanks follows "end" on the line; "@end x" makes the "@"
      // a word.
      if ((is_space(lookahead(s)) || lookahead(s) == 0) && s->tag_context == VERBATIM_TAG_BODY) {
        s->tag_context = TAG_NONE;
        return claim(s, RANGED_VERBATIM_TAG_END);
      }
      return claim(s, WORD);
    }
    if (s->last_token == RANGED_VERBATIM_TAG || s->tag_context == VERBATIM_TAG_BODY) return claim(s, WORD);
    s->tag_context = VERBATIM_TAG_NAME;
    return claim(s, RANGED_VERBATIM_TAG);
  }

  // Only "@end" has a meaning in a verbatim body, so this must come before the other markers are
  // tried.
  if (s->tag_context == VERBATIM_TAG_BODY) return parse_text(s);

  switch (lookahead(s)) {
    case '.':
      consume(s);
      if (lookahead(s) != '.') return claim(s, INFIRM_TAG);
      break;
    case '+':
      consume(s);
      if (lookahead(s) != '+') return claim(s, WEAK_CARRYOVER);
      break;
    case '#':
      consume(s);
      // A lone "#" is a word like "#" before other white space.
      if (is_line_end(lookahead(s))) return claim(s, WORD);
      if (!is_space(lookahead(s))) return claim(s, STRONG_CARRYOVER);
      return claim(s, WORD);
    case '|':
      consume(s);
      s->lexer->mark_end(s->lexer);
      if (tag_end_follows(s, true)) {
        // "|end" without an open tag is a word, which also keeps tag_level from dropping below
        // zero. "=end" follows the same rule on the same counter.
        if ((is_space(lookahead(s)) || lookahead(s) == 0) && s->tag_level != 0) {
          s->tag_level--;
          return claim(s, RANGED_TAG_END);
        }
        return claim(s, WORD);
      }
      if (s->last_token == RANGED_TAG) return claim(s, WORD);
      s->tag_context = TAG_NAME;
      s->tag_level++;
      return claim(s, RANGED_TAG);
    case '=':
      consume(s);
      s->lexer->mark_end(s->lexer);
      if (tag_end_follows(s, false)) {
        if ((is_space(lookahead(s)) || lookahead(s) == 0) && s->tag_level != 0) {
          s->tag_level--;
          return claim(s, MACRO_TAG_END);
        }
        return claim(s, WORD);
      }
      if (lookahead(s) != '=') {
        if (s->last_token == MACRO_TAG) return claim(s, WORD);
        s->tag_context = TAG_NAME;
        s->tag_level++;
        return claim(s, MACRO_TAG);
      }
      consume(s);
      if (lookahead(s) == '=') {
        while (lookahead(s) == '=') consume(s);
        // Moves the mark set after the first "=" so that the token covers the whole run; the line
        // end consumed below stays outside it.
        s->lexer->mark_end(s->lexer);
        if (is_line_end(lookahead(s))) {
          consume(s);
          return claim(s, STRONG_PARAGRAPH_DELIMITER);
        }
        consume(s);
        return claim(s, WORD);
      }
      s->lexer->mark_end(s->lexer);
      return claim(s, WORD);
    default:
      break;
  }

  if (check_detached(s, heading_levels, 6, '*')) return 1;
  if (check_detached(s, quote_levels, 6, '>')) return 1;
  if (check_detached(s, unordered_levels, 6, '-')) return 1;
  // Must directly follow the "-" check, whose count it uses: "---" alone on a line leaves 3 and
  // gives the delimiter, "--" does not.
  if (is_line_end(lookahead(s)) && s->modifier_count > 2) {
    consume(s);
    return claim(s, WEAK_PARAGRAPH_DELIMITER);
  }
  if (check_detached(s, ordered_levels, 6, '~')) return 1;
  if (is_line_end(lookahead(s)) && s->modifier_count == 1) {
    // At the end of input there is no next line for the "~" to join, so it is declined.
    if (s->lexer->eof(s->lexer)) {
      s->active_modifiers = 0;
      return 0;
    }
    return claim(s, TRAILING_MODIFIER);
  }
  if (check_detached(s, definition_levels, 3, '$')) return 1;
  if (is_line_end(lookahead(s)) && s->modifier_count == 2) {
    consume(s);
    // A lone "$$" line closes a multi-line definition. It is claimed with its line end, without
    // becoming last_token; "^^" and "::" below work alike.
    return claim_unrecorded(s, MULTI_DEFINITION_SUFFIX);
  }
  if (check_detached(s, footnote_levels, 3, '^')) return 1;
  if (is_line_end(lookahead(s)) && s->modifier_count == 2) {
    consume(s);
    return claim_unrecorded(s, MULTI_FOOTNOTE_SUFFIX);
  }
  if (check_detached(s, table_cell_levels, 3, ':')) return 1;
  if (is_line_end(lookahead(s)) && s->modifier_count == 2) {
    consume(s);
    return claim_unrecorded(s, MULTI_TABLE_CELL_SUFFIX);
  }
  if (check_detached(s, line_levels, 2, '_')) return 1;
  if (is_line_end(lookahead(s)) && s->modifier_count >= 3) return claim(s, HORIZONTAL_LINE);
  return -1;
}

// Closers lie at even offsets from BOLD_CLOSE, openers at odd ones.
static bool is_closing_token(uint8_t t) {
  return t >= BOLD_CLOSE && t <= INLINE_MACRO_CLOSE && (t - BOLD_CLOSE) % 2 == 0;
}

static bool scan(Scanner *s) {
  TSLexer *lexer = s->lexer;
  lexer->result_symbol = NONE;

  if (lexer->eof(lexer) || lookahead(s) == 0) {
    s->active_modifiers = 0;
    return false;
  }

  // The line end after a trailing "~" is consumed into the next text token, so the line continues
  // without a line break token.
  if (s->last_token == TRAILING_MODIFIER) {
    consume(s);
    return parse_text(s);
  }

  if (lookahead(s) == '\n' || lookahead(s) == '\r') {
    consume(s);
    claim(s, LINE_BREAK);
    if (!lexer->eof(lexer) && lookahead(s) != 0) {
      // The first line end after a tag's name turns the context from name to body, 2 to 3 or 4 to
      // 5. It returns early so that an empty line after it is not merged into a paragraph break.
      if (s->tag_context % 2 == 0) {
        s->tag_context++;
        return true;
      }
      if (lookahead(s) != '\n' && lookahead(s) != '\r') return true;
      consume(s);
      claim(s, PARAGRAPH_BREAK);
    }
    // Attached modifiers may span a single line break, but not a paragraph break or the end of
    // input.
    s->active_modifiers = 0;
    return true;
  }

  // The column costs a pass over the line so far: it is asked for only where
  // a line-start test could claim something or step over white space.
  int32_t c = lookahead(s);
  bool may_start = is_blank(c) || s->tag_context == VERBATIM_TAG_BODY || c == '@' || c == '.' || c == '+' ||
                   c == '#' || c == '|' || c == '=' || c == '*' || c == '>' || c == '-' || c == '~' ||
                   c == '$' || c == '^' || c == ':' || c == '_';
  // Every token but the escaped character after an escape prefix is this
  // scanner's, and there are no extras: the last character it read for the
  // previous token is the one before this position, unless that token ended
  // at a mark, which each does just after a character on the same line. So
  // only a line feed there, or no character yet, or a byte order mark (which
  // the column does not count) can leave this position at a line start.
  int32_t before = s->current_char;
  may_start = may_start && (before == '\n' || before == 0 || before == 0xFEFF ||
                            s->last_token == ESCAPE_SEQUENCE_PREFIX);
  // The column is tested before indentation is skipped, so an indented marker still counts as
  // being at the line start.
  if (may_start && lexer->get_column(lexer) == 0) {
    int result = scan_line_start(s);
    if (result >= 0) return result == 1;
  }

  if (lookahead(s) == '\\') {
    consume(s);
    return claim(s, ESCAPE_SEQUENCE_PREFIX);
  }

  if (lookahead(s) == '~') {
    consume(s);
    // The token is the "~" alone, whatever is claimed; what is read after it only decides the
    // kind.
    lexer->mark_end(lexer);
    if (!is_line_end(lookahead(s))) return parse_text(s);
    consume(s);
    if (lexer->eof(lexer)) {
      s->active_modifiers = 0;
      return false;
    }
    return claim(s, TRAILING_MODIFIER);
  }

  if (check_detached_mod_extension(s)) return true;

  // Right after a marker or its extension, ":" ending the line gives SLIDE and "::" gives
  // INDENT_SEGMENT; with anything else behind them they are a word.
  if (((s->last_token >= HEADING1 && s->last_token <= MULTI_TABLE_CELL_SUFFIX) ||
       s->last_token == DETACHED_MODIFIER_EXTENSION_END) &&
      lookahead(s) == ':') {
    consume(s);
    int result = SLIDE;
    if (lookahead(s) == ':') {
      consume(s);
      result = INDENT_SEGMENT;
    }
    if (is_line_end(lookahead(s))) {
      consume(s);
      return claim(s, result);
    }
    return claim(s, WORD);
  }

  // Opening brackets look at the character after them, closing ones at the one before
  // (previous_char, once the bracket is consumed). A case that breaks leaves its bracket consumed,
  // and it becomes part of a later test's token.
  switch (lookahead(s)) {
    case '(':
      consume(s);
      if (!is_space(lookahead(s)) &&
          (is_closing_token(s->last_token) || s->last_token == LINK_DESCRIPTION_END ||
           s->last_token == LINK_LOCATION_END || s->last_token == INLINE_LINK_TARGET_CLOSE)) {
        return claim(s, ATTRIBUTE_BEGIN);
      }
      return claim(s, WORD);
    case ')':
      consume(s);
      if (!is_space(s->previous_char)) return claim(s, ATTRIBUTE_END);
      break;
    case '<':
      consume(s);
      if (!is_space(lookahead(s))) {
        s->in_link_location = true;
        return claim(s, INLINE_LINK_TARGET_OPEN);
      }
      break;
    case '>':
      consume(s);
      if (!is_space(s->previous_char) && s->last_token != LINK_LOCATION_BEGIN && s->last_token != LINK_FILE_END) {
        s->in_link_location = false;
        return claim(s, INLINE_LINK_TARGET_CLOSE);
      }
      break;
    case '[':
      consume(s);
      if (!is_space(lookahead(s))) return claim(s, LINK_DESCRIPTION_BEGIN);
      break;
    case ']':
      consume(s);
      if (!is_space(s->previous_char)) return claim(s, LINK_DESCRIPTION_END);
      break;
    case '{':
      consume(s);
      if (!is_space(lookahead(s))) {
        s->in_link_location = true;
        return claim(s, LINK_LOCATION_BEGIN);
      }
      break;
    case '}':
      consume(s);
      if (is_line_end(s->previous_char)) return claim(s, NONE);
      if (!is_space(s->previous_char)) {
        s->in_link_location = false;
        return claim(s, LINK_LOCATION_END);
      }
      break;
    default:
      break;
  }

  // Comes before the attached modifiers because "*", "$", "^" and "/" are also target kinds: after
  // "{", "* Title" must give a heading target.
  if (s->in_link_location && check_link_location(s)) return true;
  if (check_attached(s)) return true;
  return parse_text(s);
}

// Entry points

void *tree_sitter_norg_external_scanner_create(void) {
  Scanner *s = calloc(1, sizeof(Scanner));
  // The zero from calloc would be even and so count as a tag's name, where dots split words.
  if (s) s->tag_context = TAG_NONE;
  return s;
}

void tree_sitter_norg_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_norg_external_scanner_serialize(void *payload, char *buffer) {
  Scanner *s = payload;
  buffer[0] = (char)s->last_token;
  buffer[1] = (char)(uint8_t)s->tag_level;
  buffer[2] = (char)s->tag_context;
  buffer[3] = (char)(s->in_link_location ? 1 : 0);
  // Saved because the next scan judges openers and line starts by it. The lowest byte goes first:
  // 0xFEFF is written as FF FE 00 00.
  uint32_t c = (uint32_t)s->current_char;
  for (int i = 0; i < 4; i++) buffer[4 + i] = (char)(uint8_t)(c >> (8 * i));
  for (int k = 0; k < 11; k++) buffer[8 + k] = (char)((s->active_modifiers >> k) & 1);
  return SERIALIZED_SIZE;
}

void tree_sitter_norg_external_scanner_deserialize(void *payload, const char *buffer, unsigned length) {
  // Everything saved is reset first, so an empty state gives the same values as a new scanner.
  Scanner *s = payload;
  s->tag_level = 0;
  s->tag_context = TAG_NONE;
  s->in_link_location = false;
  s->last_token = 0;
  s->current_char = 0;
  s->active_modifiers = 0;
  if (length == 0) return;
  // Only the bytes handed over are read; a shorter state leaves the rest at
  // their initial values.
  uint8_t bytes[SERIALIZED_SIZE] = {0, 0, TAG_NONE};
  memcpy(bytes, buffer, length < SERIALIZED_SIZE ? length : SERIALIZED_SIZE);
  s->last_token = bytes[0];
  s->tag_level = bytes[1];
  s->tag_context = bytes[2];
  s->in_link_location = bytes[3] != 0;
  uint32_t c = 0;
  for (int i = 0; i < 4; i++) c |= (uint32_t)bytes[4 + i] << (8 * i);
  s->current_char = (int32_t)c;
  for (int k = 0; k < 11; k++) {
    if (bytes[8 + k]) s->active_modifiers |= (uint16_t)(1u << k);
  }
}

// The token depends on the text and the saved state alone; which tokens the parser could accept
// plays no part.
bool tree_sitter_norg_external_scanner_scan(void *payload, TSLexer *lexer, const bool *valid_symbols) {
  (void)valid_symbols;
  Scanner *s = payload;
  if (!s) return false;
  // Set on each call, since the helpers reach the lexer through the state.
  s->lexer = lexer;
  return scan(s);
}
