// Helpers of the token expansion shared with its tests.
#pragma once

#include <string>

#include "model/rules.h"

namespace qm {

// The debug form of a rule as error messages print it, e.g.
// `Symbol(Symbol { kind: NonTerminal, index: 2 })` or
// `Reserved { rule: String("a"), context_name: "x" }`.
std::string debug_rule(const Rule& rule);

}  // namespace qm
