// Here-documents of the Zsh scanner: the delimiter after "<<", the body
// and its pieces around expansions, and the delimiter line that ends it.
// Included by scanner.c after the shared state and helpers.

// The delimiter word of a here-document: quotes and backslashes are removed
// and make the body literal.
static bool scan_heredoc_start(ZshScanner *scanner, TSLexer *lexer) {
  while (is_blank(lexer->lookahead)) skip(lexer);
  if (scanner->heredocs.size == 0) return false;
  HeredocEntry *entry = array_back(&scanner->heredocs);
  array_clear(&entry->delimiter);
  int32_t quote = 0;
  while (!lexer->eof(lexer)) {
    int32_t c = lexer->lookahead;
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
        advance(lexer);
        continue;
      }
      if (c == '\n' && quote == 0) break;
    } else {
      if (c == '"' || c == '\'') {
        quote = c;
        entry->literal_body = true;
        advance(lexer);
        continue;
      }
      if (c == '\\') {
        entry->literal_body = true;
        advance(lexer);
        if (lexer->eof(lexer)) break;
        c = lexer->lookahead;
      } else if (is_space(c) || c == ';' || c == '&' || c == '|' || c == '<' || c == '>' ||
                 c == '(' || c == ')') {
        break;
      }
    }
    // One byte for this character and one for the closing NUL.
    if (!state_has_room(scanner, 2)) return false;
    array_push(&entry->delimiter, (char)(c & 0xFF));
    advance(lexer);
  }
  if (entry->delimiter.size == 0) return false;
  array_push(&entry->delimiter, '\0');
  lexer->mark_end(lexer);
  lexer->result_symbol = HEREDOC_START;
  return true;
}

// Compares the current line with the delimiter; true when the whole line
// is the delimiter. Reads the line as far as it matches.
static bool line_is_delimiter(HeredocEntry *entry, TSLexer *lexer) {
  if (entry->strip_indent) {
    while (lexer->lookahead == '\t') advance(lexer);
  }
  uint32_t length = entry->delimiter.size > 0 ? entry->delimiter.size - 1 : 0;
  for (uint32_t i = 0; i < length; i++) {
    if (lexer->eof(lexer) || lexer->lookahead != (unsigned char)entry->delimiter.contents[i]) {
      return false;
    }
    advance(lexer);
  }
  return lexer->eof(lexer) || lexer->lookahead == '\n' || lexer->lookahead == '\r';
}

static bool scan_heredoc_end(ZshScanner *scanner, TSLexer *lexer) {
  if (scanner->heredocs.size == 0) return false;
  HeredocEntry *entry = array_back(&scanner->heredocs);
  if (!line_is_delimiter(entry, lexer)) return false;
  lexer->mark_end(lexer);
  heredoc_release(entry);
  (void)array_pop(&scanner->heredocs);
  lexer->result_symbol = HEREDOC_END;
  return true;
}

// The body up to the delimiter line, or up to the first expansion.
static bool scan_heredoc_body(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  if (scanner->heredocs.size == 0) return false;
  HeredocEntry *entry = array_back(&scanner->heredocs);
  if (entry->delimiter.size == 0) return false;
  bool started = entry->body_started;
  bool at_line_start = !started || lexer->get_column(lexer) == 0;
  bool advanced = false;
  for (;;) {
    lexer->mark_end(lexer);
    if (at_line_start) {
      uint32_t column = lexer->get_column(lexer);
      bool delimiter = line_is_delimiter(entry, lexer);
      if (!delimiter && lexer->get_column(lexer) != column) advanced = true;
      if (delimiter) {
        if (!started && !valid[SIMPLE_HEREDOC_BODY]) return false;
        lexer->result_symbol = started ? HEREDOC_CONTENT
                                       : (entry->literal_body || !valid[HEREDOC_BODY_BEGINNING]
                                              ? SIMPLE_HEREDOC_BODY
                                              : SIMPLE_HEREDOC_BODY);
        return true;
      }
    }
    if (lexer->eof(lexer)) {
      // No empty piece at the end of the input: it would repeat forever.
      if (!started || !advanced) return false;
      lexer->result_symbol = HEREDOC_CONTENT;
      return true;
    }
    int32_t c = lexer->lookahead;
    if (c == '$' && !entry->literal_body && started && !advanced) {
      // The expansion itself comes next; a zero-width piece of text here
      // would repeat forever.
      return false;
    }
    if (c == '$' && !entry->literal_body &&
        (started ? valid[HEREDOC_CONTENT] : valid[HEREDOC_BODY_BEGINNING])) {
      lexer->result_symbol = started ? HEREDOC_CONTENT : HEREDOC_BODY_BEGINNING;
      entry->body_started = true;
      return true;
    }
    if (c == '\\' && !entry->literal_body) {
      advance(lexer);
      if (!lexer->eof(lexer)) advance(lexer);
      at_line_start = false;
      advanced = true;
      continue;
    }
    advance(lexer);
    at_line_start = c == '\n';
    advanced = true;
  }
}

static bool scan_heredoc_operator(ZshScanner *scanner, TSLexer *lexer, const bool *valid) {
  advance(lexer);
  if (lexer->lookahead != '<') return false;
  advance(lexer);
  if (lexer->lookahead == '<') {
    if (!valid[HERESTRING_ARROW]) return false;
    advance(lexer);
    lexer->mark_end(lexer);
    lexer->result_symbol = HERESTRING_ARROW;
    return true;
  }
  if (lexer->lookahead == '=') return false;
  bool dash = false;
  if (lexer->lookahead == '-' && valid[HEREDOC_ARROW_DASH]) {
    advance(lexer);
    dash = true;
  } else if (!valid[HEREDOC_ARROW]) {
    return false;
  }
  // A pending entry with the shortest delimiter (one byte and its NUL).
  if (scanner->heredocs.size >= 255 || !state_has_room(scanner, 7 + 2)) return false;
  HeredocEntry entry = {0};
  entry.strip_indent = dash;
  array_push(&scanner->heredocs, entry);
  lexer->mark_end(lexer);
  lexer->result_symbol = dash ? HEREDOC_ARROW_DASH : HEREDOC_ARROW;
  return true;
}
