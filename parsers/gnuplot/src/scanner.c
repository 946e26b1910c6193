/*
 * Recognises the gnuplot tokens that depend on context: abbreviated command and option words,
 * empty tokens in front of values, shell lines, unfinished strings and data blocks. The scan tries
 * its steps in a fixed order, each starting where the one before left the lexer, since characters
 * passed cannot be read again. Words go into a small buffer and are matched against keyword
 * tables, limited to the tokens valid at that point. The only state is the end marker of a data
 * block, which is stored when the block opens, saved with the parse and compared at the start of
 * later lines.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

/* The order must match the grammar's list of external tokens. any_command_valid and
   any_style_valid also loop over ranges of it, so a token added between their end points joins
   that group. */
enum TokenType {
  DATABLOCK_START,
  DATABLOCK_END,
  FIT_CMD,
  PLOT_CMD,
  SPLOT_CMD,
  PAUSE_CMD,
  PRINT_CMD,
  HELP_CMD,
  LOAD_CMD,
  PLOT_STYLE_WORD,
  BARE_CMD,
  OPT_EXPR_CMD,
  EXIT_CMD,
  EXPR_CMD,
  STYLE_ATTR_WORD,
  LINETYPE_WORD,
  LINECOLOR_WORD,
  DASHTYPE_WORD,
  POINTTYPE_WORD,
  POINTSIZE_WORD,
  FILLSTYLE_WORD,
  FILLCOLOR_WORD,
  TEXTCOLOR_WORD,
  GOPT_ARG,
  GOPT_ARG_VALUED,
  GOPT_FLAG,
  GOPT_MOD,
  GOPT_COORD,
  AXIS_TICS_FLAG,
  AUTOSCALE_AXIS_ARG,
  GVAL_SEP,
  GVAL_BIND,
  PI_UNIT,
  GVAL_TAIL,
  PLOT_FILTER_IF,
  STRING_EOL,
  FACTORIAL_OPERATOR,
  FOR_BRACKET_END,
  SHELL_COMMAND,
};

/* A word matches a row when it is a prefix of name with at least min_len characters. A row with a
   NULL name ends the table. */
typedef struct {
  const char *name;
  int32_t min_len;
  int32_t token;
} CmdKw;

/* min_len applies to name only; an alias, which may be NULL, has to be written in full. */
typedef struct {
  const char *name;
  const char *alias;
  int32_t min_len;
} PlotStyleKw;

typedef struct {
  const char *name;
  const char *alias;
  int32_t min_len;
  int32_t token;
} StyleKw;

typedef struct {
  const char *name;
  int32_t min_len;
  int32_t token;
  /* Non-zero lets the word also match with "no" in front of it. */
  int32_t negatable;
} GoptKw;

#include "tables.inc"

/* The payload: the end marker of the open data block, NUL-terminated. */
#define PAYLOAD_SIZE 1024
#define MAX_MARKER (PAYLOAD_SIZE - 1)
#define MAX_WORD 23

typedef struct {
  char word[MAX_WORD + 1];
  int len;
  /* Set when the word went on past MAX_WORD characters; word then holds only its beginning and
     must not be looked up. */
  bool too_long;
} Word;

static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static inline void consume(TSLexer *lexer) { lexer->advance(lexer, false); }
static inline void mark(TSLexer *lexer) { lexer->mark_end(lexer); }
static inline bool at_eof(TSLexer *lexer) { return lexer->eof(lexer); }

static inline bool is_line_break(int32_t c) { return c == '\n' || c == '\r'; }

static inline bool is_word_char(int32_t c) {
  return quillmere_iswalnum(c) || c == '_' || c > 0x7F;
}

/* Sets no mark itself: the token ends at the last mark, or where the lexer stands if none was set. */
static bool claim(TSLexer *lexer, int token) {
  lexer->result_symbol = (TSSymbol)token;
  return true;
}

/* Passes a line continuation: the backslash, then a carriage return and a
 * line feed where they follow. */
