// External scanner for TLA+.
//
// It produces the tokens that depend on layout and context: the start, the
// items and the end of vertically aligned conjunction and disjunction lists
// (by the columns of their bullets), the opening of proof levels and the
// beginning of proof steps (by their step numbers), some keywords whose
// meaning depends on that state, and the text outside modules. Every PlusCal
// algorithm starts with a fresh context; the context around it is saved, in
// its serialized form, and restored when the algorithm ends.

// The state checks must hold in every build.
#undef NDEBUG
#include <assert.h>

#include "tree_sitter/parser.h"
#include "tree_sitter/array.h"
#include "quillmere_charclass.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

// The order must match the external token list of the grammar, because `valid_symbols` is indexed
// by these values and `result_symbol` carries them back to the parser. `ERROR_SENTINEL` is never
// produced; `nested_scan` reads it to notice error recovery and then declines.
enum TokenType {
  EXTRAMODULAR_TEXT,
  EXTRAMODULAR_TEXT_AFTER_MODULE,
  INDENT,
  BULLET,
  DEDENT,
  BEGIN_PROOF,
  BEGIN_PROOF_STEP,
  PROOF_KEYWORD,
  BY_KEYWORD,
  OBVIOUS_KEYWORD,
  OMITTED_KEYWORD,
  QED_KEYWORD,
  WEAK_FAIRNESS,
  STRONG_FAIRNESS,
  PCAL_START,
  PCAL_END,
  DOUBLE_EXCL,
  ERROR_SENTINEL,
};

// The values are written as one byte each into the saved state, so they have to fit a signed byte.
typedef enum {
  JunctKind_CONJUNCTION = 0,
  JunctKind_DISJUNCTION = 1,
} JunctKind;

// One open list: the operator of its bullets and the column they share. The column is 16 bits wide
// here and in the serialized form.
typedef struct {
  JunctKind kind;
  int16_t column;
} JunctList;

// The layout state of one context. `jlists` is a stack with the innermost list last, and its
// columns strictly increase, because a list is pushed only when its bullet lies to the right of
// the top one. `proof_levels` is a stack that grows by the same rule: only a level above the
// current one is pushed.
typedef struct {
  Array(JunctList) jlists;
  Array(int32_t) proof_levels;
  // The level of the step begun or ended most recently, -1 before any. "<+>" and "<*>" carry no
  // number, so their level is computed from it.
  int32_t last_step_level;
  // Set by PROOF and cleared by BY, OBVIOUS, OMITTED or the opening of a proof level. While it is
  // set, a step cannot continue the current level.
  bool proof_keyword_pending;
} Scanner;

typedef Array(char) ByteArray;
// A saved context in the byte layout of `scanner_try_serialize`. Each blob owns its buffer.
typedef ByteArray ContextBlob;

// The payload. `enclosing_contexts` is a stack with the outermost context first; lists and proof
// levels are tracked only in `active_context`, and the saved ones stay untouched as bytes until
// they are popped.
typedef struct {
  Array(ContextBlob) enclosing_contexts;
  Scanner active_context;
} NestedScanner;

// What the next lexeme means for layout. The classes differ in how they end a list: a TERMINATOR
// closes it at any column, a CLOSER only where the parser accepts a DEDENT, and OTHER only when it
// stands at or left of the bullet column. A COMMENT changes nothing.
typedef enum {
  LexemeClass_CONJUNCTION,
  LexemeClass_DISJUNCTION,
  LexemeClass_DOUBLE_EXCL,
  LexemeClass_CLOSER,
  LexemeClass_COMMENT,
  LexemeClass_TERMINATOR,
  LexemeClass_PROOF_STEP_ID,
  LexemeClass_PROOF,
  LexemeClass_BY,
  LexemeClass_OBVIOUS,
  LexemeClass_OMITTED,
  LexemeClass_QED,
  LexemeClass_WF,
  LexemeClass_SF,
  LexemeClass_OTHER,
} LexemeClass;

typedef enum {
  ProofStepIdType_STAR = 0,
  ProofStepIdType_PLUS = 1,
  ProofStepIdType_NUMBERED = 2,
  ProofStepIdType_NONE = 3,
} ProofStepIdType;

// `level` is meaningful only for the NUMBERED type; the other types leave it at -1.
typedef struct {
  ProofStepIdType type;
  int32_t level;
} ProofStepIdToken;

// --- Contexts ---------------------------------------------------------------

static void scanner_reset(Scanner *this) {
  // `array_delete` frees the storage and leaves an empty array that can be filled again, so a
  // context stays usable after a reset. The arrays must have been initialized before, or a garbage
  // pointer would be freed.
  array_delete(&this->jlists);
  array_delete(&this->proof_levels);
  this->last_step_level = -1;
  this->proof_keyword_pending = false;
}

// For raw memory, such as the fresh `malloc` block of the payload. On a context already in use it
// would drop the arrays without freeing them; `scanner_reset` is for that.
static void scanner_init(Scanner *this) {
  array_init(&this->jlists);
  array_init(&this->proof_levels);
  this->last_step_level = -1;
  this->proof_keyword_pending = false;
}

