// NfaCursor: epsilon closure over a set of NFA states and the grouping of the
// closure's Advance states into transitions on disjoint character sets.
#include <algorithm>

#include "model/rules.h"
#include "model/nfa.h"

namespace qm {

NfaCursor::NfaCursor(const Nfa& nfa, std::vector<uint32_t> states) : nfa_(&nfa) {
  add_states(std::move(states));
}

void NfaCursor::reset(std::vector<uint32_t> states) {
  state_ids_.clear();
  add_states(std::move(states));
}

void NfaCursor::force_reset(std::vector<uint32_t> states) { state_ids_ = std::move(states); }

// Works through `ids` while it grows: a Split appends whichever of its two
// targets the list does not hold yet; every other state goes, once, into the
// sorted closure. `listed_` marks the states in the list while it is worked
// through.
void NfaCursor::add_states(std::vector<uint32_t> ids) {
  if (listed_.empty()) listed_.assign((nfa_->states.size() + 63) / 64, 0);
  auto list = [&](uint32_t id) {
    uint64_t& word = listed_[id >> 6];
    const uint64_t bit = uint64_t(1) << (id & 63);
    const bool listed = word & bit;
    word |= bit;
    return listed;
  };
  for (uint32_t id : ids) list(id);
  for (size_t i = 0; i < ids.size(); i++) {
    const NfaState& state = nfa_->states[ids[i]];
    if (state.kind == NfaState::Kind::Split) {
      if (!list(state.split_a)) ids.push_back(state.split_a);
      if (!list(state.split_b)) ids.push_back(state.split_b);
    } else {
      state_ids_.push_back(ids[i]);
    }
  }
  for (uint32_t id : ids) listed_[id >> 6] &= ~(uint64_t(1) << (id & 63));
  std::sort(state_ids_.begin(), state_ids_.end());
  state_ids_.erase(std::unique(state_ids_.begin(), state_ids_.end()), state_ids_.end());
}

std::vector<std::pair<uint32_t, int32_t>> NfaCursor::completions() const {
  std::vector<std::pair<uint32_t, int32_t>> out;
  for (uint32_t id : state_ids_) {
    const NfaState& state = nfa_->states[id];
    if (state.kind == NfaState::Kind::Accept) out.emplace_back(state.variable_index, state.precedence);
  }
  return out;
}

std::vector<NfaTransition> NfaCursor::raw_transitions() const {
  std::vector<NfaTransition> out;
  for (uint32_t id : state_ids_) {
    const NfaState& state = nfa_->states[id];
    if (state.kind == NfaState::Kind::Advance)
      out.push_back(NfaTransition{state.chars, state.is_sep, state.precedence, {state.next}});
  }
  return out;
}

// Partitions the characters of the closure's Advance states by the set of
// target states that accept them. A group is a separator transition only if
// all of its sources are, and carries the highest of their precedences.
std::vector<NfaTransition> NfaCursor::transitions() const {
  std::vector<NfaTransition> result;
  for (uint32_t id : state_ids_) {
    const NfaState& state = nfa_->states[id];
    if (state.kind != NfaState::Kind::Advance) continue;
    CharacterSet chars = state.chars;
    const uint32_t target = state.next;
    for (size_t i = 0; i < result.size() && !chars.is_empty(); i++) {
      CharacterSet intersection = result[i].characters.remove_intersection(chars);
      if (intersection.is_empty()) continue;
      NfaTransition split;
      split.characters = std::move(intersection);
      split.is_separator = result[i].is_separator && state.is_sep;
      split.precedence = std::max(result[i].precedence, state.precedence);
      split.states = result[i].states;
      auto it = std::lower_bound(split.states.begin(), split.states.end(), target);
      if (it == split.states.end() || *it != target) split.states.insert(it, target);
      if (result[i].characters.is_empty()) {
        result[i] = std::move(split);
      } else {
        result.insert(result.begin() + static_cast<std::ptrdiff_t>(i), std::move(split));
        i++;
      }
    }
    if (!chars.is_empty())
      result.push_back(NfaTransition{std::move(chars), state.is_sep, state.precedence, {target}});
  }

  // Entries that lead to the same place in the same way become one.
  for (size_t i = 0; i < result.size(); i++) {
    for (size_t j = 0; j < i; j++) {
      if (result[j].states == result[i].states && result[j].is_separator == result[i].is_separator &&
          result[j].precedence == result[i].precedence) {
        result[j].characters.add(result[i].characters);
        result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
        i--;
        break;
      }
    }
  }

  std::sort(result.begin(), result.end(), [](const NfaTransition& a, const NfaTransition& b) {
    return a.characters < b.characters;
  });
  return result;
}

}  // namespace qm
