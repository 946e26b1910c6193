// External scanner of Vim script: command words under Vim's abbreviation
// rule, option prefixes, command ends and line continuations, scope
// prefixes, here-document markers and their end, the paired separators of
// patterns, shell filters, and the strings and comments that both begin with
// a double quote.
//
// Saved state: byte 0 the ignore-comments flag, byte 1 the separator, byte 2
// the length of the pending here-document marker, then the marker itself.

#include "tree_sitter/parser.h"

#include <assert.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

// A marker may fill at most 31 of these 32 bytes, because both the reader and deserialize refuse a
// length of 32. The saved state thus stays within 34 bytes.
#define HEREDOC_MARKER_LEN 32
// Offset of the marker in the saved state, after the three header bytes. Changing it means
// changing the byte indexes in serialize and deserialize too.
#define SC_MARK 3u
// A word that reaches 30 letters is refused, so 29 is the longest that can be matched or reported
// as unknown.
#define MAX_WORD_LEN 30

// These values index valid_symbols and go back as result_symbol, so their order must stay that of
// the grammar's external tokens.
enum TokenType {
  NO,
  INV,
  NEWLINE_OR_PIPE,
  LINE_CONTINUATION,
  SCRIPT_MARKER_DEFINITION,
  HEREDOC_MARKER_DEFINITION,
  ENDMARKER,
  SEPARATOR_FIRST,
  SEPARATOR,
  SCOPE_DICT,
  SCOPE,
  STRING,
  COMMENT,
  LINE_CONTINUATION_COMMENT,
  BANG_FILTER,
  // Doubles as the token of row 0, "fu"; row n of COMMAND_WORDS has the token COMMAND_WORDS_START
  // + n.
  COMMAND_WORDS_START,
  // The 96 is the number of rows in COMMAND_WORDS. A row added without raising it would share its
  // token number with the unknown name.
  UNKNOWN_COMMAND_NAME = COMMAND_WORDS_START + 96,
};

// What must survive from one token to the next. A separator of 0 means none has been seen, and a
// marker_len of 0 means no here-document marker is pending; ignore_comments keeps a double quote
// from opening a plain comment in scan.
typedef struct {
  char separator;
  bool ignore_comments;
  uint8_t marker_len;
  char heredoc_marker[HEREDOC_MARKER_LEN];
} VimScanner;

// A command may be cut anywhere after its mandatory part: "fu" with "nction" accepts "fu", "func"
// and "function", but neither "f" nor "funk". The flag is copied into the scanner state when the
// word matches.
typedef struct {
  const char *mandatory;
  const char *optional;
  bool ignore_comments;
} CommandWord;