// Bytes that a context takes: 9 + 3 n + 4 m. With a buffer, also writes them.
static unsigned scanner_try_serialize(const Scanner *this, char *buffer) {
  // The same walk serves for measuring (null buffer) and for writing, so both give the same size.
  // Two lists and one proof level take 2 + 2*3 + 2 + 4 + 4 + 1 = 19 bytes.
  unsigned offset = 0;
  int16_t jlist_count = (int16_t)this->jlists.size;
  if (buffer) memcpy(&buffer[offset], &jlist_count, sizeof(int16_t));
  offset += sizeof(int16_t);
  for (uint32_t i = 0; i < this->jlists.size; i++) {
    const JunctList *list = array_get(&this->jlists, i);
    if (buffer) {
      buffer[offset] = (char)(int8_t)list->kind;
      // Copied with `memcpy` because the kind byte puts the column at an offset that need not be
      // aligned. Numbers are stored in the byte order of the machine.
      memcpy(&buffer[offset + 1], &list->column, sizeof(int16_t));
    }
    offset += 1 + sizeof(int16_t);
  }
  int16_t level_count = (int16_t)this->proof_levels.size;
  if (buffer) memcpy(&buffer[offset], &level_count, sizeof(int16_t));
  offset += sizeof(int16_t);
  if (this->proof_levels.size > 0) {
    size_t bytes = this->proof_levels.size * sizeof(int32_t);
    if (buffer) memcpy(&buffer[offset], this->proof_levels.contents, bytes);
    offset += (unsigned)bytes;
  }
  if (buffer) memcpy(&buffer[offset], &this->last_step_level, sizeof(int32_t));
  offset += sizeof(int32_t);
  if (buffer) buffer[offset] = this->proof_keyword_pending ? 1 : 0;
  offset += 1;
  return offset;
}

static unsigned scanner_serialize(const Scanner *this, char *buffer) {
  return scanner_try_serialize(this, buffer);
}

// Checks that a context's bytes have the serialized layout, without
// allocating anything: a state the scanner did not write stops the process
// here, before memory is taken that the stop would leave behind.
static void scanner_validate(const char *buffer, unsigned length) {
  // No bytes at all stand for a fresh context, which `scanner_deserialize` restores by its reset
  // alone.
  if (length == 0) return;
  size_t offset = 0;
  int16_t count;
  assert(offset + sizeof(int16_t) <= length);
  memcpy(&count, &buffer[offset], sizeof(int16_t));
  offset += sizeof(int16_t);
  assert(count >= 0);
  for (int16_t i = 0; i < count; i++) {
    assert(offset < length);
    assert(offset + 1 + sizeof(int16_t) <= length);
    offset += 1 + sizeof(int16_t);
  }
  assert(offset + sizeof(int16_t) <= length);
  memcpy(&count, &buffer[offset], sizeof(int16_t));
  offset += sizeof(int16_t);
  assert(count >= 0);
  // The levels, the last step level and the flag are stepped over without being read, so one
  // comparison at the end is enough. It also rejects surplus bytes: with no lists and no levels
  // the length must be exactly 2 + 2 + 4 + 1 = 9.
  offset += (size_t)count * sizeof(int32_t);
  offset += sizeof(int32_t) + 1;
  assert(offset == length);
}

// Restores a context from exactly the bytes that scanner_serialize wrote. The
// bounds are checked before every read, so foreign bytes stop the process
// instead of being read past their end.
static void scanner_deserialize(Scanner *this, const char *buffer, unsigned length) {
  // The reset comes first so that the arrays start empty; growing them below would otherwise
  // append to the old entries and leave the new ones at the wrong index.
  scanner_reset(this);
  if (length == 0) return;
  scanner_validate(buffer, length);

  unsigned offset = 0;
  int16_t jlist_count;
  assert(offset + sizeof(int16_t) <= length);
  memcpy(&jlist_count, &buffer[offset], sizeof(int16_t));
  offset += sizeof(int16_t);
  assert(jlist_count >= 0);
  // Growing raises the size at once, so the loop fills existing elements through `array_get`
  // instead of pushing.
  array_grow_by(&this->jlists, (uint32_t)jlist_count);
  for (int16_t i = 0; i < jlist_count; i++) {
    assert(offset < length);
    assert(offset + 1 + sizeof(int16_t) <= length);
    JunctList *list = array_get(&this->jlists, i);
    list->kind = (JunctKind)(int8_t)buffer[offset];
    memcpy(&list->column, &buffer[offset + 1], sizeof(int16_t));
    offset += 1 + sizeof(int16_t);
  }

  int16_t level_count;
  assert(offset + sizeof(int16_t) <= length);
  memcpy(&level_count, &buffer[offset], sizeof(int16_t));
  offset += sizeof(int16_t);
  assert(level_count >= 0);
  // With no levels the array has no storage, so there is nothing to copy into.
  if (level_count > 0) {
    size_t bytes = (size_t)level_count * sizeof(int32_t);
    assert(offset + bytes <= length);
    array_grow_by(&this->proof_levels, (uint32_t)level_count);
    memcpy(this->proof_levels.contents, &buffer[offset], bytes);
    offset += (unsigned)bytes;
  }

  assert(offset + sizeof(int32_t) + 1 <= length);
  memcpy(&this->last_step_level, &buffer[offset], sizeof(int32_t));
  offset += sizeof(int32_t);
  this->proof_keyword_pending = (buffer[offset] & 1) != 0;
  offset += 1;
  assert(offset == length);
}

// --- The payload ------------------------------------------------------------

static void nested_scanner_init(NestedScanner *this) {
  // The payload comes from `malloc` with undefined contents, so both parts are initialized rather
  // than cleared.
  array_init(&this->enclosing_contexts);
  scanner_init(&this->active_context);
}

static void nested_scanner_clear_enclosing(NestedScanner *this) {
  // The blobs are freed before the array that holds them, since deleting the outer array does not
  // release the buffers its elements point to. Afterwards the array is empty and can be used
  // again.
  for (uint32_t i = 0; i < this->enclosing_contexts.size; i++) {
    array_delete(array_get(&this->enclosing_contexts, i));
  }
  array_delete(&this->enclosing_contexts);
}