static void pass_continuation(TSLexer *lexer, bool as_skip) {
  /* With as_skip the characters stay outside the token, otherwise they become part of it. A
     backslash with no line break after it is passed alone. */
  lexer->advance(lexer, as_skip);
  if (lexer->lookahead == '\r') lexer->advance(lexer, as_skip);
  if (lexer->lookahead == '\n') lexer->advance(lexer, as_skip);
}

/* Skips tabs, carriage returns, spaces and line continuations. */
static void skip_line_blanks(TSLexer *lexer) {
  /* Stops at a line feed that no backslash precedes, so callers can still see that the line has
     ended. */
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\t' || c == '\r' || c == ' ') {
      skip(lexer);
    } else if (c == '\\') {
      pass_continuation(lexer, true);
    } else {
      return;
    }
  }
}

static void read_word(TSLexer *lexer, Word *w) {
  w->len = 0;
  w->too_long = false;
  while (is_word_char(lexer->lookahead)) {
    /* The buffer has room for 23 characters and the closing NUL. A longer word is left half read,
       with the lexer in the middle of it. */
    if (w->len == MAX_WORD) {
      w->too_long = true;
      break;
    }
    w->word[w->len++] = (char)(lexer->lookahead & 0xFF);
    consume(lexer);
  }
  w->word[w->len] = 0;
}

/* ---- Word tables ---------------------------------------------------- */

static bool accepts(const char *name, int32_t min_len, const char *word, int len) {
  /* With "tics" and a minimum of 1, the words "t", "tic" and "tics" pass. "ticsx" fails on its
     length and "tx" on the comparison. */
  return len >= min_len && (size_t)len <= strlen(name) && strncmp(name, word, (size_t)len) == 0;
}

static bool alias_equals(const char *alias, const char *word) {
  return alias != NULL && strcmp(alias, word) == 0;
}

static bool any_command_valid(const bool *valid) {
  /* PLOT_STYLE_WORD lies inside the command range but is no command, so it is left out here and
     tested separately by the callers. */
  for (int t = FIT_CMD; t <= EXPR_CMD; t++) {
    if (t != PLOT_STYLE_WORD && valid[t]) return true;
  }
  return false;
}

static bool any_style_valid(const bool *valid) {
  for (int t = STYLE_ATTR_WORD; t <= TEXTCOLOR_WORD; t++) {
    if (valid[t]) return true;
  }
  return false;
}

static bool any_option_valid(const bool *valid) {
  return valid[GOPT_ARG] || valid[GOPT_FLAG] || valid[GOPT_MOD] || valid[GOPT_COORD] ||
         valid[AXIS_TICS_FLAG] || valid[AUTOSCALE_AXIS_ARG];
}

static int match_style_kw(const char *word, int len, const bool *valid) {
  /* The first matching row wins, so table order settles abbreviations that fit several names. Rows
     whose token is not valid here are passed over, which lets one abbreviation mean different
     things in different places. */
  for (const StyleKw *row = STYLE_KWS; row->name != NULL; row++) {
    if (!valid[row->token]) continue;
    if (accepts(row->name, row->min_len, word, len) || alias_equals(row->alias, word)) {
      return row->token;
    }
  }
  return -1;
}

static int match_gopt_kw(const char *word, int len, const bool *valid) {
  for (const GoptKw *row = GOPT_KWS; row->name != NULL; row++) {
    if (valid[row->token] && accepts(row->name, row->min_len, word, len)) return row->token;
  }
  /* Only a word that matched no row as it stands is tried without its "no": "nogrid" is compared
     as "grid", with length 4. The minimum of 3 leaves at least one character to compare. */
  if (len >= 3 && word[0] == 'n' && word[1] == 'o') {
    for (const GoptKw *row = GOPT_KWS; row->name != NULL; row++) {
      if (valid[row->token] && row->negatable &&
          accepts(row->name, row->min_len, word + 2, len - 2)) {
        return row->token;
      }
    }
  }
  return -1;
}

/* What follows the axis name may be empty. For autoscale it must be one of the listed endings in
   full, otherwise an abbreviation of "tics" down to "t". */
