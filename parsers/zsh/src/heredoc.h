// Here-documents of the Zsh scanner: the "<<", "<<-" and "<<<" operators,
// the delimiter word after them, the body and its pieces around expansions,
// and the delimiter line that ends it. Every routine works on the last
// pending entry, the one whose operator was read most recently.
// Included by scanner.c after the shared state and helpers.

// The longest delimiter, NUL included, that a saved state can hold next to
// its header and the entry's own record.
#define HEREDOC_DELIMITER_LIMIT (STATE_LIMIT - HEADER_SIZE - 7)

// "<<", "<<-" or "<<<" at the lookahead "<", where one of the three is
// valid. The text decides which of them it is, so `valid` is not read;
// "<<" and "<<-" open a pending here-document.
static bool scan_heredoc_operator(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  (void)valid;
  advance(lexer);
  if (lexer->lookahead != '<') return false;
  advance(lexer);
  if (lexer->lookahead == '=') return false;
  if (lexer->lookahead == '<') {
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = HERESTRING_ARROW;
    return true;
  }
  bool dash = lexer->lookahead == '-';
  if (dash) advance(lexer);
  // Room for the entry's record with the shortest delimiter (one byte and
  // its NUL), so that the state stays savable.
  if (scanner->heredocs.size >= 255 || !state_has_room(scanner, 7 + 2)) return false;
  HeredocEntry entry = {0};
  entry.strip_indent = dash;
  array_push(&scanner->heredocs, entry);
  lexer->mark_end(lexer);
  lexer->result_symbol = dash ? HEREDOC_ARROW_DASH : HEREDOC_ARROW;
  return true;
}

static bool heredoc_at_end(TSLexer *lexer) { return lexer->lookahead == 0 || lexer->eof(lexer); }

// Adds one character of the delimiter, keeping room for its NUL.
static bool heredoc_delimiter_push(HeredocEntry *entry, int32_t c) {
  if (entry->delimiter.size + 2 > HEREDOC_DELIMITER_LIMIT) return false;
  array_push(&entry->delimiter, (char)(c & 0xFF));
  return true;
}

// Takes one character of the delimiter word, a backslash taking the one
// after it; false when the word cannot go on.
static bool heredoc_take_char(HeredocEntry *entry, TSLexer *lexer) {
  int32_t c = lexer->lookahead;
  if (c == '\\') {
    advance(lexer);
    if (heredoc_at_end(lexer)) return false;
    c = lexer->lookahead;
  }
  bool pushed = heredoc_delimiter_push(entry, c);
  advance(lexer);
  return pushed;
}

// The delimiter word after the operator. A word that begins with a quote or
// a backslash makes the body literal; quotes and backslashes are removed.
static bool scan_heredoc_start(HeredocEntry *entry, TSLexer *lexer) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  lexer->result_symbol = HEREDOC_START;
  int32_t first = lexer->lookahead;
  entry->literal_body = first == '"' || first == '\'' || first == '\\';
  array_clear(&entry->delimiter);
  bool ok = true;
  if (heredoc_at_end(lexer)) {
    ok = false;
  } else if (first == '"' || first == '\'') {
    advance(lexer);
    int32_t c = lexer->lookahead;
    if (heredoc_at_end(lexer) || c == first || c == '\n' || c == '\r') {
      if (c == first) advance(lexer);
      ok = false;
    }
    while (ok) {
      c = lexer->lookahead;
      if (heredoc_at_end(lexer) || c == first || c == '\n' || c == '\r') break;
      if (!heredoc_take_char(entry, lexer)) ok = false;
    }
    if (ok && lexer->lookahead == first) advance(lexer);
  } else {
    if (first == '\\') {
      advance(lexer);
      if (heredoc_at_end(lexer)) ok = false;
    }
    while (ok && !heredoc_at_end(lexer) && !quillmere_iswspace(lexer->lookahead)) {
      if (!heredoc_take_char(entry, lexer)) ok = false;
    }
  }
  if (!ok) {
    array_clear(&entry->delimiter);
    return false;
  }
  array_push(&entry->delimiter, '\0');
  lexer->mark_end(lexer);
  return true;
}

// Reads the current line while it matches the delimiter; true when the
// whole delimiter was read. What follows it on the line stays unread.
static bool scan_heredoc_end_identifier(HeredocEntry *entry, TSLexer *lexer) {
  array_clear(&entry->end_candidate);
  // A delimiter restored from arbitrary bytes may lack its NUL: never
  // compare past its end.
  for (uint32_t i = 0; i < entry->delimiter.size; i++) {
    int32_t c = lexer->lookahead;
    if (heredoc_at_end(lexer) || c == '\n') break;
    if (c != (unsigned char)entry->delimiter.contents[i]) break;
    array_push(&entry->end_candidate, (char)(c & 0xFF));
    advance(lexer);
  }
  array_push(&entry->end_candidate, '\0');
  return entry->delimiter.size > 0 && entry->end_candidate.size == entry->delimiter.size &&
         memcmp(entry->end_candidate.contents, entry->delimiter.contents,
                entry->delimiter.size) == 0;
}

// A piece that ends right before its body's end line: the column where
// the delimiter starts is remembered, and the piece is marked as standing
// before a here-document line, so that the next call takes the end line
// there and only there (never right after an expansion that a delimiter
// follows in the middle of a line).
static bool heredoc_ends_before_delimiter(ZshScanner *scanner, TSLexer *lexer,
                                          const HeredocEntry *entry) {
  // The comparison read one character per delimiter byte, none of them a
  // line feed.
  uint32_t width = entry->end_candidate.size - 1;
  uint32_t column = lexer->get_column(lexer);
  column = column >= width ? column - width : 0;
  scanner->saved_column = column > 65535 ? 65535 : (uint16_t)column;
  scanner->saved_column_valid = true;
  scanner->after_heredoc_redirect_newline = true;
  return true;
}