// Layout: a 16-bit count of contexts, one 32-bit size for each, then their bytes in the same
// order, outermost first and the active one last. One enclosing context of 9 bytes around an
// active one with a single list (12 bytes) gives 2 + 2*4 + 9 + 12 = 31 bytes.
static unsigned nested_scanner_serialize(NestedScanner *this, char *buffer) {
  uint32_t enclosing = this->enclosing_contexts.size;
  size_t total = sizeof(int16_t) + sizeof(int32_t) * ((size_t)enclosing + 1);
  for (uint32_t i = 0; i < enclosing; i++) {
    total += array_get(&this->enclosing_contexts, i)->size;
  }
  total += scanner_try_serialize(&this->active_context, NULL);
  // The total is computed before the first write, so the buffer is never overrun or left half
  // written. A state that does not fit is saved as length 0, which deserializing turns into a
  // fresh context with nothing enclosing it.
  if (total > TREE_SITTER_SERIALIZATION_BUFFER_SIZE) return 0;

  unsigned offset = 0;
  // The active context is counted too, so the stored depth is at least 1;
  // `nested_scanner_deserialize` asserts this.
  int16_t context_depth = (int16_t)(enclosing + 1);
  memcpy(&buffer[offset], &context_depth, sizeof(int16_t));
  offset += sizeof(int16_t);
  unsigned sizes_offset = offset;
  for (uint32_t i = 0; i < enclosing; i++) {
    int32_t size = (int32_t)array_get(&this->enclosing_contexts, i)->size;
    memcpy(&buffer[offset], &size, sizeof(int32_t));
    offset += sizeof(int32_t);
  }
  // The slot for the active size is reserved here and filled in after the context has been written
  // behind the other blobs.
  unsigned active_size_offset = offset;
  offset += sizeof(int32_t);
  (void)sizes_offset;
  for (uint32_t i = 0; i < enclosing; i++) {
    ContextBlob *blob = array_get(&this->enclosing_contexts, i);
    if (blob->size > 0) {
      memcpy(&buffer[offset], blob->contents, blob->size);
      offset += blob->size;
    }
  }
  int32_t active_size = (int32_t)scanner_serialize(&this->active_context, &buffer[offset]);
  memcpy(&buffer[active_size_offset], &active_size, sizeof(int32_t));
  offset += (unsigned)active_size;
  return offset;
}

// Replaces the whole payload state. The old state is released first, so repeated restores on one
// payload do not leak, and length 0 leaves it as it was after creation.
static void nested_scanner_deserialize(NestedScanner *this, const char *buffer, unsigned length) {
  nested_scanner_clear_enclosing(this);
  scanner_reset(&this->active_context);
  if (length == 0) return;

  unsigned offset = 0;
  int16_t context_depth;
  assert(offset + sizeof(int16_t) <= length);
  memcpy(&context_depth, &buffer[offset], sizeof(int16_t));
  offset += sizeof(int16_t);
  assert(1 <= context_depth);

  assert(offset + sizeof(int32_t) * (size_t)context_depth <= length);
  {
    // Check the whole state before anything is allocated.
    size_t at = offset + sizeof(int32_t) * (size_t)context_depth;
    for (int16_t i = 0; i < context_depth; i++) {
      int32_t size;
      memcpy(&size, &buffer[offset + sizeof(int32_t) * (size_t)i], sizeof(int32_t));
      // The size is tested for a negative value before it is converted to `size_t`, where it would
      // become huge. `at` then stays within `length`, so the next blob starts inside the buffer.
      assert(size >= 0 && at + (size_t)size <= length);
      scanner_validate(&buffer[at], (unsigned)size);
      at += (size_t)size;
    }
    assert(at == length);
  }
  // The new elements are zero-filled, which is the same as an empty array, so each blob can be
  // grown in the loop below without being initialized. At depth 1 nothing is added.
  array_grow_by(&this->enclosing_contexts, (uint32_t)(context_depth - 1));
  // The sizes are copied to an aligned array of their own because `offset` now moves on to the
  // blobs they describe.
  Array(int32_t) context_sizes = array_new();
  array_grow_by(&context_sizes, (uint32_t)context_depth);
  memcpy(context_sizes.contents, &buffer[offset], sizeof(int32_t) * (size_t)context_depth);
  offset += sizeof(int32_t) * (unsigned)context_depth;

  for (int16_t i = 0; i < context_depth - 1; i++) {
    int32_t size = *array_get(&context_sizes, i);
    assert(size >= 0 && (size_t)offset + (size_t)size <= length);
    // A blob of size 0 stays an empty array; popping it later gives a fresh context.
    if (size != 0) {
      ContextBlob *blob = array_get(&this->enclosing_contexts, i);
      array_grow_by(blob, (uint32_t)size);
      memcpy(blob->contents, &buffer[offset], (size_t)size);
      offset += (unsigned)size;
    }
  }

  // The last size belongs to the active context. It has to be read before the temporary array is
  // freed on the next line.
  int32_t active_size = *array_get(&context_sizes, context_depth - 1);
  array_delete(&context_sizes);
  assert(active_size >= 0 && (size_t)offset + (size_t)active_size <= length);
  // The active context is decoded right away, while the enclosing ones were only copied; those are
  // decoded when `pop_enclosing_context` needs them.
  scanner_deserialize(&this->active_context, &buffer[offset], (unsigned)active_size);
  offset += (unsigned)active_size;
  assert(offset == length);
}

// Saves the active context when a PlusCal algorithm starts, and starts afresh.
static void push_enclosing_context(NestedScanner *this) {
  // A first pass without a buffer gives the size to allocate, and the second pass must fill
  // exactly that many bytes.
  unsigned expected_size = scanner_try_serialize(&this->active_context, NULL);
  ContextBlob blob = array_new();
  array_grow_by(&blob, expected_size);
  unsigned actual_size = scanner_serialize(&this->active_context, blob.contents);
  assert(expected_size == actual_size);
  // The push copies the small array header, so the buffer now belongs to `enclosing_contexts` and
  // must not be freed here.
  array_push(&this->enclosing_contexts, blob);
  scanner_reset(&this->active_context);
}