static bool axis_word_suffix(const char *word, int start, int len, bool autoscale) {
  const char *rest = word + start;
  int n = len - start;
  if (n == 0) return true;
  if (autoscale) {
    return strcmp(rest, "min") == 0 || strcmp(rest, "max") == 0 || strcmp(rest, "fix") == 0 ||
           strcmp(rest, "fixmin") == 0 || strcmp(rest, "fixmax") == 0;
  }
  return accepts("tics", 1, rest, n);
}

static bool match_axis_word(const char *word, int len, bool autoscale) {
  static const char *const two[] = {"x2", "y2", "xy", "cb", "vx", "vy", "vz"};
  static const char one[] = {'x', 'y', 'z', 'r', 't', 'u', 'v'};
  int pos = 0;
  /* Tics words may carry "no" and then "m" before the axis. "nomxtics" moves pos to 2, then 3,
     finds the axis "x" there and leaves "tics" as the suffix. A bare "no" has nothing remaining
     and fails. */
  if (!autoscale) {
    if (len >= 2 && word[0] == 'n' && word[1] == 'o') pos = 2;
    if (pos < len && word[pos] == 'm') pos++;
  }
  int remaining = len - pos;
  if (remaining <= 0) return false;
  if (remaining >= 2) {
    for (size_t i = 0; i < sizeof(two) / sizeof(two[0]); i++) {
      if (word[pos] == two[i][0] && word[pos + 1] == two[i][1] &&
          axis_word_suffix(word, pos + 2, len, autoscale)) {
        return true;
      }
    }
  }
  for (size_t i = 0; i < sizeof(one); i++) {
    if (word[pos] == one[i] && axis_word_suffix(word, pos + 1, len, autoscale)) return true;
  }
  return false;
}

/* Case matters: "NaN" is a constant, "nan" is not. These words are kept as values where option
   words could also stand. */
static bool is_expr_constant(const char *word, int len) {
  if (len == 2) return memcmp(word, "pi", 2) == 0;
  if (len == 3) return memcmp(word, "NaN", 3) == 0 || memcmp(word, "Inf", 3) == 0;
  return false;
}

/* ---- Assignment and value context ------------------------------------ */

static void consume_blanks(TSLexer *lexer) {
  while (lexer->lookahead == ' ' || lexer->lookahead == '\t') consume(lexer);
}

/* After "=": an assignment unless a second "=" makes it a comparison. */
static bool equals_follows(TSLexer *lexer) {
  if (lexer->lookahead != '=') return false;
  consume(lexer);
  return lexer->lookahead != '=';
}

/* Does the text after a word make the word the target of an assignment or
 * a function definition (p = 3, f(x) = x, a[1] = 2)? Only looks ahead. */
static bool is_assignment_context(TSLexer *lexer) {
  /* Everything from here on is consumed, so a caller that wants its token to end at the word must
     have set the mark before. */
  consume_blanks(lexer);
  int32_t c = lexer->lookahead;
  if (c == '=') return equals_follows(lexer);
  if (c == '(' || c == '[') {
    int32_t open = c;
    int32_t close = c == '(' ? ')' : ']';
    consume(lexer);
    /* Only brackets of the opening kind are counted. In "f(g(x)) = 1" the depth goes 1, 2, 1, 0
       and the "=" is then found. Line breaks do not stop the search; the end of input does, and
       the answer is then no. */
    long depth = 1;
    while (depth > 0 && lexer->lookahead != 0) {
      if (lexer->lookahead == open) depth++;
      else if (lexer->lookahead == close) depth--;
      consume(lexer);
    }
    consume_blanks(lexer);
    return equals_follows(lexer);
  }
  return false;
}

/* Covers only characters that cannot be part of a word; digits and letters take the word path in
   scan_value_context. A "[" starts a value only for GVAL_TAIL. */
static bool starts_value(int32_t c, int token) {
  switch (c) {
    case '!': case '"': case '\'': case '$': case '(': case '+': case '-': case ',':
    case '.': case '@': case '`': case '{': case '~': case '|':
      return true;
    case '[':
      return token == GVAL_TAIL;
    default:
      return false;
  }
}

/* An operator after a word makes the word an operand, as in "a * 2". "+" and "-" are not listed,
   so a word before "-1" is still looked up as an option. */
