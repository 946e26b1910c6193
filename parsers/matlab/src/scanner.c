/*
 * Recognises the MATLAB tokens that hinge on white space, on the tokens before or on long
 * look-ahead: comments, continuations, command syntax, strings, transposes and the delimiters
 * between matrix entries. The scan entry point first serves what MatlabScanner says is under way
 * (a pending delimiter, an open string, a command) and then chooses by the white space skipped,
 * the next character and the tokens the grammar accepts. Helpers fix the end of a token with mark
 * and may read on, because what follows the last mark is look-ahead and stays out of the token.
 * State set along with one token steers the next scan, and tree-sitter carries it across through
 * serialize and deserialize, so both have to cover each field.
 */
#include "tree_sitter/parser.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "quillmere_charclass.h"

/* The values index valid_symbols and are stored in result_symbol, so their order has to match the
   list of external tokens in the grammar. */
enum TokenType {
  COMMENT,
  LINE_CONTINUATION,
  COMMAND_NAME,
  COMMAND_ARGUMENT,
  SINGLE_QUOTE_STRING_START,
  SINGLE_QUOTE_STRING_END,
  DOUBLE_QUOTE_STRING_START,
  DOUBLE_QUOTE_STRING_END,
  FORMATTING_SEQUENCE,
  ESCAPE_SEQUENCE,
  STRING_CONTENT,
  ENTRY_DELIMITER,
  MULTIOUTPUT_VARIABLE_START,
  EXTERNAL_IDENTIFIER,
  CATCH_IDENTIFIER,
  TRANSPOSE,
  DOT_TRANSPOSE,
  END_OF_FILE,
  /* Not produced by the scanner. It shows up as valid while the parser recovers from an error,
     when tree-sitter marks all external tokens valid, and the scanner then avoids long look-ahead. */
  ERROR_SENTINEL,
};

/* The serialized state is these five bytes, in this order. */
typedef struct {
  /* Nonzero while the arguments of a command are read. Apart from comments after
     command_continued, scans then go to scan_command_argument. */
  uint8_t in_command;
  /* Set when an argument stopped right before "...", so that the next scan lets scan_comment read
     the continuation. end_command clears it. */
  uint8_t command_continued;
  /* Set together with in_command after a "!" command. Its arguments are split at spaces alone,
     without regard to quotes, brackets or commas. */
  uint8_t in_shell_escape;
  /* The quote character that opened the current string, 0 when no string is open. While it is set,
     scan goes straight to scan_string. */
  uint8_t string_delimiter;
  /* Set by a continuation inside brackets when a new entry follows it; the next scan then gives an
     empty ENTRY_DELIMITER. */
  uint8_t pending_entry_delimiter;
} MatlabScanner;

/* Has to change together with the fields of MatlabScanner and with both serialize and deserialize,
   which ignores a nonempty buffer of another size. */
#define STATE_SIZE 5
/* Buffers passed to read_word need one byte more than this, for the zero byte. */
#define MAX_WORD 256

/* Words that never start a command or an identifier at a statement start.
 * "endfunction" is among them so that a line holding only it closes the
 * function instead of being read as a command without arguments. */
static const char *const keywords[] = {
  "arguments", "break",     "case",     "catch",      "classdef", "continue",
  "else",      "elseif",    "end",      "enumeration", "events",  "for",
  "function",  "global",    "if",       "methods",    "otherwise", "parfor",
  "persistent", "return",   "spmd",     "switch",     "try",      "while",
  "endfunction",
};

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }
static inline void mark(TSLexer *lexer) { lexer->mark_end(lexer); }
static inline bool at_eof(TSLexer *lexer) { return lexer->eof(lexer); }

static inline bool is_line_break(int32_t c) { return c == '\n' || c == '\r'; }
static inline bool is_space(int32_t c) { return quillmere_iswspace(c); }
static inline bool is_blank(int32_t c) { return is_space(c) && !is_line_break(c); }
static inline bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }
/* The range test keeps letters beyond ASCII out of words, so read_word can store each character in
   a char without loss. */
static inline bool is_ascii_letter(int32_t c) {
  return c >= 0 && c < 0x80 && quillmere_iswalpha(c);
}
static inline bool is_word_start(int32_t c) { return is_ascii_letter(c) || c == '_'; }
static inline bool is_word_char(int32_t c) { return is_word_start(c) || is_digit(c); }

static bool is_keyword(const char *word) {
  for (size_t i = 0; i < sizeof(keywords) / sizeof(keywords[0]); i++) {
    if (strcmp(word, keywords[i]) == 0) return true;
  }
  return false;
}

/* Reads a word into buf (at most MAX_WORD characters and a zero byte).
 * Returns false when the word is longer; the reading then stops after the
 * MAX_WORD-th character. */
static bool read_word(TSLexer *lexer, char *buf) {
  size_t len = 0;
  while (is_word_char(lexer->lookahead)) {
    /* Tested before the store, so that the zero byte of a word of 256 characters still fits at
       buf[256]. */
    if (len == MAX_WORD) {
      buf[len] = 0;
      return false;
    }
    buf[len++] = (char)lexer->lookahead;
    advance(lexer);
  }
  buf[len] = 0;
  return true;
}

/* Advances over white space and summarises it: 0 for none, bit 0 for any
 * white space, bit 1 once a line break was seen, 7 when it ended in one. */
static int consume_whitespaces(TSLexer *lexer) {
  int flags = 0;
  while (is_space(lexer->lookahead)) {
    /* Bit 1 survives blanks that follow a line break: "  " gives 1, a line break gives 7, and a
       line break with blanks after it gives (7 & 2) | 1 = 3. Callers test "flags & 2" to learn
       whether a line ended. */
    flags = is_line_break(lexer->lookahead) ? 7 : ((flags & 2) | 1);
    advance(lexer);
  }
  return flags;
}