// Restores the context saved when the algorithm that now ends started.
static void pop_enclosing_context(NestedScanner *this) {
  // The stack must not be empty; `nested_scan` checks its size before calling. `blob` points into
  // the stack's own storage, so it is decoded and its buffer freed before the pop removes the
  // entry.
  ContextBlob *blob = array_back(&this->enclosing_contexts);
  scanner_deserialize(&this->active_context, blob->contents, blob->size);
  array_delete(blob);
  array_pop(&this->enclosing_contexts);
}

// --- Lexemes ----------------------------------------------------------------

static inline void advance(TSLexer *lexer) { lexer->advance(lexer, false); }
// Advances while leaving the character out of the token, which is how blanks in front of a lexeme
// are dropped.
static inline void skip(TSLexer *lexer) { lexer->advance(lexer, true); }

static inline bool is_identifier_char(int32_t c) {
  return c == '_' || quillmere_iswalnum(c);
}

// Reads the rest of a keyword whose first character has been consumed; true
// when the whole keyword follows and is not followed by an identifier
// character.
static bool read_keyword_rest(TSLexer *lexer, const char *rest) {
  // On a mismatch the characters already matched stay consumed and cannot be read again. That does
  // no harm to the token, because its end was marked in front of the lexeme.
  for (const char *k = rest; *k; k++) {
    if (lexer->lookahead != (int32_t)(unsigned char)*k) return false;
    advance(lexer);
  }
  // The boundary character is only looked at, not consumed, so a keyword token marked afterwards
  // ends right behind the word. "INIT" is no "IN", since "I" follows the "N".
  return !is_identifier_char(lexer->lookahead);
}

// Words the classifier knows, grouped by their first letter. Each entry is a
// keyword without its first letter and the class it gives.
typedef struct {
  const char *rest;
  LexemeClass lexeme_class;
} KeywordEntry;

// Tries the keywords that share the first letter, in order; every candidate
// is read from the character after the first letter, so the candidates of
// one letter must not need backtracking: they are tried as a trie.
static LexemeClass classify_word(TSLexer *lexer, int32_t first) {
  switch (first) {
    case 'A':
      // ASSUME, ASSUMPTION, AXIOM
      if (lexer->lookahead == 'X') {
        advance(lexer);
        return read_keyword_rest(lexer, "IOM") ? LexemeClass_TERMINATOR : LexemeClass_OTHER;
      }
      if (lexer->lookahead != 'S') return LexemeClass_OTHER;
      advance(lexer);
      // ASSUME and ASSUMPTION share "ASSUM"; the next character decides between "E" and "PTION".
      for (const char *k = "SUM"; *k; k++) {
        if (lexer->lookahead != *k) return LexemeClass_OTHER;
        advance(lexer);
      }
      if (lexer->lookahead == 'E') {
        advance(lexer);
        return is_identifier_char(lexer->lookahead) ? LexemeClass_OTHER : LexemeClass_TERMINATOR;
      }
      return read_keyword_rest(lexer, "PTION") ? LexemeClass_TERMINATOR : LexemeClass_OTHER;
    case 'B':
      return read_keyword_rest(lexer, "Y") ? LexemeClass_BY : LexemeClass_OTHER;
    case 'C':
      // CONSTANT, CONSTANTS, COROLLARY
      if (lexer->lookahead != 'O') return LexemeClass_OTHER;
      advance(lexer);
      if (lexer->lookahead == 'R') {
        advance(lexer);
        return read_keyword_rest(lexer, "OLLARY") ? LexemeClass_TERMINATOR : LexemeClass_OTHER;
      }
      for (const char *k = "NSTANT"; *k; k++) {
        if (lexer->lookahead != *k) return LexemeClass_OTHER;
        advance(lexer);
      }
      // The plural "S" is optional, and the boundary test comes after it: CONSTANT and CONSTANTS
      // pass, while CONSTANTSX is an ordinary word.
      if (lexer->lookahead == 'S') advance(lexer);
      return is_identifier_char(lexer->lookahead) ? LexemeClass_OTHER : LexemeClass_TERMINATOR;
    case 'E':
      return read_keyword_rest(lexer, "LSE") ? LexemeClass_CLOSER : LexemeClass_OTHER;
    case 'I':
      return read_keyword_rest(lexer, "N") ? LexemeClass_CLOSER : LexemeClass_OTHER;
    case 'L':
      // LEMMA, LOCAL
      if (lexer->lookahead == 'E') {
        advance(lexer);
        return read_keyword_rest(lexer, "MMA") ? LexemeClass_TERMINATOR : LexemeClass_OTHER;
      }
      if (lexer->lookahead == 'O') {
        advance(lexer);
        return read_keyword_rest(lexer, "CAL") ? LexemeClass_TERMINATOR : LexemeClass_OTHER;
      }
      return LexemeClass_OTHER;
    case 'O':
      // OBVIOUS, OMITTED
      if (lexer->lookahead == 'B') {
        advance(lexer);
        return read_keyword_rest(lexer, "VIOUS") ? LexemeClass_OBVIOUS : LexemeClass_OTHER;
      }
      if (lexer->lookahead == 'M') {
        advance(lexer);
        return read_keyword_rest(lexer, "ITTED") ? LexemeClass_OMITTED : LexemeClass_OTHER;
      }
      return LexemeClass_OTHER;
    case 'P':
      // PROOF, PROPOSITION
      for (const char *k = "RO"; *k; k++) {
        if (lexer->lookahead != *k) return LexemeClass_OTHER;
        advance(lexer);
      }
      if (lexer->lookahead == 'O') {
        advance(lexer);
        return read_keyword_rest(lexer, "F") ? LexemeClass_PROOF : LexemeClass_OTHER;
      }
      return read_keyword_rest(lexer, "POSITION") ? LexemeClass_TERMINATOR : LexemeClass_OTHER;
    case 'Q':
      return read_keyword_rest(lexer, "ED") ? LexemeClass_QED : LexemeClass_OTHER;
    case 'S':
      if (lexer->lookahead != 'F') return LexemeClass_OTHER;
      advance(lexer);
      // "SF_" is a prefix with its subscript directly behind it, so no boundary test follows:
      // "SF_vars" is recognized by its first three characters. "WF_" below works the same way.
      if (lexer->lookahead != '_') return LexemeClass_OTHER;
      advance(lexer);
      return LexemeClass_SF;
    case 'T':
      // THEN, THEOREM
      for (const char *k = "HE"; *k; k++) {
        if (lexer->lookahead != *k) return LexemeClass_OTHER;
        advance(lexer);
      }
      if (lexer->lookahead == 'N') {
        advance(lexer);
        return is_identifier_char(lexer->lookahead) ? LexemeClass_OTHER : LexemeClass_CLOSER;
      }
      return read_keyword_rest(lexer, "OREM") ? LexemeClass_TERMINATOR : LexemeClass_OTHER;
    case 'V':
      for (const char *k = "ARIABLE"; *k; k++) {
        if (lexer->lookahead != *k) return LexemeClass_OTHER;
        advance(lexer);
      }
      if (lexer->lookahead == 'S') advance(lexer);
      return is_identifier_char(lexer->lookahead) ? LexemeClass_OTHER : LexemeClass_TERMINATOR;
    case 'W':
      if (lexer->lookahead != 'F') return LexemeClass_OTHER;
      advance(lexer);
      if (lexer->lookahead != '_') return LexemeClass_OTHER;
      advance(lexer);
      return LexemeClass_WF;
    default:
      return LexemeClass_OTHER;
  }
}