// One row per command-word token, in the order of the external tokens.
static const CommandWord COMMAND_WORDS[] = {
    {"fu", "nction", false},     {"endf", "unction", false},  {"for", "", false},
    {"endfo", "r", false},       {"wh", "ile", false},        {"endw", "hile", false},
    {"if", "", false},           {"elsei", "f", false},       {"el", "se", false},
    {"en", "dif", false},        {"try", "", false},          {"cat", "ch", false},
    {"cn", "ext", false},        {"cp", "revious", false},    {"cN", "ext", false},
    {"fina", "lly", false},      {"endt", "ry", false},       {"cons", "t", false},
    {"norm", "al", false},       {"retu", "rn", false},       {"perl", "", false},
    {"lua", "", false},          {"rub", "y", false},         {"py", "thon", false},
    {"th", "row", false},        {"exe", "cute", false},      {"au", "tocmd", false},
    {"sil", "ent", false},       {"ec", "ho", true},          {"echon", "", true},
    {"echoh", "l", false},       {"echom", "sg", true},       {"echoe", "rr", true},
    {"map", "", true},           {"nm", "ap", true},          {"vm", "ap", true},
    {"xm", "ap", true},          {"smap", "", true},          {"om", "ap", true},
    {"im", "ap", true},          {"lm", "ap", true},          {"cm", "ap", true},
    {"tma", "p", true},          {"no", "remap", true},       {"nn", "oremap", true},
    {"vn", "oremap", true},      {"xn", "oremap", true},      {"snor", "emap", true},
    {"ono", "remap", true},      {"ino", "remap", true},      {"ln", "oremap", true},
    {"cno", "remap", true},      {"tno", "remap", true},      {"aug", "roup", true},
    {"hi", "ghlight", false},    {"def", "ault", false},      {"sy", "ntax", false},
    {"se", "t", false},          {"setl", "ocal", false},     {"setf", "iletype", false},
    {"bro", "wse", false},       {"opt", "ions", false},      {"star", "tinsert", false},
    {"stopi", "nsert", false},   {"scripte", "ncoding", false}, {"so", "urce", false},
    {"g", "lobal", false},       {"colo", "rscheme", false},  {"com", "mand", false},
    {"comc", "lear", false},     {"delc", "ommand", false},   {"ru", "ntime", false},
    {"winc", "md", false},       {"sig", "n", false},         {"filet", "ype", false},
    {"let", "", false},          {"unl", "et", false},        {"cal", "l", false},
    {"brea", "k", false},        {"con", "tinue", false},     {"tab", "", false},
    {"vert", "ical", false},     {"lefta", "bove", false},    {"abo", "veleft", false},
    {"rightb", "elow", false},   {"bel", "owright", false},   {"to", "pleft", false},
    {"bo", "tright", false},     {"e", "dit", false},         {"ene", "w", false},
    {"fin", "d", false},         {"ex", "", false},           {"vi", "sual", false},
    {"vie", "w", false},         {"ev", "al", false},         {"s", "ubstitute", false},
};

#define COMMAND_WORD_COUNT (sizeof(COMMAND_WORDS) / sizeof(COMMAND_WORDS[0]))

// Each first character that can open a scope: one letter before a colon, or the "<" of "<SID>".
static const char SCOPE_CHARACTERS[] = "lbstvwg<";

// All-zero bytes are the starting state: comments allowed, no separator and no marker.
void *tree_sitter_vim_external_scanner_create(void) {
  VimScanner *s = malloc(sizeof(VimScanner));
  if (s != NULL) memset(s, 0, sizeof(VimScanner));
  return s;
}

void tree_sitter_vim_external_scanner_destroy(void *payload) { free(payload); }

// Writes no terminator; the returned length, 3 plus the marker's, is what deserialize later checks
// against the stored marker length.
unsigned tree_sitter_vim_external_scanner_serialize(void *payload, char *buffer) {
  VimScanner *s = (VimScanner *)payload;
  buffer[0] = (char)(s->ignore_comments ? 1 : 0);
  buffer[1] = s->separator;
  buffer[2] = (char)s->marker_len;
  strncpy(buffer + SC_MARK, s->heredoc_marker, s->marker_len);
  return SC_MARK + s->marker_len;
}

void tree_sitter_vim_external_scanner_deserialize(void *payload, const char *buffer,
                                                  unsigned length) {
  VimScanner *s = (VimScanner *)payload;
  // Length 0 starts a parse, and the runtime may keep one payload across
  // parses: start from the state create gives, so that nothing an earlier
  // parse left behind carries over.
  if (length == 0) {
    memset(s, 0, sizeof(VimScanner));
    return;
  }
  s->ignore_comments = buffer[0] != 0;
  // A state shorter than its header is never one that serialize wrote: read
  // no byte beyond it and let the length check refuse it.
  s->separator = length > 1 ? buffer[1] : 0;
  // For a state of one or two bytes, 255 stands in as the length: 255 + 3 is 258, which can't
  // equal 1 or 2, so the check below fails.
  s->marker_len = length > 2 ? (uint8_t)buffer[2] : UINT8_MAX;
  assert(s->marker_len + SC_MARK == length);
  assert(s->marker_len < HEREDOC_MARKER_LEN);
  if (s->marker_len + SC_MARK != length || s->marker_len >= HEREDOC_MARKER_LEN) {
    // Without assertions a foreign state must still not overrun the marker.
    s->marker_len = 0;
    // The marker alone is dropped here; the flag and the separator keep the values just read.
    memset(s->heredoc_marker, 0, HEREDOC_MARKER_LEN);
    return;
  }
  // No terminator is added. Readers of the marker go by marker_len, so bytes beyond it don't
  // matter.
  if (s->marker_len > 0) strncpy(s->heredoc_marker, buffer + SC_MARK, s->marker_len);
}