static void advance_over_blanks(TSLexer *lexer) {
  while (is_blank(lexer->lookahead)) advance(lexer);
}

static void advance_to_line_end(TSLexer *lexer) {
  while (!at_eof(lexer) && !is_line_break(lexer->lookahead)) advance(lexer);
}

/* Advances over one line break; a carriage return and a line feed after it
 * count as one. */
static void advance_over_line_break(TSLexer *lexer) {
  if (lexer->lookahead == '\r') {
    advance(lexer);
    if (lexer->lookahead == '\n') advance(lexer);
  } else if (lexer->lookahead == '\n') {
    advance(lexer);
  }
}

/* ---- Strings ---------------------------------------------------------- */

static bool scan_string_content(MatlabScanner *s, TSLexer *lexer) {
  /* Reads plain text up to the closing quote, the line end, or a "%" or backslash that may begin a
     sequence of its own. Each way out marks the end before that character, which leaves it to the
     next scan_string. */
  int32_t q = s->string_delimiter;
  lexer->result_symbol = STRING_CONTENT;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (at_eof(lexer) || is_line_break(c)) {
      mark(lexer);
      return true;
    }
    if (c == q) {
      mark(lexer);
      advance(lexer);
      /* A doubled quote stands for a quote within the text, so the reading goes on: it''s is one
         piece of content. */
      if (lexer->lookahead != q) return true;
      advance(lexer);
    } else if (c == '%' || c == '\\') {
      mark(lexer);
      advance(lexer);
      int32_t n = lexer->lookahead;
      if (n == q) continue;
      /* A blank after the character makes it text, so "50% done" stays in one piece, while "n=%d"
         stops before the "%" and leaves "%d" to the next scan. */
      if (!is_space(n) || is_line_break(n)) return true;
    } else {
      advance(lexer);
    }
  }
}

/* What may stand between "%" and the conversion letter, in any order and number: in "%-8.3f" the
   characters "-", "8", "." and "3" pass here and "f" ends the sequence. */
static bool is_format_flag(int32_t c) {
  return c == ' ' || c == '#' || c == '+' || c == '-' || c == '.' || is_digit(c) ||
         c == 'b' || c == 't';
}

static bool is_format_conversion(int32_t c) {
  switch (c) {
    case 'E': case 'G': case 'X': case 'c': case 'd': case 'e':
    case 'f': case 'g': case 'o': case 's': case 'u': case 'x':
      return true;
    default:
      return false;
  }
}

/* Gives the next token of an open string: its end, an escape, a formatting sequence or content.
   Whatever begins like a sequence but does not complete one is handed to scan_string_content,
   which continues from the current position, so the characters already read become part of the
   content. */