// Turns the text between "<" and ">" into a type and level. Empty text gives NONE, which is the
// usual case, since it is called after every lexeme.
static ProofStepIdToken parse_proof_step_id(const ByteArray *raw_level) {
  ProofStepIdToken token = {ProofStepIdType_NONE, -1};
  if (raw_level->size == 0) return token;
  char first = *array_get(raw_level, 0);
  if (first == '*') {
    token.type = ProofStepIdType_STAR;
    return token;
  }
  if (first == '+') {
    token.type = ProofStepIdType_PLUS;
    return token;
  }
  // Unsigned arithmetic wraps instead of overflowing on very long numbers.
  uint32_t level = 0;
  uint32_t multiplier = 1;
  // Digits are added from the last to the first: for "12" the level is 2*1, then plus 1*10, which
  // is 12. Leading zeros add nothing, so "007" is level 7.
  for (uint32_t i = raw_level->size; i > 0; i--) {
    char c = *array_get(raw_level, i - 1);
    if (c < '0' || c > '9') return token;
    level += (uint32_t)(c - '0') * multiplier;
    multiplier *= 10;
  }
  token.type = ProofStepIdType_NUMBERED;
  token.level = (int32_t)level;
  return token;
}

// The column of the lexeme is wanted for a junction, and for anything else
// only while a junction list is open (want_column); asking for it reads the
// line again from its start, so it is not asked otherwise (and is then 0).
static LexemeClass classify_lexeme(TSLexer *lexer, bool want_column, int16_t *column,
                                   ByteArray *raw_level) {
  while (quillmere_iswspace(lexer->lookahead)) skip(lexer);
  *column = 0;
  // The token end is fixed in front of the lexeme, and everything read from here on is lookahead.
  // INDENT, BULLET, DEDENT and the two proof tokens therefore have no width, and the same lexeme
  // is classified again on the next call. Tokens that cover text move the end with a second
  // `mark_end`.
  lexer->mark_end(lexer);
  // The end of the input closes lists whatever its column, which a runtime
  // may not be able to count there; nor is the column asked for after the
  // last character of a lexeme, which may be the end too.
  if (lexer->eof(lexer)) return LexemeClass_TERMINATOR;
  if (want_column) *column = (int16_t)lexer->get_column(lexer);

  int32_t c = lexer->lookahead;
  switch (c) {
    case 0x2227:  // ∧
      // A junction needs its column even when no list is open, as it may open the first one. It is
      // asked for before the advance, while the lexer still stands on the bullet.
      if (!want_column) *column = (int16_t)lexer->get_column(lexer);
      advance(lexer);
      return LexemeClass_CONJUNCTION;
    case 0x2228:  // ∨
      if (!want_column) *column = (int16_t)lexer->get_column(lexer);
      advance(lexer);
      return LexemeClass_DISJUNCTION;
    case 0x27E9:  // ⟩
    case 0x3009:  // 〉
    case 0x2192:  // →
    case 0x27F6:  // ⟶
    case 0x21A6:  // ↦
    case 0x27FC:  // ⟼
    case ',':
    case ')':
    case ']':
    case '}':
      return LexemeClass_CLOSER;
    case ';':
      return LexemeClass_TERMINATOR;
    case '/':
      advance(lexer);
      if (lexer->lookahead == '\\') {
        // One character of this line was read.
        if (!want_column) *column = (int16_t)(lexer->get_column(lexer) - 1);
        advance(lexer);
        return LexemeClass_CONJUNCTION;
      }
      return LexemeClass_OTHER;
    case '\\':
      advance(lexer);
      if (lexer->lookahead == '/') {
        if (!want_column) *column = (int16_t)(lexer->get_column(lexer) - 1);
        advance(lexer);
        return LexemeClass_DISJUNCTION;
      }
      // Comments get their own class so that one standing left of the bullets does not end the
      // list, as OTHER would.
      if (lexer->lookahead == '*') return LexemeClass_COMMENT;
      return LexemeClass_OTHER;
    case '!':
      advance(lexer);
      if (lexer->lookahead == '!') {
        advance(lexer);
        return LexemeClass_DOUBLE_EXCL;
      }
      return LexemeClass_OTHER;
    case '>':
      advance(lexer);
      // ">>" ends a tuple and so can end a list inside it; a single ">" is a comparison.
      return lexer->lookahead == '>' ? LexemeClass_CLOSER : LexemeClass_OTHER;
    case '-':
      advance(lexer);
      // "->" is tested before the run of dashes. One dash has been read, so three more make the
      // four that begin a separator or module header line; "--" and "---" stay OTHER.
      if (lexer->lookahead == '>') return LexemeClass_CLOSER;
      for (int i = 0; i < 3; i++) {
        if (lexer->lookahead != '-') return LexemeClass_OTHER;
        advance(lexer);
      }
      return LexemeClass_TERMINATOR;
    case '=':
      advance(lexer);
      for (int i = 0; i < 3; i++) {
        if (lexer->lookahead != '=') return LexemeClass_OTHER;
        advance(lexer);
      }
      return LexemeClass_TERMINATOR;
    case '|':
      advance(lexer);
      if (lexer->lookahead != '-') return LexemeClass_OTHER;
      advance(lexer);
      return lexer->lookahead == '>' ? LexemeClass_CLOSER : LexemeClass_OTHER;
    case ':':
      advance(lexer);
      // "::", ":=" and ":>" are operators of their own; only a bare ":" closes a list.
      if (lexer->lookahead == ':' || lexer->lookahead == '=' || lexer->lookahead == '>') {
        return LexemeClass_OTHER;
      }
      return LexemeClass_CLOSER;
    case '(':
      advance(lexer);
      return lexer->lookahead == '*' ? LexemeClass_COMMENT : LexemeClass_OTHER;
    case '<': {
      advance(lexer);
      if (lexer->lookahead == '*' || lexer->lookahead == '+') {
        // The characters are collected for `parse_proof_step_id`. They may remain in `raw_level`
        // although the closing ">" is absent, as in "<5 "; the class is then OTHER and the parsed
        // token is not used.
        array_push(raw_level, (char)lexer->lookahead);
        advance(lexer);
      } else if (lexer->lookahead >= '0' && lexer->lookahead <= '9') {
        while (lexer->lookahead >= '0' && lexer->lookahead <= '9') {
          array_push(raw_level, (char)lexer->lookahead);
          advance(lexer);
        }
      } else {
        return LexemeClass_OTHER;
      }
      if (lexer->lookahead != '>') return LexemeClass_OTHER;
      advance(lexer);
      return LexemeClass_PROOF_STEP_ID;
    }
    default:
      break;
  }

  // Every keyword of `classify_word` begins with a capital letter, so other characters are OTHER
  // without being read.
  if (c >= 'A' && c <= 'Z') {
    advance(lexer);
    return classify_word(lexer, c);
  }
  return LexemeClass_OTHER;
}