// Consumed characters belong to the token, while skipped ones move its start forward. Skipping is
// therefore right only before the token's text begins.
static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_blank(int32_t c) { return c == ' ' || c == '\t'; }
static inline bool is_line_break(int32_t c) { return c == '\n' || c == '\r'; }

static bool is_ascii_punctuation(int32_t c) {
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 126);
}

// Consumes a line break: LF, CR, or CR followed by LF.
static void consume_line_break(TSLexer *lexer, bool as_skip) {
  // Advancing replaces the lookahead, so the carriage return has to be remembered first.
  bool cr = lexer->lookahead == '\r';
  lexer->advance(lexer, as_skip);
  if (cr && lexer->lookahead == '\n') lexer->advance(lexer, as_skip);
}

// Matches a prefix and doesn't check what follows: "no" is found at the start of "nowrap". A
// caller that needs a boundary must test it afterwards, as scan_endmarker does. After a mismatch
// the characters already read are given back by the runtime, since the scan returns false.
static bool scan_literal_text(TSLexer *lexer, const char *text, size_t length,
                              enum TokenType token) {
  for (size_t i = 0; i < length; i++) {
    if (lexer->lookahead != (int32_t)text[i]) return false;
    consume(lexer);
  }
  lexer->result_symbol = token;
  return true;
}

// Tells a string from a comment by how the text ends, since both begin with a double quote. A
// closing quote gives STRING and an unclosed line gives COMMENT. A single quote can give nothing
// but a string.
static bool scan_quoted(TSLexer *lexer) {
  int32_t quote = lexer->lookahead;
  if (quote != '"' && quote != '\'') return false;
  consume(lexer);

  if (quote == '"') {
    for (;;) {
      int32_t c = lexer->lookahead;
      if (c == '\\') {
        // The character after a backslash is taken unseen, so the escaped quote in "a\"b" doesn't
        // close the string.
        consume(lexer);
        if (lexer->eof(lexer)) return false;
        consume(lexer);
      } else if (c == '"') {
        consume(lexer);
        // An earlier line of the same string may have left the end mark after its line break; the
        // mark must move here or the token would stop short.
        lexer->mark_end(lexer);
        lexer->result_symbol = STRING;
        return true;
      } else if (is_line_break(c)) {
        // Unclosed at the line end: a comment, which takes the line break
        // as its separator, unless the next line continues the text. The
        // blanks before a continuation are consumed, not skipped: skipping
        // would move the token's start past the text read so far.
        consume_line_break(lexer, false);
        // Marked before looking at the next line, so that a comment ends at its line break and the
        // blanks read ahead stay outside it.
        lexer->mark_end(lexer);
        while (is_blank(lexer->lookahead)) consume(lexer);
        if (lexer->lookahead != '\\') {
          lexer->result_symbol = COMMENT;
          return true;
        }
      } else if (lexer->eof(lexer)) {
        return false;
      } else {
        consume(lexer);
      }
    }
  }

  // Single-quoted text has no backslash escapes. Two quotes in a row stand for one, so 'it''s' is
  // a single string.
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\'') {
      consume(lexer);
      // The first quote can't be judged until the next character is seen: a second quote continues
      // the text, and anything else means the string has closed.
      if (lexer->lookahead == '\'') {
        consume(lexer);
        continue;
      }
      lexer->mark_end(lexer);
      lexer->result_symbol = STRING;
      return true;
    } else if (is_line_break(c)) {
      // Only a continuation line carries the text on; its line break and
      // blanks belong to the string.
      consume_line_break(lexer, false);
      while (is_blank(lexer->lookahead)) consume(lexer);
      // Unlike the double-quoted case there is no comment to fall back on, so an unclosed line
      // gives no token.
      if (lexer->lookahead != '\\') return false;
    } else if (lexer->eof(lexer)) {
      return false;
    } else {
      consume(lexer);
    }
  }
}