static bool continues_value(int32_t c) {
  switch (c) {
    case '%': case '&': case '(': case '*': case ',': case '/': case ':': case '<':
    case '=': case '>': case '?': case '[': case '^': case '|':
      return true;
    default:
      return false;
  }
}

/* STEP_CLAIMED and STEP_DECLINED end the scan with true and false; STEP_GO_ON hands over to the
   later steps. */
typedef enum { STEP_CLAIMED, STEP_DECLINED, STEP_GO_ON } StepResult;

/* Between a command or option word and what follows it: a value (an empty
 * value token) or another option word (that word's token). */
static StepResult scan_value_context(TSLexer *lexer, const bool *valid, Word *w) {
  /* The caller makes sure that at least one of the three is valid; GVAL_TAIL is what remains when
     the other two are not. */
  int token = valid[GVAL_SEP] ? GVAL_SEP : valid[GVAL_BIND] ? GVAL_BIND : GVAL_TAIL;

  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == ' ') {
      skip(lexer);
    } else if (c == '\\') {
      pass_continuation(lexer, true);
    } else {
      break;
    }
  }

  int32_t c = lexer->lookahead;
  /* Nothing follows on this line, so there is no value to announce. */
  if (c == 0 || c == '\n' || c == '#' || c == ';') return STEP_GO_ON;

  /* Marking before the word is read makes the value token empty. Each claim below that sets no new
     mark leaves the value itself to be read afterwards. */
  mark(lexer);
  lexer->result_symbol = (TSSymbol)token;

  if (!is_word_char(c)) return starts_value(c, token) ? STEP_CLAIMED : STEP_GO_ON;

  read_word(lexer, w);
  if (lexer->lookahead == '.') return STEP_CLAIMED;
  consume_blanks(lexer);
  if (continues_value(lexer->lookahead)) return STEP_CLAIMED;
  /* A word cut off at the buffer's limit cannot be compared with the tables, so it counts as a
     value. */
  if (w->too_long) return STEP_CLAIMED;

  if (strcmp(w->word, "font") == 0) return valid[GVAL_SEP] ? STEP_CLAIMED : STEP_DECLINED;

  if (any_option_valid(valid) && is_expr_constant(w->word, w->len)) return STEP_CLAIMED;

  /* The first lookup that succeeds wins: style words, axis words, then general options. scan_word
     uses the same order. */
  int t = match_style_kw(w->word, w->len, valid);
  if (t < 0 && valid[AUTOSCALE_AXIS_ARG] && match_axis_word(w->word, w->len, true)) {
    t = AUTOSCALE_AXIS_ARG;
  }
  if (t < 0 && valid[AXIS_TICS_FLAG] && match_axis_word(w->word, w->len, false)) {
    t = AXIS_TICS_FLAG;
  }
  if (t < 0) t = match_gopt_kw(w->word, w->len, valid);
  if (t >= 0) {
    /* An option word is a real token, so the mark moves on past the word and the blanks read after
       it. Without a match the claim stays the empty value token. */
    mark(lexer);
    lexer->result_symbol = (TSSymbol)t;
  }
  return STEP_CLAIMED;
}

/* ---- Entry points ------------------------------------------------------ */

void *tree_sitter_gnuplot_external_scanner_create(void) {
  /* Zeroed memory is an empty marker, meaning that no data block has been opened. A failed
     allocation gives NULL, which the other entry points accept. */
  return calloc(1, PAYLOAD_SIZE);
}

void tree_sitter_gnuplot_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_gnuplot_external_scanner_serialize(void *payload, char *buffer) {
  if (payload == NULL) return 0;
  const char *marker = (const char *)payload;
  size_t n = 0;
  while (n < MAX_MARKER && marker[n] != 0) n++;
  /* At most 1023 bytes are written, without the closing NUL, which fits the runtime's 1024-byte
     state buffer. The length alone tells where the marker ends. */
  memcpy(buffer, marker, n);
  return (unsigned)n;
}

void tree_sitter_gnuplot_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  if (payload == NULL) return;
  char *marker = (char *)payload;
  size_t n = length > MAX_MARKER ? MAX_MARKER : length;
  if (n > 0) memcpy(marker, buffer, n);
  /* With a length of 0 this clears any marker left from an earlier position. */
  marker[n] = 0;
}