static bool scan_string(MatlabScanner *s, const bool *valid, TSLexer *lexer) {
  if (!valid[DOUBLE_QUOTE_STRING_END] && !valid[SINGLE_QUOTE_STRING_END] &&
      !valid[FORMATTING_SEQUENCE]) {
    return false;
  }
  int32_t q = s->string_delimiter;
  int32_t c = lexer->lookahead;

  if (c == q && !at_eof(lexer)) {
    advance(lexer);
    /* Two quotes at the start of a token are text, not the end of the string followed by a new
       one. */
    if (lexer->lookahead == q) {
      advance(lexer);
      return scan_string_content(s, lexer);
    }
    mark(lexer);
    lexer->result_symbol = q == '"' ? DOUBLE_QUOTE_STRING_END : SINGLE_QUOTE_STRING_END;
    s->string_delimiter = 0;
    return true;
  }

  /* A string does not run over a line end; there the scan gives no token. */
  if (at_eof(lexer) || is_line_break(c)) {
    s->string_delimiter = 0;
    return false;
  }

  if (c == '\\') {
    advance(lexer);
    c = lexer->lookahead;
    /* Takes as many hexadecimal digits as follow, even none: in "\x41g" the sequence is "\x41". If
       the input ends among the digits, the text counts as content. */
    if (c == 'x') {
      advance(lexer);
      while (!at_eof(lexer)) {
        int32_t h = lexer->lookahead;
        if (!(is_digit(h) || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'))) {
          mark(lexer);
          lexer->result_symbol = ESCAPE_SEQUENCE;
          return true;
        }
        advance(lexer);
      }
      return scan_string_content(s, lexer);
    }
    /* An octal escape is not limited to three digits either; the loop takes the whole run from "0"
       to "7". */
    if (c >= '0' && c <= '7') {
      while (lexer->lookahead >= '0' && lexer->lookahead <= '7') advance(lexer);
      mark(lexer);
      lexer->result_symbol = ESCAPE_SEQUENCE;
      return true;
    }
    switch (c) {
      case '\\': case 'a': case 'b': case 'f': case 'n': case 'r': case 't': case 'v':
        advance(lexer);
        mark(lexer);
        lexer->result_symbol = ESCAPE_SEQUENCE;
        return true;
      default:
        /* A backslash before any other character is text. Before the closing quote this gives a
           content token that holds just the backslash. */
        return scan_string_content(s, lexer);
    }
  }

  if (c == '%') {
    advance(lexer);
    /* "%%" is a formatting sequence by itself, without flags or a conversion letter. */
    if (lexer->lookahead == '%') {
      advance(lexer);
      mark(lexer);
      lexer->result_symbol = FORMATTING_SEQUENCE;
      return true;
    }
    if (at_eof(lexer)) return false;
    for (;;) {
      int32_t f = lexer->lookahead;
      if (is_line_break(f)) return false;
      if (is_format_flag(f)) {
        advance(lexer);
        if (at_eof(lexer)) return false;
      } else if (is_format_conversion(f)) {
        advance(lexer);
        mark(lexer);
        lexer->result_symbol = FORMATTING_SEQUENCE;
        return true;
      } else {
        /* Not a conversion after all: for "%5z" the content token begins with the "%5" already
           read. */
        return scan_string_content(s, lexer);
      }
    }
  }

  return scan_string_content(s, lexer);
}

/* ---- Comments, continuations and ".'" --------------------------------- */

static bool starts_new_entry(TSLexer *lexer) {
  /* Decides whether the text after a continuation inside brackets begins a new entry or carries on
     the expression. It may advance by one character, so the caller has to mark the token's end
     first. */
  int32_t c = lexer->lookahead;
  if (c == '+' || c == '-') {
    advance(lexer);
    /* A sign directly before its operand starts an entry, as in "-2"; with a space after it, as in
       "- 2", it is a binary operator. */
    return lexer->lookahead != ' ';
  }
  if (c == '.') {
    advance(lexer);
    /* ".5" is a number and starts an entry, while ".*" continues the expression. */
    return is_digit(lexer->lookahead);
  }
  if (c == '~') {
    advance(lexer);
    /* "~x" is a negated entry, "~=" a comparison with what came before. */
    return lexer->lookahead != '=';
  }
  return is_digit(c) || c == '?' || c == '@' || c == '\'' || c == '"' || c == '(' ||
         c == '[' || c == '{' || quillmere_iswalpha(c);
}

/* Passes a quoted string that closes on this line, or the rest of the line. */
static void pass_quoted_on_line(TSLexer *lexer) {
  int32_t quote = lexer->lookahead;
  advance(lexer);
  while (!at_eof(lexer) && !is_line_break(lexer->lookahead)) {
    int32_t c = lexer->lookahead;
    advance(lexer);
    if (c == quote) return;
  }
}

/* A continuation inside brackets takes the white space after it, so it comes
 * out longer where an entry delimiter is valid than where none is. After an
 * edit the runtime may reuse the operand before the continuation and scan
 * the continuation again from the state that follows the operand, where no
 * delimiter is valid; it then gets the shorter token, unless the edit
 * touched the continuation, its look-ahead included. So the continuation
 * reads on, only looking, to the end of its entry, where the operator it
 * stands in ends: a "," or ";" or a line break at its own depth, the closing
 * bracket, or a blank after an operand before what starts a new entry (as
 * scan_entry_delimiter decides), and one character more. `first` is the
 * character after the white space, which starts_new_entry may have passed. */
static void read_to_entry_end(TSLexer *lexer, int32_t first) {
  int depth = 0;
  /* starts_new_entry has already passed a leading dot, so it is counted here; otherwise a "..."
     beginning at that dot would be seen as two dots. */
  int dots = first == '.' ? 1 : 0;
  int32_t prev = first;
  /* operand_end tells that the last character other than white space ended an operand, and gap
     that white space followed it. Both together make the next operand a new entry. */
  bool operand_end = false;
  bool gap = false;
  while (!at_eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (c == '.') {
      advance(lexer);
      prev = c;
      if (++dots == 3) {
        /* Another continuation: its line break joins the lines. */
        advance_to_line_end(lexer);
        advance_over_line_break(lexer);
        dots = 0;
        prev = ' ';
        gap = true;
      }
      continue;
    }
    if (dots > 0) {
      /* One or two dots belong to an operator, a number or a field access, so the operand is not
         finished: in "a .* b" the "*" must not be taken for the start of an entry. */
      operand_end = false;
      gap = false;
    }
    dots = 0;
    if (is_space(c)) {
      if (is_line_break(c) && depth == 0) break;
      advance(lexer);
      prev = c;
      gap = true;
      continue;
    }
    if (c == '%') {
      advance_to_line_end(lexer);
      continue;
    }
    if (depth == 0 && gap && operand_end) {
      if (c == '+' || c == '-' || c == '~') {
        advance(lexer);
        /* "a -b" holds two entries and ends here, whereas "a - b" is one expression and the
           reading goes on with its right operand. */
        if (c == '~' ? lexer->lookahead != '=' : lexer->lookahead != ' ') break;
        prev = c;
        operand_end = gap = false;
        continue;
      }
      /* Operators and closing characters do not begin an entry. The range test has to come first,
         because strchr finds the string's own zero byte when asked for 0, and because larger
         values do not fit a char. */
      if (c <= 0 || c >= 0x80 || !strchr("&*/:;<=>\\]^|}", (int)c)) break;
    }
    gap = false;
    /* A single quote directly after a word character, a closing bracket, another single quote or a
       dot is a transpose; elsewhere it opens a string. */
    if (c == '"' || (c == '\'' && !(is_word_char(prev) || prev == ')' || prev == ']' ||
                                    prev == '}' || prev == '\'' || prev == '.'))) {
      pass_quoted_on_line(lexer);
      /* A double quote is recorded whichever quote was passed, so that a single quote right after
         it opens a string again. 'a''b' is thus passed as two strings in a row instead of a string
         and a transpose. */
      prev = '"';
      operand_end = true;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      depth++;
      operand_end = false;
    } else if (c == ')' || c == ']' || c == '}') {
      /* The bracket that closes the surrounding matrix or cell ends the entry; brackets opened
         after the continuation are balanced by depth. */
      if (depth == 0) break;
      depth--;
      operand_end = true;
    } else if ((c == ',' || c == ';') && depth == 0) {
      break;
    } else {
      /* A single quote that gets here is a transpose and ends an operand just as a word character
         does. */
      operand_end = is_word_char(c) || c == '\'';
    }
    advance(lexer);
    prev = c;
  }
  if (!at_eof(lexer)) advance(lexer);
  if (!at_eof(lexer)) advance(lexer);
}

static bool scan_block_comment_body(TSLexer *lexer) {
  /* The opener's line break has been passed. The comment ends after the
   * "%}" that closes the outermost block, or at the end of the input. */
  int depth = 1;
  /* Tells whether an end was marked inside the body, so that reaching the end of the input keeps
     that end. */
  bool marked = false;
  while (depth > 0) {
    if (at_eof(lexer)) {
      /* Never leave the comment empty when the input ends right after
       * the opener. */
      if (!marked) mark(lexer);
      lexer->result_symbol = COMMENT;
      return true;
    }
    while (is_space(lexer->lookahead)) advance(lexer);
    if (lexer->lookahead == '%') {
      advance(lexer);
      if (lexer->lookahead == '{') {
        advance(lexer);
        if (is_space(lexer->lookahead)) {
          /* A nested "%{" counts when nothing but white space stands between it and the line
             break; with text after it the depth stays as it is. */
          if (consume_whitespaces(lexer) & 2) {
            depth++;
            continue;
          }
        }
      }
      if (lexer->lookahead == '}') {
        advance(lexer);
        /* Marked before the white space is read, so the line break after the closing "%}" stays
           out of the comment. */
        mark(lexer);
        marked = true;
        /* "%}" followed by text on its line closes nothing. At the end of the input no line break
           follows, the depth stays above 0, and the test at the top of the loop ends the comment
           at the mark just made. */
        if (consume_whitespaces(lexer) & 2) depth--;
      }
      continue;
    }
    /* A line that begins with other text is passed whole, so a "%}" further along in it does not
       close the comment. */
    advance_to_line_end(lexer);
    mark(lexer);
    marked = true;
  }
  lexer->result_symbol = COMMENT;
  return true;
}

/* Reads what begins with "%" or ".": line and block comments, continuations, the empty delimiter
   before a number such as ".5", and the ".'" operator. `flags` describes the white space skipped
   before, in the form consume_whitespaces returns. */
static bool scan_comment(MatlabScanner *s, TSLexer *lexer, bool in_brackets,
                         bool dot_transpose_valid, bool recovering, int flags) {
  bool block_allowed = (flags & 2) == 0;
  for (;;) {
    /* Ends the token before the dot or "%". The ENTRY_DELIMITER below relies on this to be empty,
       with the number left for the main lexer. */
    mark(lexer);
    if (lexer->lookahead == '.') {
      advance(lexer);
      bool continuation = false;
      if (lexer->lookahead == '.') {
        advance(lexer);
        if (lexer->lookahead == '.') {
          advance(lexer);
          continuation = true;
        }
      }
      if (!continuation) {
        int32_t c = lexer->lookahead;
        /* In "[1 .5]" the dot begins a number, so a delimiter goes before it. */
        if (in_brackets && is_digit(c)) {
          lexer->result_symbol = ENTRY_DELIMITER;
          return true;
        }
        if (c == '\'' && dot_transpose_valid) {
          advance(lexer);
          mark(lexer);
          lexer->result_symbol = DOT_TRANSPOSE;
          return true;
        }
        return false;
      }
      advance_to_line_end(lexer);
      /* Outside brackets the continuation ends with its own line break, and the indentation of the
         next line is left out. */
      if (!in_brackets) {
        advance_over_line_break(lexer);
        mark(lexer);
        lexer->result_symbol = LINE_CONTINUATION;
        return true;
      }
      while (is_space(lexer->lookahead)) advance(lexer);
      /* Has to come before starts_new_entry and read_to_entry_end, which advance over text that
         belongs to later tokens. */
      mark(lexer);
      lexer->result_symbol = LINE_CONTINUATION;
      int32_t next = lexer->lookahead;
      if (starts_new_entry(lexer)) {
        /* One scan gives one token, so the delimiter waits for the next call. In "[1 ..." followed
           by a line with "2]" the continuation comes first and then an empty delimiter before the
           2; if that line starts with "+ 2]" there is none. */
        s->pending_entry_delimiter = 1;
      } else if (!recovering) {
        /* While the parser recovers, every continuation is read as one
         * inside brackets; the reading on would start again at each. */
        read_to_entry_end(lexer, next);
      }
      return true;
    }

    if (lexer->lookahead != '%') return false;
    advance(lexer);

    if (lexer->lookahead == '{') {
      advance(lexer);
      /* No block comment is opened across a line break skipped in this same scan; the "%{" has to
         be met by a scan that passed no line break. */
      if (!block_allowed) return false;
      advance_over_blanks(lexer);
      /* With text after it on the same line, "%{" starts an ordinary comment that ends with the
         line. */
      if (!is_line_break(lexer->lookahead)) {
        advance_to_line_end(lexer);
        mark(lexer);
        lexer->result_symbol = COMMENT;
        return true;
      }
      advance(lexer);
      return scan_block_comment_body(lexer);
    }

    /* A line comment; a comment on the next line joins it. */
    advance_to_line_end(lexer);
    /* The end is set before the next line is examined, so the line break is kept out of the token
       unless that line turns out to be a comment too. */
    mark(lexer);
    lexer->result_symbol = COMMENT;
    if (at_eof(lexer)) return true;
    advance_over_line_break(lexer);
    while (lexer->lookahead == ' ' || lexer->lookahead == '\t') advance(lexer);
    if (lexer->lookahead != '%') return true;
    /* The "%" that follows is the first character on its line after the indentation, so a "%{"
       there may open a block that joins this token. */
    block_allowed = true;
    in_brackets = false;
    dot_transpose_valid = false;
  }
}

/* ---- Entry delimiters --------------------------------------------------- */

static bool scan_identifier(TSLexer *lexer);

/* Decides from the white space skipped and the next character whether two entries meet here. The
   delimiter is empty, except that a comma is taken into it. */
static bool scan_entry_delimiter(TSLexer *lexer, int flags) {
  mark(lexer);
  lexer->result_symbol = ENTRY_DELIMITER;
  /* A line break separates rows, not entries, so no delimiter is given after one. */
  if (flags & 2) return false;
  bool after_space = flags != 0;
  int32_t c = lexer->lookahead;
  switch (c) {
    case '&': case '*': case '/': case ':': case ';': case '<': case '=':
    case '>': case '\\': case ']': case '^': case '|': case '}':
      return false;
    case '[':
      return true;
    case '\'': case '(': case '{':
      /* "[a (1)]" has two entries and "[a(1)]" one; the same holds for "{" and for a quote, which
         without white space belongs to the operand before it. */
      return after_space;
    case '+': case '-':
      advance(lexer);
      /* "[1 -2]" gets a delimiter, while "[1 - 2]" and "[1-2]" are single expressions. */
      return after_space && lexer->lookahead != ' ';
    case '~':
      advance(lexer);
      return lexer->lookahead != '=';
    case ',':
      advance(lexer);
      mark(lexer);
      return true;
    default:
      if (after_space) return true;
      /* scan returns whatever this function returns, so an identifier that directly follows inside
         brackets has to be recognised here or it would be missed. */
      if (is_word_start(c)) return scan_identifier(lexer);
      return false;
  }
}

/* ---- Identifiers and command syntax ------------------------------------- */

static bool scan_identifier(TSLexer *lexer) {
  if (!is_word_start(lexer->lookahead)) return false;
  char word[MAX_WORD + 1];
  if (!read_word(lexer, word)) return false;
  /* A keyword followed by a dot passes as an identifier, as in "events.x", but "get." and "set."
     are declined. */
  if (lexer->lookahead == '.') {
    if (strcmp(word, "get") == 0 || strcmp(word, "set") == 0) return false;
  } else if (is_keyword(word)) {
    return false;
  }
  mark(lexer);
  lexer->result_symbol = EXTERNAL_IDENTIFIER;
  return true;
}

/* After a word and one ".": does the line read as a command whose name is
 * a dotted name («pkg.fn arg»)? Only looks ahead. */
static bool is_dotted_command(TSLexer *lexer) {
  char word[MAX_WORD + 1];
  for (;;) {
    if (!is_word_start(lexer->lookahead)) return false;
    if (!read_word(lexer, word)) return false;
    if (lexer->lookahead != '.') break;
    advance(lexer);
    if (lexer->lookahead > 127 || lexer->lookahead < 0) return false;
  }
  /* Without a blank and a further word on the same line it is ordinary code: "pkg.fn arg" is a
     command, "pkg.fn(1)" and "pkg.fn + 1" are not. */
  if (!is_blank(lexer->lookahead)) return false;
  advance_over_blanks(lexer);
  if (is_line_break(lexer->lookahead)) return false;
  if (!is_word_start(lexer->lookahead)) return false;
  if (!read_word(lexer, word)) return false;
  return !is_keyword(word);
}

static bool claim(TSLexer *lexer, enum TokenType type) {
  lexer->result_symbol = type;
  return true;
}

static bool claim_command(MatlabScanner *s, TSLexer *lexer, bool with_arguments) {
  /* With arguments, the next scans go to scan_command_argument until one of them clears the flag;
     without them, the next scan reads ordinary code again. */
  s->in_command = with_arguments;
  return claim(lexer, COMMAND_NAME);
}

/* A word followed by the end of its line: the catch variable where one is
 * read, otherwise a command without arguments. */
static bool claim_line_end_word(MatlabScanner *s, TSLexer *lexer, const bool *valid) {
  if (valid[CATCH_IDENTIFIER]) return claim(lexer, CATCH_IDENTIFIER);
  return claim_command(s, lexer, false);
}

/* Operators that make an expression when blanks stand on both sides: "a - b" subtracts, while "a
   -b" calls the command a with the argument "-b". */
static bool is_spaced_operator(int32_t p) {
  switch (p) {
    case '!': case '&': case '*': case '+': case '-': case '/': case '<':
    case '>': case '@': case '\\': case '^': case '|':
      return true;
    default:
      return false;
  }
}

/* Decides whether a statement starts with a command, an identifier or neither. The token is the
   first word alone; its end is marked as soon as the word is read, and the rest of the line is
   look-ahead that tells "hold on" from "x = 1". */
static bool scan_command(MatlabScanner *s, TSLexer *lexer, const bool *valid) {
  if (lexer->lookahead == '!') {
    advance(lexer);
    advance_over_blanks(lexer);
    /* The name takes in the "!", blanks after it and the program: in "!ls -l" the token is "!ls"
       and "-l" is left as an argument. */
    while (!at_eof(lexer) && lexer->lookahead != ' ' && !is_line_break(lexer->lookahead)) {
      advance(lexer);
    }
    lexer->result_symbol = COMMAND_NAME;
    mark(lexer);
    advance_over_blanks(lexer);
    bool more = !(is_line_break(lexer->lookahead) || at_eof(lexer));
    /* Both flags stay clear when nothing follows on the line, so that the next line is not read as
       arguments. */
    s->in_command = more;
    s->in_shell_escape = more;
    return true;
  }

  if (!is_word_start(lexer->lookahead)) return false;

  char word[MAX_WORD + 1];
  bool complete = read_word(lexer, word);
  mark(lexer);

  if (complete) {
    if (lexer->lookahead == '.') {
      if (strcmp(word, "get") == 0 || strcmp(word, "set") == 0) return false;
      advance(lexer);
      if (lexer->lookahead != '.') {
        /* The token still ends after the first word. For "pkg.fn arg" the name is "pkg", and
           scan_command_argument then reads ".fn" and "arg". */
        if (is_dotted_command(lexer)) return claim_command(s, lexer, true);
        return claim(lexer, EXTERNAL_IDENTIFIER);
      }
      advance(lexer);
      if (lexer->lookahead != '.') return claim(lexer, EXTERNAL_IDENTIFIER);
      advance(lexer);
      /* Three dots directly after the word are a continuation: an ordinary word is then an
         identifier, while a keyword is declined except in the case below. */
      if (!is_keyword(word)) return claim(lexer, EXTERNAL_IDENTIFIER);
      if (strcmp(word, "enumeration") == 0) {
        int flags = consume_whitespaces(lexer);
        /* "enumeration" continued onto a line that begins with "(" reads as an identifier, not as
           the start of a block. */
        if ((flags & 2) && lexer->lookahead == '(') return claim(lexer, EXTERNAL_IDENTIFIER);
      }
      return false;
    }

    /* These words start blocks but are also command names. Another word on the same line makes a
       command, as in "methods foo"; "methods" alone or "methods (Static)" is declined here. */
    if (strcmp(word, "methods") == 0 || strcmp(word, "arguments") == 0 ||
        strcmp(word, "enumeration") == 0 || strcmp(word, "events") == 0) {
      lexer->result_symbol = COMMAND_NAME;
      advance_over_blanks(lexer);
      if (is_word_start(lexer->lookahead)) {
        s->in_command = 1;
        return true;
      }
      return false;
    }

    if (is_keyword(word)) return false;
  }

  int32_t c = lexer->lookahead;
  if (at_eof(lexer) || is_line_break(c) || c == ',' || c == ';') {
    return claim_line_end_word(s, lexer, valid);
  }
  /* Arguments have to be set off by a space, so "x=1" and "f(2)" start with an identifier. */
  if (c != ' ') return claim(lexer, EXTERNAL_IDENTIFIER);

  int flags = consume_whitespaces(lexer);
  if (flags & 2) return claim_line_end_word(s, lexer, valid);

  if (lexer->lookahead == '.') {
    /* A single dot is passed and the character after it decides below: in "x .* y" the "*" with a
       blank after it gives an identifier, in "x ./file" the "/" directly before text gives a
       command. */
    advance(lexer);
    if (lexer->lookahead == '.') {
      advance(lexer);
      if (lexer->lookahead == '.') {
        advance(lexer);
        return claim(lexer, EXTERNAL_IDENTIFIER);
      }
    }
  }

  lexer->result_symbol = COMMAND_NAME;
  advance_over_blanks(lexer);
  c = lexer->lookahead;

  if (at_eof(lexer)) {
    if (valid[CATCH_IDENTIFIER]) return claim(lexer, CATCH_IDENTIFIER);
    return claim_command(s, lexer, false);
  }
  if (is_line_break(c) || c == ',' || c == ';' || c == '%') {
    if (valid[CATCH_IDENTIFIER]) return claim(lexer, CATCH_IDENTIFIER);
    /* Counts as having arguments although none may follow: scan_command_argument ends the command
       itself when it meets the ",", ";" or "%". */
    return claim_command(s, lexer, true);
  }
  if (c == '\'') return claim_command(s, lexer, true);
  /* "f (1)" is a call, and "x = 1" and "x == 1" are an assignment and a comparison, in spite of
     the space. */
  if (c == '(' || c == ')' || c == '=') return claim(lexer, EXTERNAL_IDENTIFIER);
  if (is_ascii_letter(c) || is_digit(c) || c == '_') return claim_command(s, lexer, true);
  if (c >= 0xC0) return claim_command(s, lexer, true);
  if (c >= 0x7F || c < 0x20) return false;

  /* Any other ASCII punctuation character. */
  int32_t p = c;
  advance(lexer);
  int32_t d = lexer->lookahead;
  /* An operator with nothing after it has no right operand, so "x +" is a command with the
     argument "+". */
  if (at_eof(lexer) || is_line_break(d) || d == ',' || d == ';') {
    return claim_command(s, lexer, true);
  }
  if (is_blank(d)) {
    if (!is_spaced_operator(p)) return claim_command(s, lexer, true);
    advance_over_blanks(lexer);
    int32_t e = lexer->lookahead;
    if (at_eof(lexer) || is_line_break(e) || e == ',' || e == ';') {
      return claim_command(s, lexer, true);
    }
    return claim(lexer, EXTERNAL_IDENTIFIER);
  }
  advance(lexer);
  /* A two-character operator needs a space after it to count as one: "x <= y" starts with an
     identifier, "x <=y" is a command. */
  if (lexer->lookahead != ' ') return claim_command(s, lexer, true);
  if ((p == '&' && d == '&') || (p == '|' && d == '|') || (p == '<' && d == '=') ||
      (p == '>' && d == '=') || (p == '~' && d == '=')) {
    return claim(lexer, EXTERNAL_IDENTIFIER);
  }
  return claim_command(s, lexer, true);
}

static void end_command(MatlabScanner *s) {
  s->in_command = 0;
  s->command_continued = 0;
}

/* Ends an argument before the current character, then looks past the blanks to see whether the
   command is over. That has to be settled with this token: scan skips line breaks before it tests
   in_command, so a flag left set would turn the next line into arguments. */
static bool finish_argument(MatlabScanner *s, TSLexer *lexer) {
  mark(lexer);
  lexer->result_symbol = COMMAND_ARGUMENT;
  advance_over_blanks(lexer);
  int32_t c = lexer->lookahead;
  if (at_eof(lexer) || is_line_break(c) || c == ',' || c == ';') end_command(s);
  return true;
}

static bool finish_argument_at_eof(MatlabScanner *s, TSLexer *lexer) {
  end_command(s);
  mark(lexer);
  lexer->result_symbol = COMMAND_ARGUMENT;
  return true;
}

/* Reads one argument of the command, or the comment or continuation found in its place, and clears
   the command state at the end of the line or input. */
static bool scan_command_argument(MatlabScanner *s, TSLexer *lexer, const bool *valid) {
  if (!valid[COMMAND_ARGUMENT]) return false;

  if (s->in_shell_escape) {
    if (at_eof(lexer)) return false;
    while (!at_eof(lexer) && lexer->lookahead != ' ' && !is_line_break(lexer->lookahead)) {
      advance(lexer);
    }
    mark(lexer);
    lexer->result_symbol = COMMAND_ARGUMENT;
    while (is_blank(lexer->lookahead)) advance(lexer);
    /* Both flags go with the last argument on the line, before the next scan can skip the line
       break. */
    if (at_eof(lexer) || is_line_break(lexer->lookahead)) {
      s->in_command = 0;
      s->in_shell_escape = 0;
    }
    return true;
  }

  if (at_eof(lexer)) return false;

  int32_t c = lexer->lookahead;
  int depth = 0;
  bool quote = false;

  /* Gives an empty argument before a "," or ";", and finish_argument then ends the command. */
  if (is_space(c) || c == ',' || c == ';') return finish_argument(s, lexer);

  if (c == '%') {
    /* Cleared first, because what follows the comment is a new statement. */
    end_command(s);
    return scan_comment(s, lexer, false, false, false, 0);
  }

  if (c == '.') {
    mark(lexer);
    lexer->result_symbol = COMMAND_ARGUMENT;
    advance(lexer);
    if (lexer->lookahead == '.') {
      advance(lexer);
      if (lexer->lookahead == '.') {
        advance(lexer);
        advance_to_line_end(lexer);
        /* The line break is left out, and in_command stays set: the next scan skips the break and
           reads the following line as further arguments. */
        mark(lexer);
        lexer->result_symbol = LINE_CONTINUATION;
        return true;
      }
    }
    if (at_eof(lexer)) return finish_argument_at_eof(s, lexer);
  } else {
    /* Any depth other than 0 keeps blanks and commas inside the argument, and that includes the -1
       of a leading closing bracket. */
    if (c == '(' || c == '[' || c == '{') depth = 1;
    else if (c == ')' || c == ']' || c == '}') depth = -1;
    quote = c == '\'';
    advance(lexer);
    if (at_eof(lexer)) return finish_argument_at_eof(s, lexer);
  }

  for (;;) {
    c = lexer->lookahead;
    /* Outside quotes and brackets a blank, "," or ";" ends the argument. Inside brackets a ";" or
       a line break does, and inside quotes just a line break, so "x(a, b)" stays one argument. */
    if (!quote && depth == 0) {
      if (c == ',' || c == ';' || is_space(c)) return finish_argument(s, lexer);
    } else {
      if (is_line_break(c)) return finish_argument(s, lexer);
      if (c == ';' && !quote) return finish_argument(s, lexer);
    }

    /* In a quoted part outside brackets, brackets, "%" and dots are plain text, so the argument
       '50%' is kept whole. */
    if (!(quote && depth == 0)) {
      if (c == '(' || c == '[' || c == '{') {
        depth++;
      } else if (c == '%') {
        end_command(s);
        mark(lexer);
        lexer->result_symbol = COMMAND_ARGUMENT;
        return true;
      } else if (c == '.') {
        /* The argument ends here if "..." follows; otherwise a later mark moves its end further
           on. */
        mark(lexer);
        lexer->result_symbol = COMMAND_ARGUMENT;
        advance(lexer);
        if (lexer->lookahead == '.') {
          advance(lexer);
          if (lexer->lookahead == '.') {
            /* The dots are look-ahead and will be read again; the flag sends the next scan to
               scan_comment for them. */
            s->command_continued = 1;
            return true;
          }
        }
        if (at_eof(lexer)) return finish_argument_at_eof(s, lexer);
        /* Goes round without advancing, so the character after the dot is tested like any other
           and a blank there still ends the argument. */
        continue;
      } else if (c == ')' || c == ']' || c == '}') {
        depth--;
      }
    }
    /* A doubled quote flips this twice and leaves the argument quoted. */
    if (c == '\'') quote = !quote;
    advance(lexer);
    if (at_eof(lexer)) return finish_argument_at_eof(s, lexer);
  }
}

/* ---- Multiple-output left sides ----------------------------------------- */

/* Advances over a "." and up to two more; three dots are a continuation,
 * passed over to the end of its line and one line-break character.
 * Returns the number of dots. */
static int pass_dots(TSLexer *lexer) {
  int n = 0;
  while (lexer->lookahead == '.' && n < 3) {
    advance(lexer);
    n++;
  }
  if (n == 3) {
    advance_to_line_end(lexer);
    if (is_line_break(lexer->lookahead)) advance(lexer);
  }
  return n;
}

/* Accepts "[" as the start of an output list if the matching "]" is followed by a single "=". "[a,
   b] = f(x)" qualifies, "[a, b] == c" and "[1 2]" do not. The token is the bracket alone. */
static bool scan_multioutput_var_start(TSLexer *lexer) {
  advance(lexer);
  mark(lexer);
  lexer->result_symbol = MULTIOUTPUT_VARIABLE_START;
  if (at_eof(lexer)) return false;

  int depth = 0;
  for (;;) {
    if (lexer->lookahead == '.') pass_dots(lexer);
    int32_t c = lexer->lookahead;
    if (c == '[') {
      depth++;
      advance(lexer);
      c = lexer->lookahead;
    }
    if (c == ']') {
      if (depth == 0) break;
      depth--;
    }
    advance(lexer);
    if (at_eof(lexer)) return false;
  }

  advance(lexer);
  for (;;) {
    if (at_eof(lexer)) break;
    int32_t c = lexer->lookahead;
    if (c == '.') {
      /* Blanks and continuations may stand between the "]" and the "=". */
      if (pass_dots(lexer) == 3) continue;
      if (is_blank(lexer->lookahead)) continue;
      break;
    }
    if (is_blank(c)) {
      advance(lexer);
      continue;
    }
    break;
  }

  if (lexer->lookahead != '=') return false;
  advance(lexer);
  return lexer->lookahead != '=';
}

/* ---- Entry points ------------------------------------------------------- */

void *tree_sitter_matlab_external_scanner_create(void) {
  /* Zeroed memory is the starting state: no command, no open string, nothing pending. If the
     allocation fails the result is NULL, which serialize, deserialize and scan test for and free
     accepts. */
  return calloc(1, sizeof(MatlabScanner));
}

void tree_sitter_matlab_external_scanner_destroy(void *payload) { free(payload); }

unsigned tree_sitter_matlab_external_scanner_serialize(void *payload, char *buffer) {
  MatlabScanner *s = (MatlabScanner *)payload;
  if (s == NULL) return 0;
  buffer[0] = (char)s->in_command;
  buffer[1] = (char)s->command_continued;
  buffer[2] = (char)s->in_shell_escape;
  buffer[3] = (char)s->string_delimiter;
  buffer[4] = (char)s->pending_entry_delimiter;
  return STATE_SIZE;
}

void tree_sitter_matlab_external_scanner_deserialize(void *payload, const char *buffer,
                                                     unsigned length) {
  MatlabScanner *s = (MatlabScanner *)payload;
  if (s == NULL) return;
  if (length == 0) {
    /* The start of a parse: nothing a previous parse or a declined scan
     * left behind may carry over. */
    memset(s, 0, sizeof(*s));
    return;
  }
  /* A buffer of any other size leaves the state as it was. */
  if (length != STATE_SIZE) return;
  s->in_command = buffer[0] != 0;
  s->command_continued = buffer[1] != 0;
  s->in_shell_escape = buffer[2] != 0;
  /* Restored as a character, unlike the flags, since scan_string compares it with the text. */
  s->string_delimiter = (uint8_t)buffer[3];
  s->pending_entry_delimiter = buffer[4] != 0;
}

bool tree_sitter_matlab_external_scanner_scan(void *payload, TSLexer *lexer,
                                              const bool *valid_symbols) {
  MatlabScanner *s = (MatlabScanner *)payload;
  if (s == NULL) return false;

  /* Comes before white space is skipped and before any other test, so the empty delimiter directly
     follows its continuation. Clearing the flag first makes it appear once. */
  if (s->pending_entry_delimiter) {
    s->pending_entry_delimiter = 0;
    mark(lexer);
    lexer->result_symbol = ENTRY_DELIMITER;
    return true;
  }

  /* Has to come before the skipping below, because blanks inside a string are content. */
  if (s->string_delimiter != 0) return scan_string(s, valid_symbols, lexer);

  int flags = 0;
  while (is_space(lexer->lookahead) && !at_eof(lexer)) {
    /* The same summary as consume_whitespaces makes, but with skip, which keeps the white space
       out of the token. */
    flags = is_line_break(lexer->lookahead) ? 7 : ((flags & 2) | 1);
    skip(lexer);
  }

  int32_t c = lexer->lookahead;
  /* Within a command this is reached after an argument that stopped at "..."; otherwise "%" and
     "." are left to scan_command_argument. After a line break a leading dot is not tried as a
     continuation or an operator. */
  if ((s->command_continued || !s->in_command) && valid_symbols[COMMENT] &&
      (c == '%' || (c == '.' && (flags & 2) == 0))) {
    return scan_comment(s, lexer, valid_symbols[ENTRY_DELIMITER],
                        valid_symbols[DOT_TRANSPOSE], valid_symbols[ERROR_SENTINEL], flags);
  }

  if (s->in_command) return scan_command_argument(s, lexer, valid_symbols);

  /* The token is empty. It is withheld during recovery and when a line break was skipped on the
     way to the end. */
  if (valid_symbols[END_OF_FILE] && !valid_symbols[ERROR_SENTINEL] && at_eof(lexer) &&
      (flags & 2) == 0) {
    mark(lexer);
    lexer->result_symbol = END_OF_FILE;
    return true;
  }

  /* Tested before the string start, since both begin with the same quote: in "a'" it transposes,
     and after white space, as in "[a 'b']", it may open a string. */
  if (flags == 0 && valid_symbols[TRANSPOSE] && c == '\'') {
    advance(lexer);
    mark(lexer);
    lexer->result_symbol = TRANSPOSE;
    return true;
  }

  if (valid_symbols[SINGLE_QUOTE_STRING_START] && c == '\'') {
    advance(lexer);
    /* Set right after the quote, so the search for the closing quote does not lengthen the token. */
    mark(lexer);
    /* Open the string only when it closes on this line. */
    while (!at_eof(lexer) && lexer->lookahead != '\n') {
      if (lexer->lookahead == '\'') {
        s->string_delimiter = '\'';
        lexer->result_symbol = SINGLE_QUOTE_STRING_START;
        return true;
      }
      advance(lexer);
    }
    return false;
  }

  if (valid_symbols[DOUBLE_QUOTE_STRING_START] && c == '"') {
    /* Unlike a single quote, a double quote opens a string without a search for its end. */
    s->string_delimiter = '"';
    advance(lexer);
    mark(lexer);
    lexer->result_symbol = DOUBLE_QUOTE_STRING_START;
    return true;
  }

  if (valid_symbols[MULTIOUTPUT_VARIABLE_START] && c == '[') {
    /* While the parser recovers, the look-ahead to the matching "]" would
     * be read again from every "[" it skips, to the end of the text when
     * none closes; the main lexer takes the bracket there instead. */
    if (valid_symbols[ERROR_SENTINEL]) return false;
    return scan_multioutput_var_start(lexer);
  }
  /* Comes before the tests for commands and identifiers, so inside brackets a word is not taken
     for a command name. */
  if (valid_symbols[ENTRY_DELIMITER]) return scan_entry_delimiter(lexer, flags);

  if (valid_symbols[COMMAND_NAME]) {
    s->in_command = 0;
    s->in_shell_escape = 0;
    return scan_command(s, lexer, valid_symbols);
  }

  /* An identifier has to be on the line where the scan began; after a line break it is declined
     here. */
  if (valid_symbols[EXTERNAL_IDENTIFIER] && (flags & 2) == 0) {
    s->in_command = 0;
    s->in_shell_escape = 0;
    return scan_identifier(lexer);
  }

  return false;
}
