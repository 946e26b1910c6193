// What the valid-input check reads of a parser beyond the runtime's public
// API: the readings the runtime has just compared, where two stack versions
// met or reached the end of the input.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct TSParser;

// Whether `parser` has the layout this file was written for: its language,
// its logger and the address of its progress state (as handed to the
// progress callback; NULL: not checked) are where the layout puts them.
bool qm_probe_layout_ok(const struct TSParser *parser, const void *parse_state);

// Holds back the runtime's frees (its own allocations' and those its
// reallocations leave behind) from now on, with `on`, until
// qm_probe_release_frees; with `on` false, the runtime's allocator again.
void qm_probe_hold_frees(bool on);
void qm_probe_release_frees(void);

// Where in the slices of the runtime's last pop its choices between
// readings have got to; reset at every other message.
typedef struct {
  uint32_t last_right;  // the slice the last right-hand reading was built of
  uint32_t left;        // the slice of the reading kept from that choice
} QmSelectState;

void qm_probe_select_reset(QmSelectState *state);

// When the runtime has chosen between two readings of one symbol built of
// two paths through the stack of one version (it logs select_*), with frees
// held back since its last other message: the pairs of nodes it compared
// (`compared`: it logged select_earlier or select_existing, the choice by
// the readings' shapes; else none: it chose by error cost or precedence).
uint64_t qm_probe_selection(const struct TSParser *parser, QmSelectState *state, bool compared);

// The trees of every path the runtime has just popped off a version that
// reached the end of the input, each of which it gathers into a finished
// reading of the whole text and compares with the best one so far. Valid
// only while it logs that choice, before it removes the version.
uint64_t qm_probe_finished_trees(const struct TSParser *parser);

#ifdef __cplusplus
}
#endif
