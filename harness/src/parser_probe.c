#include "parser_probe.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>
// Before the runtime's headers, as in its parser: the clock it keeps in
// the parser is a timespec where <time.h> declares a monotonic clock.
#include <time.h>

#include "tree_sitter/api.h"
#include "alloc.h"
#include "array.h"
#include "clock.h"
#include "get_changed_ranges.h"
#include "language.h"
#include "lexer.h"
#include "reduce_action.h"
#include "reusable_node.h"
#include "stack.h"
#include "subtree.h"
#include "wasm_store.h"

// The size of a block from malloc, for a reallocation that copies it.
#include <malloc.h>
#if defined(_WIN32)
#define qm_block_size _msize
#else
#define qm_block_size malloc_usable_size
#endif

// The pinned runtime's parser, field for field (lib/src/parser.c);
// qm_probe_layout_ok checks that it still matches.
typedef struct {
  Subtree token;
  Subtree last_external_token;
  uint32_t byte_index;
} ProbeTokenCache;

struct ProbeParser {
  Lexer lexer;
  Stack *stack;
  SubtreePool tree_pool;
  const TSLanguage *language;
  TSWasmStore *wasm_store;
  ReduceActionSet reduce_actions;
  Subtree finished_tree;
  SubtreeArray trailing_extras;
  SubtreeArray trailing_extras2;
  SubtreeArray scratch_trees;
  ProbeTokenCache token_cache;
  ReusableNode reusable_node;
  void *external_scanner_payload;
  FILE *dot_graph_file;
  TSClock end_clock;
  TSDuration timeout_duration;
  unsigned accept_count;
  unsigned operation_count;
  const volatile size_t *cancellation_flag;
  Subtree old_tree;
  TSRangeArray included_range_differences;
  TSParseOptions parse_options;
  TSParseState parse_state;
  unsigned included_range_difference_index;
  bool has_scanner_error;
  bool canceled_balancing;
  bool has_error;
};

// The start of the runtime's stack (lib/src/stack.c): its heads, one per
// version, and the slices of its last pop.
struct ProbeStack {
  struct {
    void *contents;
    uint32_t size;
    uint32_t capacity;
  } heads;
  StackSliceArray slices;
};

bool qm_probe_layout_ok(const struct TSParser *parser, const void *parse_state) {
  const struct ProbeParser *p = (const struct ProbeParser *)parser;
  TSLogger logger = ts_parser_logger(parser);
  return p->language == ts_parser_language(parser) && p->lexer.logger.log == logger.log &&
         p->lexer.logger.payload == logger.payload && p->stack != NULL &&
         ((const struct ProbeStack *)p->stack)->heads.size == ts_stack_version_count(p->stack) &&
         (!parse_state || (const void *)&p->parse_state == parse_state);
}

// Frees held back while the runtime chooses between readings: the slices
// of its last pop stay readable until the next other message, the child
// array it moved into a reading (and may have reallocated) included.
static void **held = NULL;
static size_t held_count = 0, held_capacity = 0;

static void hold(void *block) {
  if (!block) return;
  if (held_count == held_capacity) {
    held_capacity = held_capacity ? held_capacity * 2 : 256;
    held = realloc(held, held_capacity * sizeof(void *));
    if (!held) abort();
  }
  held[held_count++] = block;
}

static void *holding_realloc(void *block, size_t size) {
  if (!block) {
    void *fresh = malloc(size);
    if (!fresh && size) abort();
    return fresh;
  }
  size_t old = qm_block_size(block);
  void *fresh = malloc(size ? size : 1);
  if (!fresh) abort();
  memcpy(fresh, block, old < size ? old : size);
  hold(block);
  return fresh;
}

void qm_probe_hold_frees(bool on) {
  if (on) ts_set_allocator(NULL, NULL, holding_realloc, hold);
  else ts_set_allocator(NULL, NULL, NULL, NULL);
}

void qm_probe_release_frees(void) {
  for (size_t i = 0; i < held_count; i++) free(held[i]);
  held_count = 0;
}

void qm_probe_select_reset(QmSelectState *state) {
  state->last_right = UINT32_MAX;
  state->left = UINT32_MAX;
}

// A slice's trees without the extras at its end, as the runtime builds a
// reading of them.
static uint32_t without_trailing_extras(const SubtreeArray *trees) {
  uint32_t size = trees->size;
  while (size > 0 && ts_subtree_extra(trees->contents[size - 1])) size--;
  return size;
}