// --- Decisions --------------------------------------------------------------

static inline bool list_open(const Scanner *this) { return this->jlists.size > 0; }

// Precondition: a list is open. Callers test `list_open` first, which also guarantees that the
// column was really asked for.
static inline int16_t top_column(const Scanner *this) {
  return array_back(&this->jlists)->column;
}

// Closes a single list per call. The DEDENT has no width, so the parser calls again at the same
// lexeme and the next list is judged then. With lists at columns 2, 6 and 10, a bullet at column 2
// gives DEDENT, DEDENT and then BULLET.
static bool close_top_list(Scanner *this, TSLexer *lexer) {
  array_pop(&this->jlists);
  lexer->result_symbol = DEDENT;
  return true;
}

static bool handle_junct_token(Scanner *this, TSLexer *lexer, const bool *valid_symbols,
                               JunctKind kind, int16_t column) {
  // -1 lies left of every real column, so a bullet at column 0 can open the first list.
  int16_t current = list_open(this) ? top_column(this) : -1;
  if (current >= column) {
    // Without a list this point is reached only by a negative column, which narrowing to 16 bits
    // can give; there is then no list to continue or close.
    if (!list_open(this)) return false;
    // Both column and operator must agree. A "\/" right below a "/\" at column 4 first closes the
    // conjunction list; on the next call it is compared with the list outside it and may open its
    // own.
    if (current == column && array_back(&this->jlists)->kind == kind) {
      lexer->result_symbol = BULLET;
      return true;
    }
    return close_top_list(this, lexer);
  }
  // Where no list may begin, the junction is left to the main lexer, for example as an infix
  // operator between two operands.
  if (!valid_symbols[INDENT]) return false;
  while (quillmere_iswspace(lexer->lookahead) && !lexer->eof(lexer)) skip(lexer);
  // A bullet followed by ")" or "," has no operand: it is an operator passed as an argument, as in
  // "F(/\, x)", and must not open a list.
  if (lexer->lookahead == ')' || lexer->lookahead == ',') return false;
  JunctList list = {kind, column};
  array_push(&this->jlists, list);
  lexer->result_symbol = INDENT;
  return true;
}

static bool handle_double_excl_token(Scanner *this, TSLexer *lexer, int16_t column) {
  // Layout goes first: at or left of the bullets the list is closed, and "!!" is classified again
  // on the next call.
  if (list_open(this) && top_column(this) >= column) return close_top_list(this, lexer);
  // The two characters have been consumed, so this looks at a third one; "!!!" is not taken as the
  // operator.
  if (lexer->lookahead == '!') return false;
  lexer->mark_end(lexer);
  lexer->result_symbol = DOUBLE_EXCL;
  return true;
}

// -1 when no proof is open, so that even a step "<0>" lies above it and opens a level.
static inline int32_t top_level(const Scanner *this) {
  return this->proof_levels.size > 0 ? *array_back(&this->proof_levels) : -1;
}

static bool begin_step(Scanner *this, TSLexer *lexer) {
  // After PROOF the next step has to open a deeper level, so it cannot be a further step of the
  // current one.
  if (this->proof_keyword_pending) return false;
  this->last_step_level = top_level(this);
  lexer->result_symbol = BEGIN_PROOF_STEP;
  return true;
}

