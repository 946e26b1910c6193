// The parsing runtime's own lexer over an in-memory input, driven the way the
// parser drives it around an external scanner call, for the scanner fuzzer.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct TSLanguage;
struct TSLexer;
typedef struct QmFuzzLexer QmFuzzLexer;

// Called when a scanner keeps calling advance at the end of the input.
typedef void (*QmFuzzLoopHandler)(uint64_t advances_at_eof);

QmFuzzLexer *qm_fuzz_lexer_new(QmFuzzLoopHandler on_loop);
void qm_fuzz_lexer_delete(QmFuzzLexer *self);

// The input (kept by the caller while in use) and its included ranges as
// [begin, end) byte pairs, ascending; no pairs: the whole input. With `log`,
// the lexer formats its debug messages as under a parser with a logger.
void qm_fuzz_lexer_set_input(QmFuzzLexer *self, const char *input, uint32_t length,
                             const uint32_t *range_bytes, uint32_t range_count, bool log);

// Moves to `byte` (the first included position at or after it) and starts a
// token there; the returned lexer goes to the scanner.
struct TSLexer *qm_fuzz_lexer_start(QmFuzzLexer *self, uint32_t byte);

// Ends the token as the parser does after a scan; gives its start and end.
void qm_fuzz_lexer_finish(QmFuzzLexer *self, uint32_t *token_start, uint32_t *token_end);

// The byte position after skipping `characters` characters from `byte`, as
// the parser's own lexer would consume them.
uint32_t qm_fuzz_lexer_skip(QmFuzzLexer *self, uint32_t byte, uint32_t characters);

// Advances made by the scanner in the current token, and how many of them at
// the end of the input.
uint64_t qm_fuzz_lexer_advances(const QmFuzzLexer *self);

// Highest external lex state of the record's parse states (0: none).
uint32_t qm_fuzz_external_lex_state_count(const struct TSLanguage *language);
// The valid-token row of an external lex state (1 ... count).
const bool *qm_fuzz_external_lex_state_row(const struct TSLanguage *language, uint32_t state);
// The parse state the runtime uses while recovering from an error.
uint32_t qm_fuzz_error_external_lex_state(const struct TSLanguage *language);

#ifdef __cplusplus
}
#endif