// Reads into a local buffer and changes the state only once the whole marker is accepted. It stops
// at a space, tab, line break or the end of input, none of which joins the marker.
static bool read_heredoc_marker(VimScanner *s, TSLexer *lexer) {
  // Vim markers can't start with a lowercase letter, so a modifier such as "trim" is not mistaken
  // for one.
  if (quillmere_iswlower(lexer->lookahead) || lexer->lookahead == ' ') return false;

  char marker[HEREDOC_MARKER_LEN];
  unsigned count = 0;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (lexer->eof(lexer) || c == '\t' || is_line_break(c)) break;
    // The buffer is full and more text follows; the count of 32 then fails the length test below.
    if (count == HEREDOC_MARKER_LEN) break;
    // One byte per character: the low 8 bits of the code point.
    marker[count++] = (char)(c & 0xff);
    consume(lexer);
    // Testing for the space after the character is enough, as the first one was checked on entry.
    if (lexer->lookahead == ' ') break;
  }
  if (count == 0 || count >= HEREDOC_MARKER_LEN) return false;

  memset(s->heredoc_marker, 0, HEREDOC_MARKER_LEN);
  memcpy(s->heredoc_marker, marker, count);
  s->marker_len = (uint8_t)count;
  return true;
}

// Without a pending marker the body ends at a line holding a single ".", Vim's default.
static bool scan_endmarker(VimScanner *s, TSLexer *lexer) {
  bool matched = s->marker_len == 0
                     ? scan_literal_text(lexer, ".", 1, ENDMARKER)
                     : scan_literal_text(lexer, s->heredoc_marker, s->marker_len, ENDMARKER);
  if (!matched) return false;
  // The marker must reach the end of the line: with the marker END, a line "ENDING" is still body
  // text. The line break itself is left unread.
  if (!lexer->eof(lexer) && !is_line_break(lexer->lookahead)) return false;
  // Forgetting the marker also lets scan_line_break recognise continuation comments again.
  s->marker_len = 0;
  memset(s->heredoc_marker, 0, HEREDOC_MARKER_LEN);
  return true;
}

// Decides what a line break means by peeking at the next line's first non-blank characters: a
// continuation, a continuation comment or the end of the command.
static bool scan_line_break(VimScanner *s, TSLexer *lexer, const bool *valid_symbols) {
  consume_line_break(lexer, false);
  // This mark is the end of the token if the line turns out to be neither kind of continuation;
  // everything read after it is then only lookahead.
  lexer->mark_end(lexer);
  while (is_blank(lexer->lookahead)) skip(lexer);

  if (lexer->lookahead == '\\') {
    consume(lexer);
    int32_t c = lexer->lookahead;
    // In Vim "\/", "\?" and "\&" can begin a command as a range, so such a line starts a new
    // command.
    if (c != '&' && c != '/' && c != '?') {
      lexer->mark_end(lexer);
      lexer->result_symbol = LINE_CONTINUATION;
      return true;
    }
  } else if (s->marker_len == 0 && lexer->lookahead == '"') {
    // While a marker is pending this branch is closed, because a body line that begins with a
    // quote is text.
    consume(lexer);
    if (lexer->lookahead == '\\') {
      consume(lexer);
      // The space is required: a line beginning with "\n" inside quotes is not a continuation
      // comment.
      if (lexer->lookahead == ' ') {
        consume(lexer);
        while (!lexer->eof(lexer) && !is_line_break(lexer->lookahead)) consume(lexer);
        lexer->mark_end(lexer);
        lexer->result_symbol = LINE_CONTINUATION_COMMENT;
        return true;
      }
    }
  }

  if (valid_symbols[NEWLINE_OR_PIPE]) {
    // A new line begins a new command, so whatever kept quotes from opening comments ends here.
    s->ignore_comments = false;
    lexer->result_symbol = NEWLINE_OR_PIPE;
    return true;
  }
  return false;
}