// While the parser recovers: the lookahead may begin the last entry's
// delimiter at the start of a line. The column is only asked for where the
// first character matches.
static bool heredoc_may_end_here(const HeredocEntry *entry, TSLexer *lexer) {
  if (entry->delimiter.size == 0 || heredoc_at_end(lexer)) return false;
  if (lexer->lookahead != (unsigned char)entry->delimiter.contents[0]) return false;
  return lexer->get_column(lexer) == 0;
}

// White space inside a body line.
static bool heredoc_is_blank(int32_t c) { return c != '\n' && quillmere_iswspace(c); }

// One piece of the last entry's body: `middle_symbol` when it ends before
// an expansion, `end_symbol` when it ends before the delimiter line or at
// the end of the input. The pairs in use are (_heredoc_body_beginning,
// heredoc_body) for the first piece and (heredoc_content, heredoc_end) for
// the pieces after an expansion.
static bool scan_heredoc_content(ZshScanner *scanner, TSLexer *lexer,
                                 enum TokenType middle_symbol, enum TokenType end_symbol) {
  assert(scanner->heredocs.size > 0);
  HeredocEntry *entry = array_back(&scanner->heredocs);
  // The piece holds text; before that, line feeds and blanks are skipped.
  bool has_text = false;
  // The piece holds at least one character.
  bool consumed = false;
  // This call has set the piece's end.
  bool marked = false;
  for (;;) {
    int32_t c = lexer->lookahead;
    if (c == '\\') {
      advance(lexer);
      advance(lexer);
      has_text = consumed = true;
      continue;
    }
    if (c == '$') {
      if (entry->literal_body) {
        advance(lexer);
        has_text = consumed = true;
        continue;
      }
      if (!has_text) {
        // The expansion comes at once: only the first piece of a body is
        // then produced, empty, to open it.
        if (middle_symbol != HEREDOC_BODY_BEGINNING) return false;
        lexer->mark_end(lexer);
        lexer->result_symbol = middle_symbol;
        entry->body_started = true;
        return true;
      }
      lexer->mark_end(lexer);
      marked = true;
      lexer->result_symbol = middle_symbol;
      entry->body_started = true;
      advance(lexer);
      c = lexer->lookahead;
      if (quillmere_iswalpha(c) || c == '(' || c == '{') return true;
      // Not an expansion: the "$" is text.
      has_text = consumed = true;
      continue;
    }
    if (c == '\n') {
      // A piece never begins with the line feed after an expansion.
      lexer->advance(lexer, !has_text);
      if (has_text) consumed = true;
      if (entry->strip_indent) {
        while (quillmere_iswspace(lexer->lookahead)) {
          advance(lexer);
          consumed = true;
        }
      }
      lexer->result_symbol = entry->body_started ? middle_symbol : end_symbol;
      lexer->mark_end(lexer);
      marked = true;
      if (scan_heredoc_end_identifier(entry, lexer)) {
        return heredoc_ends_before_delimiter(scanner, lexer, entry);
      }
      if (entry->end_candidate.size > 1) consumed = true;
      has_text = true;
      continue;
    }
    if (heredoc_at_end(lexer)) {
      if (!lexer->eof(lexer) || !has_text) return false;
      // A piece at the end of the input is never empty, except the end
      // that closes a body cut after an expansion.
      if (!consumed && end_symbol != HEREDOC_END) return false;
      // The body was not closed: the entry stays, but can no longer end.
      entry->literal_body = false;
      entry->body_started = false;
      entry->strip_indent = false;
      array_clear(&entry->delimiter);
      lexer->result_symbol = end_symbol;
      // The piece runs to the end of the input, so that none of the body's
      // last line is left to be read as commands.
      lexer->mark_end(lexer);
      return true;
    }
    // A body line that the line feed above did not reach: the first line of
    // a body (wherever the newline before it left the lexer) or a line after
    // an escaped line feed.
    bool line_start =
        lexer->get_column(lexer) == 0 || (middle_symbol == HEREDOC_BODY_BEGINNING && !has_text);
    if (!line_start) {
      advance(lexer);
      has_text = consumed = true;
      continue;
    }
    // Blanks only: the delimiter is looked for on this line, and a line
    // feed is left to the case above.
    bool had_text = has_text;
    while (heredoc_is_blank(lexer->lookahead)) {
      lexer->advance(lexer, !has_text);
      if (has_text) consumed = true;
    }
    if (end_symbol == SIMPLE_HEREDOC_BODY) {
      lexer->result_symbol = SIMPLE_HEREDOC_BODY;
      lexer->mark_end(lexer);
      marked = true;
      if (scan_heredoc_end_identifier(entry, lexer)) {
        return heredoc_ends_before_delimiter(scanner, lexer, entry);
      }
    } else {
      lexer->result_symbol = middle_symbol;
      if (scan_heredoc_end_identifier(entry, lexer)) {
        if (!marked) lexer->mark_end(lexer);
        return true;
      }
    }
    bool read_part = entry->end_candidate.size > 1;
    if (read_part) consumed = true;
    // A line feed, an expansion or an escape after the blanks is read by its
    // own case; anything else is text.
    c = lexer->lookahead;
    if (c == '\n' || c == '$' || c == '\\' || heredoc_at_end(lexer)) {
      if (had_text || read_part) has_text = true;
      continue;
    }
    advance(lexer);
    has_text = consumed = true;
  }
}