/* Guards scan_word, which consumes the word it looks at. When no word token is valid, the word
   must stay unread for scan_datablock_start. */
static bool any_word_token_valid(const bool *valid) {
  return any_command_valid(valid) || valid[PLOT_STYLE_WORD] || any_style_valid(valid) ||
         valid[GOPT_ARG] || valid[GOPT_ARG_VALUED] || valid[GOPT_FLAG] || valid[GOPT_MOD] ||
         valid[GOPT_COORD] || valid[AXIS_TICS_FLAG] || valid[AUTOSCALE_AXIS_ARG] ||
         valid[PI_UNIT] || valid[PLOT_FILTER_IF];
}

/* Returns true to claim, false to go on to the data-block start. */
static bool scan_word(TSLexer *lexer, const bool *valid, bool if_allowed) {
  Word w;
  read_word(lexer, &w);
  if (w.len == 0 || w.too_long) return false;
  /* The token ends here; the assignment test below reads further ahead. */
  mark(lexer);

  if (strcmp(w.word, "if") == 0 && valid[PLOT_FILTER_IF] && if_allowed) {
    return claim(lexer, PLOT_FILTER_IF);
  }

  if (any_command_valid(valid)) {
    for (const CmdKw *row = CMD_KWS; row->name != NULL; row++) {
      if (!valid[row->token] || !accepts(row->name, row->min_len, w.word, w.len)) continue;
      /* A command name may also be a variable or function: "plot = 3" gives no command token,
         while "plot (x)" finds no "=" after the bracket and does. */
      if (is_assignment_context(lexer)) return false;
      return claim(lexer, row->token);
    }
  }

  /* Has to come before the constant test below, which would turn "pi" away wherever options are
     valid. */
  if (strcmp(w.word, "pi") == 0 && valid[PI_UNIT]) return claim(lexer, PI_UNIT);

  /* Must run before is_assignment_context, which moves the lexer past the character directly after
     the word. */
  if (any_option_valid(valid) &&
      (is_expr_constant(w.word, w.len) || lexer->lookahead == '.')) {
    return false;
  }

  if (is_assignment_context(lexer)) return false;

  if (valid[PLOT_STYLE_WORD]) {
    for (const PlotStyleKw *row = PLT_STYLE_KWS; row->name != NULL; row++) {
      if (accepts(row->name, row->min_len, w.word, w.len) || alias_equals(row->alias, w.word)) {
        return claim(lexer, PLOT_STYLE_WORD);
      }
    }
  }

  int t = match_style_kw(w.word, w.len, valid);
  if (t >= 0) return claim(lexer, t);
  if (valid[AUTOSCALE_AXIS_ARG] && match_axis_word(w.word, w.len, true)) {
    return claim(lexer, AUTOSCALE_AXIS_ARG);
  }
  if (valid[AXIS_TICS_FLAG] && match_axis_word(w.word, w.len, false)) {
    return claim(lexer, AXIS_TICS_FLAG);
  }
  t = match_gopt_kw(w.word, w.len, valid);
  if (t >= 0) return claim(lexer, t);
  return false;
}

static bool scan_datablock_start(char *marker, TSLexer *lexer, const bool *valid) {
  if (!valid[DATABLOCK_START]) return false;
  int32_t c = lexer->lookahead;
  if (!(quillmere_iswalpha(c) || c == '_')) return false;
  /* The name is gathered here first, so a name that is too long leaves the stored marker
     untouched. 1023 characters still fit; one more declines. */
  char buf[PAYLOAD_SIZE];
  size_t n = 0;
  while (quillmere_iswalnum(lexer->lookahead) || lexer->lookahead == '_') {
    if (n == MAX_MARKER) return false;
    buf[n++] = (char)(lexer->lookahead & 0xFF);
    consume(lexer);
  }
  memcpy(marker, buf, n);
  marker[n] = 0;
  return claim(lexer, DATABLOCK_START);
}

/* In error recovery the runtime marks all external tokens as valid. The tests that STRING_EOL or
   PLOT_CMD is not valid keep context-bound steps from running then. */