static bool handle_proof_step_id_token(Scanner *this, TSLexer *lexer, const bool *valid_symbols,
                                       int16_t column, ProofStepIdToken proof_step_id_token) {
  assert(ProofStepIdType_NONE != proof_step_id_token.type);
  // Neither proof token is accepted here, so the id begins no step, as when BY cites one. It can
  // only end an open list: at any column where a DEDENT is accepted, otherwise by the column rule.
  if (!valid_symbols[BEGIN_PROOF] && !valid_symbols[BEGIN_PROOF_STEP]) {
    if (valid_symbols[DEDENT]) {
      return list_open(this) ? close_top_list(this, lexer) : false;
    }
    if (list_open(this) && top_column(this) >= column) return close_top_list(this, lexer);
    return false;
  }

  int32_t level;
  switch (proof_step_id_token.type) {
    case ProofStepIdType_NUMBERED:
      level = proof_step_id_token.level;
      break;
    case ProofStepIdType_PLUS:
      // "<+>" opens a level wherever a proof may begin. Once BEGIN_PROOF has been produced and is
      // no longer accepted, the same "<+>" arrives here again and becomes the first step of that
      // level.
      if (!valid_symbols[BEGIN_PROOF]) return begin_step(this, lexer);
      level = this->last_step_level + 1;
      break;
    case ProofStepIdType_STAR:
      // "<*>" opens a level only if none is open or PROOF was just read; otherwise it continues
      // the current one. As the very first step it gets level -1 + 1 = 0; after PROOF below a step
      // of level 1 it gets 2.
      if (this->proof_levels.size == 0 || this->proof_keyword_pending) {
        level = this->last_step_level + 1;
      } else {
        return begin_step(this, lexer);
      }
      break;
    default:
      return false;
  }

  int32_t current = top_level(this);
  // A higher level opens a proof and clears the pending keyword. The token has no width, so the id
  // is read again, now with its level equal to the current one, and yields BEGIN_PROOF_STEP:
  // "<1>1" in a fresh context gives both tokens in turn.
  if (level > current) {
    array_push(&this->proof_levels, level);
    this->last_step_level = level;
    this->proof_keyword_pending = false;
    lexer->result_symbol = BEGIN_PROOF;
    return true;
  }
  if (level == current) return begin_step(this, lexer);
  // A level below the current one is declined, because only QED takes levels off the stack. With
  // levels 1 and 2 open, "<1>3" is accepted after the QED of level 2.
  return false;
}

// Ends the innermost list whatever the column. With several lists open the parser comes back for
// each of them, and the lexeme itself goes to the main lexer once none is left.
static bool decide_terminator(Scanner *this, TSLexer *lexer) {
  if (list_open(this)) return close_top_list(this, lexer);
  return false;
}

// Moves the token end from the front of the lexeme to behind it, so the word becomes part of the
// token. It must be called before anything further is read.
static bool produce_keyword(TSLexer *lexer, enum TokenType token) {
  lexer->mark_end(lexer);
  lexer->result_symbol = token;
  return true;
}

static bool scanner_scan(Scanner *this, TSLexer *lexer, const bool *valid_symbols) {
  int16_t column = 0;
  ByteArray raw_level = array_new();
  // The column is requested up front only while a list is open, as the column comparisons below
  // are made only then.
  LexemeClass lexeme_class = classify_lexeme(lexer, list_open(this), &column, &raw_level);
  ProofStepIdToken proof_step_id_token = parse_proof_step_id(&raw_level);
  // Freed before the switch, since its branches return directly; the parsed token holds no pointer
  // into it.
  array_delete(&raw_level);

  switch (lexeme_class) {
    case LexemeClass_CONJUNCTION:
      return handle_junct_token(this, lexer, valid_symbols, JunctKind_CONJUNCTION, column);
    case LexemeClass_DISJUNCTION:
      return handle_junct_token(this, lexer, valid_symbols, JunctKind_DISJUNCTION, column);
    case LexemeClass_DOUBLE_EXCL:
      return handle_double_excl_token(this, lexer, column);
    case LexemeClass_CLOSER:
      if (list_open(this) && valid_symbols[DEDENT]) return close_top_list(this, lexer);
      return false;
    case LexemeClass_COMMENT:
      return false;
    case LexemeClass_TERMINATOR:
      return decide_terminator(this, lexer);
    case LexemeClass_PROOF_STEP_ID:
      return handle_proof_step_id_token(this, lexer, valid_symbols, column, proof_step_id_token);
    case LexemeClass_PROOF:
      // If the keyword is not accepted yet, an open list stands in the way: it is closed first,
      // one per call, and the keyword is read again afterwards. BY, OBVIOUS and OMITTED follow the
      // same pattern.
      if (valid_symbols[PROOF_KEYWORD]) {
        this->proof_keyword_pending = true;
        return produce_keyword(lexer, PROOF_KEYWORD);
      }
      return decide_terminator(this, lexer);
    case LexemeClass_BY:
    case LexemeClass_OBVIOUS:
    case LexemeClass_OMITTED: {
      enum TokenType token = lexeme_class == LexemeClass_BY        ? BY_KEYWORD
                             : lexeme_class == LexemeClass_OBVIOUS ? OBVIOUS_KEYWORD
                                                                   : OMITTED_KEYWORD;
      if (valid_symbols[token]) {
        // These words give the proof in place of nested steps, so the next step may continue the
        // current level.
        this->proof_keyword_pending = false;
        return produce_keyword(lexer, token);
      }
      return decide_terminator(this, lexer);
    }
    case LexemeClass_QED:
      if (this->proof_levels.size > 0) {
        // QED is the last step of its level, so the level is taken off already here, before the
        // proof of QED itself. The popped value is kept as the last step level: after the QED of
        // level 1, a "<+>" in its proof gets level 2.
        this->last_step_level = array_pop(&this->proof_levels);
      }
      return produce_keyword(lexer, QED_KEYWORD);
    case LexemeClass_WF:
    case LexemeClass_SF:
      if (list_open(this) && top_column(this) >= column) return close_top_list(this, lexer);
      return produce_keyword(lexer, lexeme_class == LexemeClass_WF ? WEAK_FAIRNESS : STRONG_FAIRNESS);
    case LexemeClass_OTHER:
    default:
      // The offside rule: with bullets at column 4, a word at column 5 continues the item, and one
      // at column 4 or less ends the list.
      if (list_open(this) && top_column(this) >= column) return close_top_list(this, lexer);
      return false;
  }
}