// Accepts "<SID>" or a letter with its colon. The letter is not checked here, because scan has
// already looked it up in SCOPE_CHARACTERS.
static bool scan_scope(TSLexer *lexer) {
  if (lexer->lookahead == '<') {
    consume(lexer);
    static const char rest[] = "SID>";
    for (size_t i = 0; i < 4; i++) {
      if (lexer->eof(lexer)) {
        lexer->result_symbol = SCOPE;
        return true;
      }
      if (lexer->lookahead != (int32_t)rest[i]) return false;
      consume(lexer);
    }
    lexer->result_symbol = SCOPE;
    return true;
  }

  consume(lexer);
  // Rejects ordinary words that begin with a scope letter, such as "let".
  if (lexer->lookahead != ':') return false;
  consume(lexer);
  int32_t c = lexer->lookahead;
  // "g:name" and "g:{expr}" give SCOPE, since a name follows; "g:" before a space or "[" gives
  // SCOPE_DICT, the dictionary itself. The deciding character is not consumed.
  lexer->result_symbol = (quillmere_iswalnum(c) || c == '{' || c == '_') ? SCOPE : SCOPE_DICT;
  return true;
}

// Reads the whole run of letters before comparing, so a longer word can't match by its beginning.
// In "s/a/b/" the run is just "s", and the slash is left for the next scan.
static bool match_command_word(VimScanner *s, TSLexer *lexer, const bool *valid_symbols) {
  int32_t word[MAX_WORD_LEN];
  size_t length = 0;
  word[length++] = lexer->lookahead;
  consume(lexer);
  while (quillmere_iswalpha(lexer->lookahead)) {
    word[length++] = lexer->lookahead;
    consume(lexer);
    // Tested after each store, so no index beyond 29 is ever written.
    if (length == MAX_WORD_LEN) return false;
  }

  for (size_t row = 0; row < COMMAND_WORD_COUNT; row++) {
    // Words the parser can't use at this point are passed over; they may still be reported as an
    // unknown name below.
    if (!valid_symbols[COMMAND_WORDS_START + row]) continue;
    const CommandWord *cmd = &COMMAND_WORDS[row];
    size_t mandatory = strlen(cmd->mandatory);
    size_t optional = strlen(cmd->optional);
    // "fu" with "nction" lets lengths 2 to 8 through. This bound also keeps the index into the
    // optional part within its string.
    if (length > mandatory + optional || length < mandatory) continue;
    bool names = true;
    for (size_t i = 0; i < length && names; i++) {
      // For "func", letters 0 and 1 are compared with "fu", and letters 2 and 3 with the "nc" that
      // starts the optional part. Case counts: "cn" and "cN" are different rows.
      int32_t expected = i < mandatory ? (int32_t)(unsigned char)cmd->mandatory[i]
                                       : (int32_t)(unsigned char)cmd->optional[i - mandatory];
      names = word[i] == expected;
    }
    if (!names) continue;
    // Commands such as echo and the mappings take a double quote as part of their argument, so
    // their rows set the flag.
    s->ignore_comments = cmd->ignore_comments;
    lexer->result_symbol = (TSSymbol)(COMMAND_WORDS_START + row);
    return true;
  }

  if (valid_symbols[UNKNOWN_COMMAND_NAME]) {
    lexer->result_symbol = UNKNOWN_COMMAND_NAME;
    return true;
  }
  return false;
}

