// Builders for hand-made parse tables in the minimisation tests.
#pragma once

#include <utility>
#include <vector>

#include "model/rules.h"
#include "model/tables.h"

namespace qm::tabletest {

inline ParseTableEntry entry(std::vector<ParseAction> actions) {
  ParseTableEntry e;
  e.actions = std::move(actions);
  return e;
}

// Passes 0 as the third argument of ParseAction::reduce, so the reductions built here differ just
// in symbol, count and production id.
inline ParseAction reduce(uint32_t nt, uint32_t count, uint32_t production_id) {
  return ParseAction::reduce(Symbol::non_terminal(nt), count, 0, production_id);
}

inline ParseState state(uint32_t id, uint32_t core) {
  ParseState s;
  s.id = id;
  s.core_id = core;
  return s;
}

// Stores by index, so a second goto on the same non-terminal replaces the earlier target.
inline void add_goto(ParseState& s, uint32_t nt, ParseStateId target) {
  GotoAction g;
  g.state = target;
  s.nonterminal_entries[Symbol::non_terminal(nt)] = g;
}

}  // namespace qm::tabletest