// The runtime's comparison of two readings of one symbol, node by node,
// depth first: the pairs it looks at, and its answer.
static int compare_readings(const Subtree *left, uint32_t left_count, const Subtree *right, uint32_t right_count,
                            uint64_t *pairs) {
  *pairs = 1;
  if (left_count != right_count) return left_count < right_count ? -1 : 1;
  size_t capacity = 64, size = 0;
  Subtree *todo = malloc(capacity * sizeof(Subtree));
  if (!todo) abort();
  int result = 0;
  for (uint32_t i = left_count; i > 0; i--) {
    if (size + 2 > capacity) {
      capacity *= 2;
      todo = realloc(todo, capacity * sizeof(Subtree));
      if (!todo) abort();
    }
    todo[size++] = left[i - 1];
    todo[size++] = right[i - 1];
  }
  while (size > 0) {
    Subtree r = todo[--size], l = todo[--size];
    (*pairs)++;
    if (ts_subtree_symbol(l) != ts_subtree_symbol(r)) {
      result = ts_subtree_symbol(l) < ts_subtree_symbol(r) ? -1 : 1;
      break;
    }
    uint32_t count = ts_subtree_child_count(l), other = ts_subtree_child_count(r);
    if (count != other) {
      result = count < other ? -1 : 1;
      break;
    }
    if (size + 2 * (size_t)count > capacity) {
      while (size + 2 * (size_t)count > capacity) capacity *= 2;
      todo = realloc(todo, capacity * sizeof(Subtree));
      if (!todo) abort();
    }
    const Subtree *lc = ts_subtree_children(l), *rc = ts_subtree_children(r);
    for (uint32_t i = count; i > 0; i--) {
      todo[size++] = lc[i - 1];
      todo[size++] = rc[i - 1];
    }
  }
  free(todo);
  return result;
}

static void costs(const Subtree *trees, uint32_t count, uint64_t *error_cost, int64_t *precedence) {
  *error_cost = 0;
  *precedence = 0;
  for (uint32_t i = 0; i < count; i++) {
    if (ts_subtree_symbol(trees[i]) != ts_builtin_sym_error_repeat) *error_cost += ts_subtree_error_cost(trees[i]);
    *precedence += ts_subtree_dynamic_precedence(trees[i]);
  }
}

uint64_t qm_probe_selection(const struct TSParser *parser, QmSelectState *state, bool compared) {
  const struct ProbeParser *p = (const struct ProbeParser *)parser;
  const StackSliceArray *slices = &((const struct ProbeStack *)p->stack)->slices;
  const SubtreeArray *scratch = &p->scratch_trees;
  // The slice the reading on the right was built of: the next one whose
  // trees are the scratch trees.
  uint32_t right = state->last_right == UINT32_MAX ? 0 : state->last_right + 1;
  for (; right < slices->size; right++) {
    const SubtreeArray *trees = &slices->contents[right].subtrees;
    if (without_trailing_extras(trees) == scratch->size &&
        (scratch->size == 0 || memcmp(trees->contents, scratch->contents, scratch->size * sizeof(Subtree)) == 0))
      break;
  }
  if (right == 0 || right >= slices->size) {
    qm_probe_select_reset(state);
    return 0;
  }
  StackVersion version = slices->contents[right].version;
  if (slices->contents[right - 1].version != version) {  // not a second path of one version
    qm_probe_select_reset(state);
    return 0;
  }
  // The reading on the left: the one kept from the choice before in this
  // version, or else the slice before (a choice the runtime makes without
  // a message always takes the right one).
  bool follows = state->last_right != UINT32_MAX && state->last_right + 1 == right &&
                 slices->contents[state->last_right].version == version && state->left != UINT32_MAX;
  uint32_t left = follows ? state->left : right - 1;
  const SubtreeArray *left_trees = &slices->contents[left].subtrees;
  uint32_t left_count = without_trailing_extras(left_trees);
  uint64_t pairs = 0;
  bool takes_right;
  if (compared) {
    takes_right = compare_readings(left_trees->contents, left_count, scratch->contents, scratch->size, &pairs) > 0;
  } else {
    uint64_t left_cost, right_cost;
    int64_t left_precedence, right_precedence;
    costs(left_trees->contents, left_count, &left_cost, &left_precedence);
    costs(scratch->contents, scratch->size, &right_cost, &right_precedence);
    takes_right = right_cost < left_cost || (right_cost == left_cost && right_precedence > left_precedence);
  }
  state->last_right = right;
  state->left = takes_right ? right : left;
  return pairs;
}

uint64_t qm_probe_finished_trees(const struct TSParser *parser) {
  const struct ProbeParser *p = (const struct ProbeParser *)parser;
  const struct ProbeStack *stack = (const struct ProbeStack *)p->stack;
  uint64_t trees = 0;
  for (uint32_t i = 0; i < stack->slices.size; i++) trees += stack->slices.contents[i].subtrees.size;
  return trees;
}