// The order of the tests matters, since one character can open several tokens. Most branches
// return their helper's answer directly, so a failed helper is not followed by a later test.
bool tree_sitter_vim_external_scanner_scan(void *payload, TSLexer *lexer,
                                           const bool *valid_symbols) {
  VimScanner *s = (VimScanner *)payload;
  // Every parse state admits the continuation as an extra; a table without
  // it (the empty row of the record) offers nothing the scanner may claim.
  if (!valid_symbols[LINE_CONTINUATION]) return false;

  while (is_blank(lexer->lookahead)) skip(lexer);
  // The lookahead is 0 at the end of input, where there is nothing to claim.
  if (lexer->lookahead == 0) return false;

  int32_t c = lexer->lookahead;
  // Comes before the tests for "!", "|" and the quote, because any of these characters is taken as
  // the separator where one may be chosen.
  if (valid_symbols[SEPARATOR_FIRST] && is_ascii_punctuation(c)) {
    s->separator = (char)c;
    consume(lexer);
    // Inside the pattern a double quote is plain text; the next matching separator clears the
    // flag.
    s->ignore_comments = true;
    lexer->result_symbol = SEPARATOR_FIRST;
    return true;
  }
  // The separator stays stored after a match: in "s#a#b#" the first "#" is recorded and both later
  // ones match it.
  if (valid_symbols[SEPARATOR] && s->separator != 0 && c == (int32_t)s->separator) {
    consume(lexer);
    s->ignore_comments = false;
    lexer->result_symbol = SEPARATOR;
    return true;
  }
  // A double quote in a shell command is the shell's own, so comments are off until the line ends.
  if (valid_symbols[BANG_FILTER] && c == '!') {
    consume(lexer);
    s->ignore_comments = true;
    lexer->result_symbol = BANG_FILTER;
    return true;
  }
  if (valid_symbols[NO] && c == 'n') return scan_literal_text(lexer, "no", 2, NO);
  if (valid_symbols[INV] && c == 'i') return scan_literal_text(lexer, "inv", 3, INV);
  if (is_line_break(c)) return scan_line_break(s, lexer, valid_symbols);
  if (valid_symbols[NEWLINE_OR_PIPE] && c == '|') {
    consume(lexer);
    // "||" is the or operator of an expression, not two command ends.
    if (lexer->lookahead == '|') return false;
    lexer->result_symbol = NEWLINE_OR_PIPE;
    return true;
  }
  if ((valid_symbols[SCOPE_DICT] || valid_symbols[SCOPE]) && c > 0 && c < 128 &&
      strchr(SCOPE_CHARACTERS, (int)c) != NULL) {
    return scan_scope(lexer);
  }
  if (valid_symbols[SCRIPT_MARKER_DEFINITION]) {
    // Setting the symbol first is harmless, as it counts only if the reader returns true.
    lexer->result_symbol = SCRIPT_MARKER_DEFINITION;
    return read_heredoc_marker(s, lexer);
  }
  if (valid_symbols[HEREDOC_MARKER_DEFINITION]) {
    lexer->result_symbol = HEREDOC_MARKER_DEFINITION;
    return read_heredoc_marker(s, lexer);
  }
  if (valid_symbols[ENDMARKER]) return scan_endmarker(s, lexer);
  if (valid_symbols[COMMENT]) {
    // Where both are possible, the way the text ends decides between them.
    if (valid_symbols[STRING]) return scan_quoted(lexer);
    // Here no string can start, so the quote alone settles it. The line break is left out of the
    // token, for the next scan to read as the command's end.
    if (c == '"' && !s->ignore_comments) {
      while (!lexer->eof(lexer) && !is_line_break(lexer->lookahead)) consume(lexer);
      lexer->result_symbol = COMMENT;
      return true;
    }
  }
  if (valid_symbols[STRING]) return scan_quoted(lexer);
  if (quillmere_iswlower(c)) return match_command_word(s, lexer, valid_symbols);
  return false;
}