bool tree_sitter_gnuplot_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid) {
  if (payload == NULL) return false;
  char *marker = (char *)payload;

  /* 1. The rest of the line after "!". */
  if (valid[SHELL_COMMAND] && !valid[STRING_EOL]) {
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') skip(lexer);
    if (!(is_line_break(lexer->lookahead) || at_eof(lexer))) {
      while (!is_line_break(lexer->lookahead) && !at_eof(lexer)) {
        /* A backslash at the end of the line carries the command on, so both lines form one token. */
        if (lexer->lookahead == '\\') pass_continuation(lexer, false);
        else consume(lexer);
      }
      return claim(lexer, SHELL_COMMAND);
    }
  }

  /* 2. A string left open at the end of its line. */
  if (valid[STRING_EOL] && !valid[PLOT_CMD]) {
    /* Nothing is consumed, so the token is empty and the line break is left for what follows. */
    if (is_line_break(lexer->lookahead) || at_eof(lexer)) return claim(lexer, STRING_EOL);
  }

  /* 3. A value, or an option word, after a command or option word. */
  if (valid[GVAL_SEP] || valid[GVAL_BIND] || valid[GVAL_TAIL]) {
    Word w;
    StepResult r = scan_value_context(lexer, valid, &w);
    if (r == STEP_CLAIMED) return true;
    if (r == STEP_DECLINED) return false;
  }

  /* 4. May a filter "if" still belong to this command? */
  bool if_allowed = true;
  if (valid[PLOT_FILTER_IF]) {
    skip_line_blanks(lexer);
    int32_t c = lexer->lookahead;
    /* Has to be settled before step 6, which skips the line breaks and semicolons that show the
       command is over. */
    if_allowed = !(c == 0 || c == '\n' || c == '#' || c == ';');
  }

  /* 5. A postfix "!". */
  if (valid[FACTORIAL_OPERATOR] && !valid[STRING_EOL]) {
    skip_line_blanks(lexer);
    if (lexer->lookahead == '!') {
      consume(lexer);
      /* "!=" is a comparison operator and is left to the main lexer. */
      if (lexer->lookahead == '=') return false;
      return claim(lexer, FACTORIAL_OPERATOR);
    }
  }

  /* 6. White space, line breaks and command separators. */
  while (quillmere_iswspace(lexer->lookahead) || lexer->lookahead == ';' ||
         lexer->lookahead == '\\') {
    skip(lexer);
  }

  /* 7. The "]" of a for block with more on its line. */
  if (valid[FOR_BRACKET_END] && lexer->lookahead == ']' && !valid[STRING_EOL]) {
    consume(lexer);
    /* The token is the "]" alone; the blanks and continuations passed below only serve to see
       whether the line goes on. */
    mark(lexer);
    for (;;) {
      int32_t c = lexer->lookahead;
      if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
        consume(lexer);
      } else if (c == '\\') {
        pass_continuation(lexer, false);
      } else {
        break;
      }
    }
    int32_t c = lexer->lookahead;
    if (is_line_break(c) || c == '#' || c == ';' || at_eof(lexer)) return false;
    return claim(lexer, FOR_BRACKET_END);
  }

  /* 8. The line that closes the open data block. Markers hold one byte
   * per character (the low eight bits), so a marker character above U+00FF
   * never matches its end line. */
  if (valid[DATABLOCK_END] && marker[0] != 0 && lexer->get_column(lexer) == 0) {
    /* Step 6 has already skipped white space, so column 0 means that the marker is not indented.
       The test for an empty marker matters because one would match at the start of any line. */
    size_t i = 0;
    while (marker[i] != 0 && lexer->lookahead == (int32_t)(unsigned char)marker[i] &&
           !at_eof(lexer)) {
      consume(lexer);
      i++;
    }
    if (marker[i] == 0) {
      while (!is_line_break(lexer->lookahead) && !at_eof(lexer)) consume(lexer);
      return claim(lexer, DATABLOCK_END);
    }
  }

  /* 9. Command, style, axis and option words. */
  if (any_word_token_valid(valid) && scan_word(lexer, valid, if_allowed)) return true;

  /* 10. The end marker that opens a data block. */
  return scan_datablock_start(marker, lexer, valid);
}
