// The two checks run on the input grammar before interning: named
// precedence orderings, and cycles of single-symbol derivations.
#include <algorithm>
#include <map>
#include <set>

#include "prepare_internal.h"

namespace qm {

namespace {

std::string display(const PrecedenceEntry& e) {
  return e.is_symbol ? "$." + e.name : "'" + e.name + "'";
}

// Walks the whole rule tree and throws at the first undeclared name; `variable` is passed down
// only for the error message.
void check_declared(const Rule& rule, const std::set<std::string>& declared,
                    const std::string& variable) {
  switch (rule.kind) {
    case Rule::Kind::Repeat: check_declared(rule.content(), declared, variable); return;
    case Rule::Kind::Seq:
    case Rule::Kind::Choice:
      for (const auto& m : rule.members) check_declared(m, declared, variable);
      return;
    case Rule::Kind::Metadata:
      // Only named precedences need a declaration; any other precedence value passes.
      if (rule.meta().precedence.is_name() && !declared.count(rule.meta().precedence.name)) {
        throw GenerateError("Undeclared precedence '" + rule.meta().precedence.name +
                            "' in rule '" + variable + "'");
      }
      check_declared(rule.content(), declared, variable);
      return;
    default: return;
  }
}

// Collects the symbols a rule can derive on its own: Choice and Metadata are looked through, while
// other kinds, Seq and Repeat among them, add nothing.
void unit_targets(const Rule& rule, std::set<std::string>& out) {
  switch (rule.kind) {
    case Rule::Kind::NamedSymbol: out.insert(rule.text); return;
    case Rule::Kind::Choice:
      for (const auto& m : rule.members) unit_targets(m, out);
      return;
    case Rule::Kind::Metadata: unit_targets(rule.content(), out); return;
    default: return;
  }
}

}  // namespace

void validate_precedences(const InputGrammar& grammar) {
  // Pair (smaller, larger) -> whether the smaller one comes first. The first
  // entry of the inner loop is replaced when a pair is swapped, so each later
  // entry is compared with the running minimum of the entries before it.
  std::map<std::pair<PrecedenceEntry, PrecedenceEntry>, bool> pairs;
  for (const auto& list : grammar.precedence_orderings) {
    for (size_t i = 0; i < list.size(); i++) {
      PrecedenceEntry e1 = list[i];
      for (size_t j = i + 1; j < list.size(); j++) {
        PrecedenceEntry e2 = list[j];
        // A duplicate within one list has no order relative to itself.
        if (e2 == e1) continue;
        bool greater = true;
        // Keys are stored smaller first, so opposite orders meet at one key. With a < b, the list
        // [a, b] stores (a, b) as true; a later [b, a] yields false for the same key and throws.
        if (e2 < e1) {
          greater = false;
          std::swap(e1, e2);
        }
        auto [it, inserted] = pairs.emplace(std::make_pair(e1, e2), greater);
        if (!inserted && it->second != greater) {
          throw GenerateError("Conflicting orderings for precedences " + display(e1) + " and " +
                              display(e2));
        }
      }
    }
  }

  // Only names go in, because symbol entries are not what check_declared looks up.
  std::set<std::string> declared;
  for (const auto& list : grammar.precedence_orderings)
    for (const auto& e : list)
      if (!e.is_symbol) declared.insert(e.name);
  for (const auto& v : grammar.variables) check_declared(v.rule, declared, v.name);
}

void validate_indirect_recursion(const InputGrammar& grammar) {
  std::map<std::string, std::set<std::string>> successors;
  for (const auto& v : grammar.variables) {
    std::set<std::string> targets;
    unit_targets(v.rule, targets);
    // A variable that directly derives itself is not reported here; only cycles through another
    // variable are.
    targets.erase(v.name);
    successors.emplace(v.name, std::move(targets));
  }

  for (const auto& start : grammar.variables) {
    std::set<std::string> visited;
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> search = [&](const std::string& name) {
      // This test must come before the visited test: a name on the path is also in visited, so the
      // other order would miss every cycle.
      auto on_path = std::find(path.begin(), path.end(), name);
      if (on_path != path.end()) {
        // Drops the lead-in to the cycle: path a, b, c reaching b again gives "b -> c -> b".
        cycle.assign(on_path, path.end());
        cycle.push_back(name);
        return true;
      }
      // Visited but off the path means its search already ended without a cycle.
      if (!visited.insert(name).second) return false;
      path.push_back(name);
      auto it = successors.find(name);
      // Names that are not grammar variables have no entry and end the search.
      if (it != successors.end()) {
        for (const auto& next : it->second)
          if (search(next)) return true;
      }
      path.pop_back();
      return false;
    };
    if (search(start.name)) {
      std::string message = "Grammar contains an indirectly recursive rule: ";
      for (size_t i = 0; i < cycle.size(); i++) {
        if (i) message += " -> ";
        message += cycle[i];
      }
      throw GenerateError(message);
    }
  }
}

}  // namespace qm
