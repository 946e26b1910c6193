// Merging on random tables, checked against the merge rule applied pair by
// pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "build_tables/minimize_internal.h"
#include "table_fixtures.h"

using namespace qm;
using namespace qm::minimize_detail;

namespace {

using namespace qm::tabletest;

// Ids stay with a state when its table index changes, so reading them in table order after a merge
// shows which original state now stands for each group.
std::vector<uint32_t> creation_ids(const ParseTable& t) {
  std::vector<uint32_t> ids;
  for (const auto& s : t.states) ids.push_back(s.id);
  return ids;
}

// The merge rule written out directly: every staying member is compared
// with every later member, and every group is checked again on each
// successor pass. Returns the final groups in order.
std::vector<std::vector<uint32_t>> reference_merge(const ParseTable& t, const TokenRelations& rel) {
  const auto& states = t.states;
  // A std::map walks the cores in ascending order and members are added by rising state index.
  // That fixes the starting group numbers and makes each group's first member its lowest state.
  std::map<uint32_t, std::vector<uint32_t>> by_core;
  for (uint32_t s = 0; s < states.size(); s++) by_core[states[s].core_id].push_back(s);
  std::vector<std::vector<uint32_t>> groups;
  std::vector<uint32_t> group_of(states.size());
  for (auto& [core, members] : by_core) {
    for (uint32_t s : members) group_of[s] = static_cast<uint32_t>(groups.size());
    groups.push_back(members);
  }

  // Whether adding `tok` to state `s` would change how its tokens lex.
  auto token_conflicts = [&](const ParseState& s, Symbol tok) {
    // These two kinds of token conflict as soon as just one of the two states has them, whatever
    // else the state holds.
    if (tok.kind == SymbolType::EndOfNonTerminalExtra || tok.is_external()) return true;
    // This test must come before the relations: a token the state already reserves is accepted
    // even when it conflicts with one of the state's tokens.
    if (s.reserved_words.contains(tok)) return false;
    for (const auto& [existing, e] : s.terminal_entries)
      if (existing.is_terminal() && (rel.does_conflict(tok.index, existing.index) ||
                                     rel.does_match_same_string(tok.index, existing.index)))
        return true;
    return false;
  };
  auto entries_conflict = [&](const ParseTableEntry& a, const ParseTableEntry& b) {
    if (a.actions.size() != b.actions.size()) return true;
    for (size_t i = 0; i < a.actions.size(); i++) {
      const ParseAction &x = a.actions[i], &y = b.actions[i];
      // Shift targets are compared by group, since targets in one group end up as the same state.
      // A shift against another kind of action falls through to the plain comparison and
      // conflicts.
      if (x.kind == ParseAction::Kind::Shift && y.kind == ParseAction::Kind::Shift) {
        if (group_of[x.state] != group_of[y.state] || x.is_repetition != y.is_repetition)
          return true;
      } else if (x != y) {
        return true;
      }
    }
    return false;
  };
  auto states_conflict = [&](uint32_t l, uint32_t r) {
    const ParseState &a = states[l], &b = states[r];
    for (const auto& [tok, e] : a.terminal_entries) {
      const ParseTableEntry* other = b.terminal_entries.find(tok);
      // A shared token is judged by its two entries, a one-sided token by how it would lex in the
      // state without it. The second loop below then needs to look only at tokens that b has and a
      // lacks.
      if (other ? entries_conflict(e, *other) : token_conflicts(b, tok)) return true;
    }
    for (const auto& [tok, e] : b.terminal_entries)
      if (!a.terminal_entries.contains(tok) && token_conflicts(a, tok)) return true;
    return false;
  };
  // The part of the rule that can change as groups split. One-sided tokens are skipped because
  // their verdict does not depend on group_of, and of a shared entry just the last action is
  // compared.
  auto successors_differ = [&](uint32_t l, uint32_t r) {
    const ParseState &a = states[l], &b = states[r];
    for (const auto& [tok, e] : a.terminal_entries) {
      const ParseTableEntry* other = b.terminal_entries.find(tok);
      if (!other || e.actions.empty() || other->actions.empty()) continue;
      const ParseAction &x = e.actions.back(), &y = other->actions.back();
      if (x.kind == ParseAction::Kind::Shift && y.kind == ParseAction::Kind::Shift &&
          group_of[x.state] != group_of[y.state])
        return true;
    }
    for (const auto& [nt, go] : a.nonterminal_entries) {
      const GotoAction* other = b.nonterminal_entries.find(nt);
      if (!other) continue;
      // An extra goto has no target worth comparing, so the flags are matched first and the states
      // are looked up only when neither side is an extra.
      if (go.is_shift_extra != other->is_shift_extra) return true;
      if (!go.is_shift_extra && group_of[go.state] != group_of[other->state]) return true;
    }
    return false;
  };
  // Runs one splitting pass and tells whether any group split. The group count is read again on
  // each turn, so groups appended here are visited in the same pass, and group_of changes at once
  // for the groups that follow.
  auto pass = [&](auto&& differ) {
    bool changed = false;
    for (size_t g = 0; g < groups.size(); g++) {
      // This is a copy because groups[g] is cleared below and push_back may move the vectors.
      const std::vector<uint32_t> members = groups[g];
      std::vector<uint32_t> kept;
      std::vector<std::pair<uint32_t, uint32_t>> split_by;
      for (uint32_t j = 0; j < members.size(); j++) {
        // Finds the first kept member that differs from member j. With members {4,5,6,7}, where 5
        // and 7 differ from 4, positions 0 and 2 are kept and the pairs (0,1) and (0,3) recorded.
        auto by = std::find_if(kept.begin(), kept.end(),
                               [&](uint32_t i) { return differ(members[i], members[j]); });
        if (by == kept.end()) kept.push_back(j);
        else split_by.emplace_back(*by, j);
      }
      if (split_by.empty()) continue;
      changed = true;
      // Orders the split members by the kept member that pushed them out, then by position: (0,3),
      // (2,4), (0,5) gives 3, 5, 4. The first one becomes the head of the new group, so this order
      // decides which id survives.
      std::stable_sort(split_by.begin(), split_by.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      groups[g].clear();
      for (uint32_t i : kept) groups[g].push_back(members[i]);
      std::vector<uint32_t> split;
      for (const auto& [by, j] : split_by) split.push_back(members[j]);
      for (uint32_t s : split) group_of[s] = static_cast<uint32_t>(groups.size());
      groups.push_back(split);
    }
    return changed;
  };
  pass(states_conflict);
  // Ends because each pass that reports a change adds a group, and no group is ever empty, so
  // there are at most as many groups as states.
  while (pass(successors_differ)) {
  }
  return groups;
}

}  // namespace

TEST(MinimizeMerge, RandomTablesMergeAsThePairwiseRuleSays) {
  // Random same-core states over a few tokens, with reductions, shifts,
  // double shifts, reserved words, gotos and random token conflicts. State 1
  // shifts to every state on a token of its own, so its targets after the
  // merge show which group each state ended up in.
  std::mt19937 rng(12345);
  // Taking the generator's output modulo n gives the same tables with every standard library,
  // which the standard distributions do not promise. n must not be zero.
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
  const Symbol tokens[] = {Symbol::terminal(0), Symbol::terminal(1), Symbol::terminal(2),
                           Symbol::terminal(3), Symbol::end(), Symbol::external(0)};
  for (int round = 0; round < 300; round++) {
    ParseTable t;
    t.states.push_back(state(0, 0));
    t.states.push_back(state(1, 1));
    const uint32_t cores = 1 + pick(3);
    for (uint32_t c = 0; c < cores; c++)
      for (uint32_t k = 0, m = 2 + pick(9); k < m; k++)
        t.states.push_back(state(static_cast<uint32_t>(t.states.size()), 2 + pick(cores)));
    const uint32_t n = static_cast<uint32_t>(t.states.size());
    for (uint32_t s = 2; s < n; s++) {
      ParseState& st = t.states[s];
      for (Symbol tok : tokens) {
        // An external token is kept in about one state of six (2/3 times 1/4), because having it
        // on one side only forces a split.
        if (pick(3) == 0 || (tok.is_external() && pick(4) != 0)) continue;
        const uint32_t target = 2 + pick(n - 2);
        switch (pick(5)) {
          case 0: st.terminal_entries[tok] = entry({reduce(0, 1, pick(2))}); break;
          case 1: st.terminal_entries[tok] = entry({ParseAction::shift(target, false)}); break;
          case 2:
            st.terminal_entries[tok] = entry({ParseAction::shift(target, pick(2) == 0)});
            break;
          case 3:
            st.terminal_entries[tok] = entry(
                {ParseAction::shift(target, false), ParseAction::shift(2 + pick(n - 2), false)});
            break;
          default:
            st.terminal_entries[tok] = entry({reduce(0, 1, 0), ParseAction::shift(target, false)});
        }
      }
      for (uint32_t r = 0; r < 4; r++)
        if (pick(4) == 0) st.reserved_words.insert(Symbol::terminal(r));
      for (uint32_t nt = 0; nt < 2; nt++) {
        if (pick(2)) continue;
        if (pick(5) == 0) {
          GotoAction extra;
          extra.is_shift_extra = true;
          st.nonterminal_entries[Symbol::non_terminal(nt)] = extra;
        } else {
          add_goto(st, nt, 2 + pick(n - 2));
        }
      }
    }
    // State 1 is alone in its core and never merges. Its tokens start at 102, outside the 4 by 4
    // conflict matrix.
    for (uint32_t s = 2; s < n; s++)
      t.states[1].terminal_entries[Symbol::terminal(100 + s)] =
          entry({ParseAction::shift(s, false)});
    std::vector<std::vector<char>> blocks(4, std::vector<char>(4));
    for (auto& row : blocks)
      for (char& b : row) b = pick(4) == 0;
    TokenRelations rel{[blocks](uint32_t i, uint32_t j) { return i < 4 && j < 4 && blocks[i][j]; },
                       [](uint32_t, uint32_t) { return false; }};

    const std::vector<std::vector<uint32_t>> groups = reference_merge(t, rel);
    std::vector<uint32_t> expected_ids;
    std::vector<uint32_t> expected_group(n);
    for (uint32_t g = 0; g < groups.size(); g++) {
      expected_ids.push_back(groups[g][0]);
      for (uint32_t s : groups[g]) expected_group[s] = g;
    }
    // Both widths of the conflict rows, with all groups' rows built at once
    // and with one group's at a time, and with the rows of groups split off
    // kept or built again.
    struct Variant {
      bool wide;
      size_t window;
      bool carry;
    };
    for (auto [wide, window, carry] : {Variant{false, 0, true}, Variant{true, 0, true},
                                       Variant{false, 1, true}, Variant{false, 1, false}}) {
      // Each variant merges a fresh copy, since the call rewrites the table and t must stay as the
      // reference saw it.
      ParseTable merged = t;
      merge_compatible_states(merged, SyntaxGrammar(), rel, TokenSet(), wide, window, carry);
      ASSERT_EQ(creation_ids(merged), expected_ids) << "round " << round << ", wide " << wide
                                                    << ", window " << window << ", carry " << carry;
      // Merged shifts carry the new state number, which equals the group's index in the reference.
      for (uint32_t s = 2; s < n; s++)
        ASSERT_EQ(
            merged.states[1].terminal_entries.find(Symbol::terminal(100 + s))->actions[0].state,
            expected_group[s])
            << "round " << round << ", wide " << wide << ", state " << s;
    }
  }
}