// Text outside modules: everything from the first non-blank character up to
// the dashes of the next module header, or up to the end of input.
static bool scan_extramodular_text(TSLexer *lexer, const bool *valid_symbols) {
  // `content` tells whether any text has been seen; without it no token is produced, so an empty
  // one is never returned.
  bool content = false;
  for (;;) {
    if (lexer->eof(lexer)) {
      // Text that runs to the end of the input is accepted only after a module. Text before the
      // first module has to be followed by a module header.
      if (content && valid_symbols[EXTRAMODULAR_TEXT_AFTER_MODULE]) {
        lexer->mark_end(lexer);
        lexer->result_symbol = EXTRAMODULAR_TEXT_AFTER_MODULE;
        return true;
      }
      return false;
    }
    if (quillmere_iswspace(lexer->lookahead)) {
      // Blanks before the text are skipped, later ones belong to it.
      lexer->advance(lexer, !content);
      continue;
    }
    // Marked before each non-blank character, so when that character turns out to be the first
    // dash of a header, the token ends right before it and includes the blanks in between.
    lexer->mark_end(lexer);
    if (lexer->lookahead != '-') {
      content = true;
      advance(lexer);
      continue;
    }
    advance(lexer);

    // Dash phase: three more dashes make a header line.
    int dashes = 1;
    while (dashes < 4 && lexer->lookahead == '-') {
      advance(lexer);
      dashes++;
    }
    // One to three dashes are ordinary text. They are already consumed, and the end is marked
    // again at the next non-blank character or at the end of input.
    if (dashes < 4) {
      content = true;
      continue;
    }

    // Header phase: further dashes, spaces, then MODULE.
    while (lexer->lookahead == '-') advance(lexer);
    while (lexer->lookahead == ' ') advance(lexer);
    bool header = true;
    for (const char *k = "MODULE"; *k; k++) {
      if (lexer->lookahead != (int32_t)*k) {
        header = false;
        break;
      }
      advance(lexer);
    }
    // What was read while looking for the header becomes text, and the scan resumes at the
    // mismatch. In "---- ---- MODULE" the second run of dashes is where it resumes, so that run is
    // tested as a new header.
    if (!header) {
      content = true;
      continue;
    }
    // The header follows at once, so there is no text to return and the main lexer reads the
    // header itself.
    if (!content) return false;
    lexer->result_symbol = valid_symbols[EXTRAMODULAR_TEXT] ? EXTRAMODULAR_TEXT
                                                            : EXTRAMODULAR_TEXT_AFTER_MODULE;
    return true;
  }
}

static bool nested_scan(NestedScanner *this, TSLexer *lexer, const bool *valid_symbols) {
  // This test must stay first: during error recovery the runtime marks all external tokens as
  // valid, and the branches below would then push or pop contexts for algorithms that are not
  // there.
  if (valid_symbols[ERROR_SENTINEL]) return false;
  if (valid_symbols[PCAL_START]) {
    // Nothing is read for PCAL_START or PCAL_END, so both have no width and only mark where the
    // context changes.
    push_enclosing_context(this);
    lexer->result_symbol = PCAL_START;
    return true;
  }
  // Popping needs a saved context; with none the request falls through to the ordinary scan.
  if (valid_symbols[PCAL_END] && this->enclosing_contexts.size > 0) {
    pop_enclosing_context(this);
    lexer->result_symbol = PCAL_END;
    return true;
  }
  if (valid_symbols[EXTRAMODULAR_TEXT] || valid_symbols[EXTRAMODULAR_TEXT_AFTER_MODULE]) {
    // The text before the first module is asked for at the start of the
    // input; asked again later (after a leading comment, or where recovery
    // went back to the start state) it would read on to the end of the input
    // each time, and it cannot succeed: a module header after that point
    // would have ended the text asked for at the start.
    if (!valid_symbols[EXTRAMODULAR_TEXT_AFTER_MODULE] &&
        !lexer->is_at_included_range_start(lexer)) {
      return false;
    }
    return scan_extramodular_text(lexer, valid_symbols);
  }
  // Lists and proof steps are looked for in the active context alone, so columns inside an
  // algorithm are never compared with those of the module around it.
  return scanner_scan(&this->active_context, lexer, valid_symbols);
}

// --- Entry points -----------------------------------------------------------

void *tree_sitter_tlaplus_external_scanner_create(void) {
  NestedScanner *this = malloc(sizeof(NestedScanner));
  assert(this != NULL);
  nested_scanner_init(this);
  return this;
}

void tree_sitter_tlaplus_external_scanner_destroy(void *payload) {
  NestedScanner *this = (NestedScanner *)payload;
  // The blobs and the arrays of the active context are separate allocations and are released
  // before the struct that points to them.
  nested_scanner_clear_enclosing(this);
  scanner_reset(&this->active_context);
  free(this);
}

unsigned tree_sitter_tlaplus_external_scanner_serialize(void *payload, char *buffer) {
  return nested_scanner_serialize((NestedScanner *)payload, buffer);
}

void tree_sitter_tlaplus_external_scanner_deserialize(void *payload, const char *buffer,
                                                      unsigned length) {
  nested_scanner_deserialize((NestedScanner *)payload, buffer, length);
}

bool tree_sitter_tlaplus_external_scanner_scan(void *payload, TSLexer *lexer,
                                               const bool *valid_symbols) {
  return nested_scan((NestedScanner *)payload, lexer, valid_symbols);
}
