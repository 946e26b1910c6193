/*
 * Runs the runtime's lexer without a parser, so that an external scanner can be tried at a chosen
 * byte of an in-memory text. A caller sets the input first, then puts each scanner call between
 * qm_fuzz_lexer_start and qm_fuzz_lexer_finish. The advance pointer the scanner sees is replaced
 * by a counting wrapper, which passes the call on to the runtime's function. The functions at the
 * end need no lexer and look up external lex states in a language record.
 */
#include "fuzz_lexer.h"

#include <stdlib.h>

#include "error_costs.h"
#include "language.h"
#include "lexer.h"

// A scanner calling advance this often at the end of the input, within one
// token, will not stop by itself: advance does nothing there.
#define QM_EOF_ADVANCE_LIMIT 100000u

struct QmFuzzLexer {
  Lexer lexer;  // first: the scanner's TSLexer* is &lexer.data
  void (*runtime_advance)(TSLexer *, bool);
  QmFuzzLoopHandler on_loop;
  const char *input;
  uint32_t length;
  uint64_t advances;
  uint64_t advances_at_eof;
};

static const char *qm_read(void *payload, uint32_t byte, TSPoint point, uint32_t *bytes_read) {
  (void)point;
  QmFuzzLexer *self = payload;
  // Everything from `byte` on goes out in one piece: with length 10, byte 4 gives 6 bytes. A read
  // of zero bytes tells the lexer that the input has ended.
  if (byte >= self->length) {
    *bytes_read = 0;
    return "";
  }
  *bytes_read = self->length - byte;
  return self->input + byte;
}

static void qm_log(void *payload, TSLogType type, const char *message) {
  (void)payload;
  (void)type;
  (void)message;
}

static void qm_advance(TSLexer *lexer, bool skip) {
  QmFuzzLexer *self = (QmFuzzLexer *)lexer;
  self->advances++;
  // The end-of-input count rises only here. From the 100000th such call on, the handler runs at
  // each further one, before the call is passed on.
  if (lexer->eof(lexer) && ++self->advances_at_eof >= QM_EOF_ADVANCE_LIMIT && self->on_loop)
    self->on_loop(self->advances_at_eof);
  self->runtime_advance(lexer, skip);
}

// Counts rows and byte columns from the start of the input, so the cost grows with `byte`. In
// "ab\nc", byte 4 is row 1, column 1; a larger byte gives the same, as it is cut to the length.
static Length qm_length_at(const QmFuzzLexer *self, uint32_t byte) {
  Length at = {0, {0, 0}};
  if (byte > self->length) byte = self->length;
  for (uint32_t i = 0; i < byte; i++) {
    if (self->input[i] == '\n') {
      at.extent.row++;
      at.extent.column = 0;
    } else {
      at.extent.column++;
    }
  }
  at.bytes = byte;
  return at;
}

QmFuzzLexer *qm_fuzz_lexer_new(QmFuzzLoopHandler on_loop) {
  QmFuzzLexer *self = calloc(1, sizeof *self);
  if (!self) return NULL;
  ts_lexer_init(&self->lexer);
  // Saved after ts_lexer_init has filled in the pointer and before it is replaced; otherwise
  // qm_advance would call itself.
  self->runtime_advance = self->lexer.data.advance;
  self->lexer.data.advance = qm_advance;
  self->on_loop = on_loop;
  return self;
}

void qm_fuzz_lexer_delete(QmFuzzLexer *self) {
  if (!self) return;
  ts_lexer_delete(&self->lexer);
  free(self);
}

void qm_fuzz_lexer_set_input(QmFuzzLexer *self, const char *input, uint32_t length,
                             const uint32_t *range_bytes, uint32_t range_count, bool log) {
  // Set before the ranges are built, because qm_length_at reads both fields.
  self->input = input;
  self->length = length;
  TSRange *ranges = NULL;
  if (range_count) {
    ranges = calloc(range_count, sizeof *ranges);
    for (uint32_t i = 0; i < range_count; i++) {
      Length begin = qm_length_at(self, range_bytes[2 * i]);
      Length end = qm_length_at(self, range_bytes[2 * i + 1]);
      ranges[i] = (TSRange){begin.extent, end.extent, begin.bytes, end.bytes};
    }
  }
  ts_lexer_set_included_ranges(&self->lexer, ranges, range_count);
  free(ranges);
  self->lexer.logger = (TSLogger){.payload = NULL, .log = log ? qm_log : NULL};
  // A new input: forget the position, as the parser does for a new parse.
  self->lexer.current_position = (Length){0, {0, 0}};
  ts_lexer_set_input(&self->lexer, (TSInput){
    .payload = self, .read = qm_read, .encoding = TSInputEncodingUTF8, .decode = NULL});
}

TSLexer *qm_fuzz_lexer_start(QmFuzzLexer *self, uint32_t byte) {
  ts_lexer_reset(&self->lexer, qm_length_at(self, byte));
  ts_lexer_start(&self->lexer);
  self->advances = 0;
  self->advances_at_eof = 0;
  return &self->lexer.data;
}

void qm_fuzz_lexer_finish(QmFuzzLexer *self, uint32_t *token_start, uint32_t *token_end) {
  // Must come before the two positions are read: it sets the token end when the scanner marked
  // none.
  uint32_t lookahead_end = 0;
  ts_lexer_finish(&self->lexer, &lookahead_end);
  *token_start = self->lexer.token_start_position.bytes;
  *token_end = self->lexer.token_end_position.bytes;
}

uint32_t qm_fuzz_lexer_skip(QmFuzzLexer *self, uint32_t byte, uint32_t characters) {
  TSLexer *lexer = qm_fuzz_lexer_start(self, byte);
  // Calls the runtime's advance directly, so these steps are not counted. The start above has
  // already cleared the previous token's counts.
  for (uint32_t i = 0; i < characters && !lexer->eof(lexer); i++) self->runtime_advance(lexer, false);
  return self->lexer.current_position.bytes;
}

uint64_t qm_fuzz_lexer_advances(const QmFuzzLexer *self) { return self->advances; }

uint32_t qm_fuzz_external_lex_state_count(const TSLanguage *language) {
  uint32_t count = 0;
  for (uint32_t s = 0; s < language->state_count; s++) {
    uint32_t e = ts_language_lex_mode_for_state(language, (TSStateId)s).external_lex_state;
    if (e > count) count = e;
  }
  return count;
}

const bool *qm_fuzz_external_lex_state_row(const TSLanguage *language, uint32_t state) {
  return ts_language_enabled_external_tokens(language, state);
}

// The result is an external lex state, usable as a row number, not a parse state.
uint32_t qm_fuzz_error_external_lex_state(const TSLanguage *language) {
  return ts_language_lex_mode_for_state(language, ERROR_STATE).external_lex_state;
}
