// The LR(1) parse-table builder on hand-built syntax grammars: item order and
// folding, closure, state numbering, conflict resolution and its reports,
// extras, repetitions, production ids, and the table-stage helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "build_tables/parse_item.h"
#include "build_tables/parse_table_builder.h"
#include "build_tables/table_steps.h"

using namespace qm;

namespace {

// The index is the position in which Grammar::token or Grammar::rule added the symbol, so the
// order of those calls in a test gives meaning to each T(i) and N(i).
Symbol T(uint32_t i) { return Symbol::terminal(i); }
Symbol N(uint32_t i) { return Symbol::non_terminal(i); }

// Precedence and associativity belong to single steps. A rule-wide precedence is therefore written
// by repeating the same values on each step of the production.
ProductionStep st(Symbol s, Precedence p = {}, std::optional<Associativity> a = std::nullopt) {
  ProductionStep step;
  step.symbol = s;
  step.precedence = std::move(p);
  step.associativity = a;
  return step;
}

// Takes and returns the step by value, so it can be nested with with_alias around one st call.
ProductionStep with_field(ProductionStep s, std::string f) {
  s.field_name = std::move(f);
  return s;
}

ProductionStep with_alias(ProductionStep s, std::string value, bool named) {
  s.alias = Alias{std::move(value), named};
  return s;
}

// Dynamic precedence belongs to the whole production, unlike the static precedence on its steps.
// An empty step list makes an ε production.
Production prod(std::vector<ProductionStep> steps, int32_t dyn = 0) {
  Production p;
  p.steps = std::move(steps);
  p.dynamic_precedence = dyn;
  return p;
}

// A hand-built grammar with everything the table builder reads.
struct Grammar {
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  InlinedProductionMap inlines;
  std::vector<VariableInfo> info;

  // Set 0 is the one that steps without an explicit reserved_word_set_id refer to, so it has to
  // exist even in grammars that reserve nothing.
  Grammar() { syntax.reserved_word_sets.assign(1, TokenSet{}); }

  void token(std::string name, VariableType kind = VariableType::Anonymous) {
    LexicalVariable v;
    v.name = std::move(name);
    v.kind = kind;
    lexical.variables.push_back(v);
  }
  // The first rule added is variable 0, the start rule. A production may name a later rule, since
  // N(i) is just an index that is looked up during the build.
  void rule(std::string name, std::vector<Production> productions,
            VariableType kind = VariableType::Named) {
    SyntaxVariable v;
    v.name = std::move(name);
    v.kind = kind;
    v.productions = std::move(productions);
    syntax.variables.push_back(std::move(v));
  }
  // The kernels in the result point at productions inside this Grammar, and kernel() compares
  // those addresses. The Grammar must outlive the result, and its productions must not be moved or
  // added to while the kernels are in use.
  ParseTableBuild build() const {
    ItemSetBuilder builder(syntax, lexical, inlines);
    return build_parse_table(syntax, lexical, info, builder);
  }
  // Gives the error text for whole-message comparison. A build that succeeds yields a fixed
  // string, so a test expecting an error fails with a readable difference. Exceptions of other
  // types pass through.
  std::string build_error() const {
    try {
      build();
    } catch (const GenerateError& e) {
      return e.what();
    }
    return "(no error)";
  }

  std::string name(Symbol s) const { return conflict_symbol_name(syntax, lexical, s); }

  // Short form of an action. Parts with index or value 0 are left out, so a reduction to variable
  // 0 has no name: "r3" reduces three children to it, "r1:a~-1" reduces one child to a with
  // dynamic precedence -1, "r1:t#1" has production id 1, and "s2*" is a repetition shift to state
  // 2.
  std::string action(const ParseAction& a) const {
    switch (a.kind) {
      case ParseAction::Kind::Accept: return "acc";
      case ParseAction::Kind::ShiftExtra: return "SE";
      case ParseAction::Kind::Recover: return "R";
      case ParseAction::Kind::Shift:
        return "s" + std::to_string(a.state) + (a.is_repetition ? "*" : "");
      case ParseAction::Kind::Reduce: {
        std::string out = "r" + std::to_string(a.child_count);
        if (a.symbol().index != 0) out += ":" + name(a.symbol());
        if (a.production_id != 0) out += "#" + std::to_string(a.production_id);
        if (a.dynamic_precedence != 0) out += "~" + std::to_string(a.dynamic_precedence);
        return out;
      }
    }
    return "?";
  }

  // Terminal entries in insertion order, then gotos: "'(':s2 number:s3 | expression:4".
  std::string row(const ParseState& state) const {
    // Each terminal entry ends in a space, so a state without gotos reads "... |" and an empty
    // state is just "|". Several actions of one entry are joined by commas in their stored order,
    // which the expectations therefore check too.
    std::string out;
    for (const auto& [sym, entry] : state.terminal_entries) {
      out += name(sym) + ":";
      for (size_t i = 0; i < entry.actions.size(); i++)
        out += (i ? "," : "") + action(entry.actions[i]);
      out += " ";
    }
    out += "|";
    for (const auto& [sym, g] : state.nonterminal_entries)
      out += " " + name(sym) + ":" + (g.is_shift_extra ? std::string("SE") : std::to_string(g.state));
    return out;
  }

  // Names come out in the order the set visits its members, not the order of insertion, so equal
  // sets print alike.
  std::string lookaheads(const TokenSet& set) const {
    std::string out;
    set.for_each([&](Symbol s) { out += (out.empty() ? "" : " ") + name(s); });
    return out;
  }

  // "p2@1[...]" per entry, where p2 is the production's index in its variable;
  // the variable name is prefixed unless it is variable 0; START for the
  // augmented item.
  std::string kernel(const ItemSet& set) const {
    std::string out;
    for (const auto& e : set.entries) {
      if (!out.empty()) out += "; ";
      // The augmented item has no variable in the grammar, so it must be caught before its
      // variable is used as an index.
      if (e.item.is_augmented()) {
        out += "START";
      } else {
        const auto& prods = syntax.variables[e.item.variable].productions;
        // The index is found by address, because identical productions can occur twice in one
        // rule. A production substituted by inlining is not in this vector, and idx then stops at
        // its size.
        size_t idx = 0;
        while (idx < prods.size() && &prods[idx] != e.item.production) idx++;
        if (e.item.variable != 0) out += syntax.variables[e.item.variable].name + ".";
        out += "p" + std::to_string(idx);
      }
      out += "@" + std::to_string(e.item.step) + "[" + lookaheads(e.lookaheads) + "]";
    }
    return out;
  }
};

// The calculator of the worked example: terminals ( ) + * number comment,
// one non-terminal `expression`.
Grammar calc(bool with_precedence) {
  Grammar g;
  g.token("(");
  g.token(")");
  g.token("+");
  g.token("*");
  g.token("number", VariableType::Named);
  g.token("comment", VariableType::Named);
  // Builds a binary production with the operator token op. With precedences, the left
  // associativity and the level go on each of the three steps; without them the grammar is
  // ambiguous on purpose.
  auto bin = [&](uint32_t op, int32_t prec) {
    if (!with_precedence) return prod({st(N(0)), st(T(op)), st(N(0))});
    Precedence p = Precedence::integer(prec);
    return prod({st(N(0), p, Associativity::Left), st(T(op), p, Associativity::Left),
                 st(N(0), p, Associativity::Left)});
  };
  // Fixes the names used in the kernels below: p0 is the number, p1 the parentheses, p2 the sum
  // with precedence 1 and p3 the product with precedence 2.
  g.rule("expression", {prod({st(T(4))}), prod({st(T(0)), st(N(0)), st(T(1))}), bin(2, 1),
                        bin(3, 2)});
  // No production mentions the comment token, so it appears in the rows only as a shift-extra.
  g.syntax.extra_symbols = {T(5)};
  return g;
}

// ---------------------------------------------------------------- items

TEST(ParseTableItems, KeyOrderAndEquality) {
  // The items below hold pointers to these productions, so they are named locals that live as long
  // as the test. Each one differs from a_c in a chosen part of the comparison.
  const Production a_c = prod({st(T(0)), st(T(2))});
  const Production b_c = prod({st(T(1)), st(T(2))});
  const Production b_d = prod({st(T(1)), st(T(3))});
  const Production a_c_prec = prod({st(T(0), Precedence::integer(1)), st(T(2))});
  const Production a_c_left = prod({st(T(0), Precedence::integer(1), Associativity::Left), st(T(2))});
  const Production a_c_dyn = prod({st(T(0)), st(T(2))}, 1);
  const Production a_c_field = prod({with_field(st(T(0)), "f"), st(T(2))});
  const Production a_c_alias = prod({with_alias(st(T(0)), "x", false), st(T(2))});
  const Production a_c_e = prod({st(T(0)), st(T(2)), st(T(4))});
  ProductionStep reserved = st(T(2));
  reserved.reserved_word_set_id = 1;
  const Production a_c_reserved = prod({st(T(0)), reserved});
  ProductionStep passed_reserved = st(T(0));
  passed_reserved.reserved_word_set_id = 1;
  const Production ar_c = prod({passed_reserved, st(T(2))});

  auto item = [](const Production& p, uint32_t step, uint32_t var = 0, bool inherits = false) {
    ParseItem i;
    i.variable = var;
    i.production = &p;
    i.step = step;
    i.inherits = inherits;
    return i;
  };
  struct Case {
    const char* what;
    ParseItem left, right;
    int order;   // sign of compare_item_keys(left, right)
    bool equal;  // items_equal
  };
  // With the dot at step 1, the first step is already passed. Its symbol and reserved id no longer
  // count, but its field and alias do, and so do the item's precedence and associativity. Order 0
  // with equal false marks items that share a key yet must not be treated as the same, because an
  // inherited field makes the passed symbol matter.
  const Case cases[] = {
      {"passed symbol ignored", item(a_c, 1), item(b_c, 1), 0, true},
      {"passed symbol counts once inherited", item(a_c, 1, 0, true), item(b_c, 1, 0, true), 0, false},
      {"inherits flag is not in the key", item(a_c, 1, 0, true), item(a_c, 1), 0, false},
      {"passed reserved id ignored", item(a_c, 1), item(ar_c, 1), 0, true},
      {"step first", item(b_d, 0), item(a_c, 1), -1, false},
      {"variable before production", item(b_d, 1, 0), item(a_c, 1, 1), -1, false},
      {"dynamic precedence", item(a_c_dyn, 1), item(a_c, 1), 1, false},
      {"length", item(a_c_e, 1), item(a_c, 1), 1, false},
      {"item precedence", item(a_c_prec, 1), item(a_c, 1), 1, false},
      {"item associativity", item(a_c_left, 1), item(a_c_prec, 1), 1, false},
      {"passed field", item(a_c_field, 1), item(a_c, 1), 1, false},
      {"passed alias", item(a_c_alias, 1), item(a_c, 1), 1, false},
      {"remaining symbol", item(b_c, 1), item(b_d, 1), -1, false},
      {"remaining reserved id", item(a_c_reserved, 1), item(a_c, 1), 1, false},
      {"unpassed symbol", item(a_c, 0), item(b_c, 0), -1, false},
      {"start item after real items", ParseItem::start(), item(a_c, 0, 5), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int order = compare_item_keys(c.left, c.right);
    // Only the sign of the comparison is meaningful, so it is reduced to -1, 0 or 1 before
    // checking. The reversed call must give the opposite sign, or sorting by this key would be
    // inconsistent.
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    int reverse = compare_item_keys(c.right, c.left);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
    EXPECT_EQ(items_equal(c.left, c.right), c.equal);
    // Equal items must hash alike. Unequal ones are not checked, since collisions are allowed.
    if (c.equal) EXPECT_EQ(hash_item(c.left), hash_item(c.right));
  }

  // Equal keys fold into the entry inserted first, which keeps its item.
  ItemSet set;
  // The two items differ in production and inherits flag but compare as 0, so the second call
  // finds the first entry instead of adding one. The lookahead put in by the first call is still
  // there.
  set.find_or_insert(item(a_c, 1, 0, true)).lookaheads.insert(T(7));
  ItemSetEntry& again = set.find_or_insert(item(b_c, 1));
  EXPECT_EQ(set.size(), 1u);
  EXPECT_TRUE(again.item.inherits);
  EXPECT_EQ(again.item.production, &a_c);
  EXPECT_TRUE(again.lookaheads.contains(T(7)));
}

// The numbered items' ranks order as compare_item_keys does, and their
// identities are the items_equal classes, numbered by first item: on
// productions that differ in each part of the key, identical copies, and
// productions substituted for an inlined rule.
TEST(ParseTableItems, RanksAndIdentitiesOfNumberedItems) {
  Grammar g;
  for (const char* t : {"a", "b", "c", "d"}) g.token(t);
  // One step below refers to reserved set 1, so the grammar needs two sets.
  g.syntax.reserved_word_sets.resize(2);
  ProductionStep reserved = st(T(0));
  reserved.reserved_word_set_id = 1;
  const Precedence one = Precedence::integer(1);
  // The first two productions are exact copies and must share identities while keeping separate
  // item ids. The others change one or more parts, such as alias, field, precedence, length,
  // dynamic precedence or reserved id.
  g.rule("s", {prod({st(T(0), one, Associativity::Left), st(T(1))}),
               prod({st(T(0), one, Associativity::Left), st(T(1))}),
               prod({st(T(0)), st(T(1))}),
               prod({st(T(2)), st(T(1))}),
               prod({with_alias(st(T(0)), "x", true), st(T(1))}),
               prod({with_alias(st(T(0)), "x", false), st(T(1))}),
               prod({with_field(with_alias(st(T(0)), "y", true), "f"), st(T(1))}),
               prod({with_field(st(T(2)), "f"), st(T(1))}),
               prod({st(T(0), Precedence::named("n")), st(T(1))}),
               prod({st(T(0), Precedence::integer(2), Associativity::Right), st(T(1))}),
               prod({st(T(0)), st(T(1))}, 3),
               prod({st(T(0)), st(T(1)), st(T(2))}),
               prod({reserved, st(T(1))}),
               prod({st(N(1)), st(T(1))}),
               prod({st(N(2)), st(T(3))})});
  g.rule("_v", {prod({st(T(0))}), prod({st(T(2)), st(T(3))})}, VariableType::Hidden);
  g.rule("t", {prod({st(T(0)), st(T(1))}), prod({st(T(2)), st(T(1))})});
  g.syntax.variables_to_inline = {N(1)};
  g.inlines.productions = {prod({st(T(0)), st(T(1))}), prod({st(T(2)), st(T(3)), st(T(1))})};
  // Variable 0, production 13, step 0 is the place where s uses _v. The values are indices into
  // inlines.productions: _v followed by 'b' becomes 'a' 'b' or 'c' 'd' 'b'.
  g.inlines.production_map[{0, 13, 0}] = {0, 1};
  ItemSetBuilder builder(g.syntax, g.lexical, g.inlines);

  std::vector<ItemId> ids;
  auto add = [&](uint32_t variable, const Production& p) {
    // The bound is inclusive so that the finished item, with the dot behind the last step, is
    // numbered too. Each position is taken with and without the inherits flag.
    for (uint32_t k = 0; k <= p.steps.size(); k++) {
      for (bool inherits : {false, true}) {
        ParseItem item;
        item.variable = variable;
        item.production = &p;
        item.step = k;
        item.inherits = inherits;
        ids.push_back(builder.item_id(item));
      }
    }
  };
  for (uint32_t v = 0; v < g.syntax.variables.size(); v++)
    for (const Production& p : g.syntax.variables[v].productions) add(v, p);
  // Substituted productions belong to the variable whose step they replace, here s, so they are
  // numbered under variable 0.
  for (const Production& p : g.inlines.productions) add(0, p);
  add(kAugmentedVariable, *ParseItem::start().production);

  for (ItemId a : ids) {
    for (ItemId b : ids) {
      const ParseItem& x = builder.info(a).item;
      const ParseItem& y = builder.info(b).item;
      SCOPED_TRACE(testing::Message() << "items " << a << " and " << b);
      const int order = compare_item_keys(x, y);
      // Both sides are signs made from two comparisons, so ranks may be any numbers as long as
      // they order, and tie, exactly as the keys do.
      EXPECT_EQ((order > 0) - (order < 0),
                (builder.rank(a) > builder.rank(b)) - (builder.rank(a) < builder.rank(b)));
      EXPECT_EQ(builder.identity(a) == builder.identity(b), items_equal(x, y));
    }
  }
  // Every item is listed, so the ids run from 0.
  std::sort(ids.begin(), ids.end());
  ASSERT_EQ(ids.back() + 1, ids.size());
  uint32_t identities = 0;
  for (ItemId id : ids) {
    // Walking the items by id, an identity is either one already seen or the next free number. The
    // sequence 0, 1, 0, 2 passes; 0, 2 fails at the second item, because 2 is not below the count
    // of 1.
    if (builder.identity(id) == identities) identities++;
    EXPECT_LT(builder.identity(id), identities) << "item " << id;
  }
}

TEST(ParseTableItems, FirstSetsAndClosure) {
  Grammar g = calc(true);
  ItemSetBuilder builder(g.syntax, g.lexical, g.inlines);
  // The sum and the product begin and end with expression itself, so they add nothing to either
  // set. What remains comes from the number and the parentheses.
  EXPECT_EQ(g.lookaheads(builder.first_set(N(0))), "'(' number");
  EXPECT_EQ(g.lookaheads(builder.last_set(N(0))), "')' number");

  const auto& additions = builder.additions(0);
  ASSERT_EQ(additions.size(), 4u);
  for (size_t i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(additions[i].item.production, &g.syntax.variables[0].productions[i]);
    EXPECT_EQ(additions[i].item.step, 0u);
    // These lookaheads come from the rule's own recursion: expand the sum or the product and its
    // first expression is followed by '+' or '*'. The lookahead of the item being expanded is not
    // in here; the propagates flag says it must be added.
    EXPECT_EQ(g.lookaheads(additions[i].lookaheads), "'+' '*'");
    EXPECT_TRUE(additions[i].propagates);
  }

  ItemSet start;
  start.find_or_insert(ParseItem::start()).lookaheads.insert(Symbol::end());
  // EOF reaches the four items from the start item by propagation and joins the '+' and '*' of the
  // additions. START was inserted first but is listed last, because it sorts after real items.
  EXPECT_EQ(g.kernel(builder.closure(start)),
            "p0@0['+' '*' EOF]; p1@0['+' '*' EOF]; p2@0['+' '*' EOF]; p3@0['+' '*' EOF]; "
            "START@0[EOF]");
}

TEST(ParseTableItems, ClosureWithInlinedVariable) {
  // s -> _v 'x' ; _v -> 'a' | 'b' 'c', with _v inlined.
  Grammar g;
  g.token("x");
  g.token("a");
  g.token("b");
  g.token("c");
  g.rule("s", {prod({st(N(1)), st(T(0))})});
  g.rule("_v", {prod({st(T(1))}), prod({st(T(2)), st(T(3))})}, VariableType::Hidden);
  g.syntax.variables_to_inline = {N(1)};
  g.inlines.productions = {prod({st(T(1)), st(T(0))}), prod({st(T(2)), st(T(3)), st(T(0))})};
  // Step 0 of the sole production of s is replaced by the two entries of inlines.productions, each
  // being one alternative of _v with the trailing 'x' attached.
  g.inlines.production_map[{0, 0, 0}] = {0, 1};

  ItemSetBuilder builder(g.syntax, g.lexical, g.inlines);
  const auto& additions = builder.additions(0);
  // The item s -> _v 'x' itself must not appear. Its two substitutes take its place, identified by
  // their addresses in the inline map.
  ASSERT_EQ(additions.size(), 2u);
  EXPECT_EQ(additions[0].item.production, &g.inlines.productions[0]);
  EXPECT_EQ(additions[1].item.production, &g.inlines.productions[1]);

  ParseTableBuild build = g.build();
  // States: 0, 1, then the successors of 1 on 'a', 'b' and the goto on s.
  // No state ever holds an item of the inlined variable.
  for (const ItemSet& k : build.kernels)
    for (const auto& e : k.entries) EXPECT_NE(e.item.variable, 1u);
  EXPECT_EQ(g.row(build.table.states[1]), "'a':s2 'b':s3 | s:4");
  EXPECT_EQ(g.row(build.table.states[2]), "'x':s5 |");
  EXPECT_EQ(g.row(build.table.states[3]), "'c':s6 |");
  // After the states above come 5 for 'a' 'x', 6 for 'b' 'c' and 7 for 'b' 'c' 'x', eight with
  // state 0.
  EXPECT_EQ(build.table.states.size(), 8u);
}

TEST(ParseTableItems, ExternalsShiftFirstAndReduceLast) {
  // s -> y 'a' | y ext | ext ; y -> 'b'
  Grammar g;
  g.token("a");
  g.token("b");
  g.syntax.external_tokens.push_back({"ext", VariableType::Named, std::nullopt});
  const Symbol ext = Symbol::external(0);
  g.rule("s", {prod({st(N(1)), st(T(0))}), prod({st(N(1)), st(ext)}), prod({st(ext)})});
  // In s, y is followed by 'a' or by ext, so its reduction must be entered under both lookaheads.
  g.rule("y", {prod({st(T(1))})});
  ParseTableBuild build = g.build();
  // Successors in symbol order (externals before terminals); lookaheads in
  // token-set order (externals after terminals).
  EXPECT_EQ(g.row(build.table.states[1]), "ext:s2 'b':s3 | s:4 y:5");
  EXPECT_EQ(g.row(build.table.states[3]), "'a':r1:y ext:r1:y |");
}

// ------------------------------------------------------- worked example

TEST(ParseTableCalc, StatesKernelsAndCores) {
  Grammar g = calc(true);
  ParseTableBuild build = g.build();
  // A holds the lookaheads outside parentheses, where the input may end, and B those inside them,
  // where ')' may follow instead.
  const std::string A = "['+' '*' EOF]", B = "[')' '+' '*']";
  // Each pair is a kernel and its core id. States whose kernels differ only in lookaheads share a
  // core: 2 and 5 are both p1@1, once with A and once with B, and both have core 2. State 0 has no
  // kernel items.
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"", 0},
      {"START@0[EOF]", 1},
      {"p1@1" + A, 2},
      {"p0@1" + A, 3},
      {"p2@1" + A + "; p3@1" + A + "; START@1[EOF]", 4},
      {"p1@1" + B, 2},
      {"p0@1" + B, 3},
      {"p2@1" + B + "; p3@1" + B + "; p1@2" + A, 5},
      {"p2@2" + A, 6},
      {"p3@2" + A, 7},
      {"p2@1" + B + "; p3@1" + B + "; p1@2" + B, 5},
      {"p1@3" + A, 8},
      {"p2@2" + B, 6},
      {"p3@2" + B, 7},
      {"p2@1" + A + "; p3@1" + A + "; p2@3" + A, 9},
      {"p2@1" + A + "; p3@1" + A + "; p3@3" + A, 10},
      {"p1@3" + B, 8},
      {"p2@1" + B + "; p3@1" + B + "; p2@3" + B, 9},
      {"p2@1" + B + "; p3@1" + B + "; p3@3" + B, 10},
  };
  ASSERT_EQ(build.table.states.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(build.table.states[i].id, i);
    EXPECT_EQ(g.kernel(build.kernels[i]), expected[i].first);
    EXPECT_EQ(build.table.states[i].core_id, expected[i].second);
  }
  // State 14 is reached from state 1 by way of 4 and 8, and the path lists the symbols crossed on
  // the way, not the states.
  EXPECT_EQ(build.paths[14], (std::vector<Symbol>{N(0), T(2), N(0)}));
  EXPECT_TRUE(build.unused_conflicts.empty());
}

TEST(ParseTableCalc, ActionTable) {
  Grammar g = calc(true);
  ParseTableBuild build = g.build();
  // State 14 has a finished sum: on '+' the equal precedence and left associativity reduce, on '*'
  // the stronger product shifts to state 9. State 15 has a finished product and reduces on both
  // operators. States 17 and 18 repeat this inside parentheses.
  const char* expected[] = {
      "comment:SE |",
      "'(':s2 number:s3 comment:SE | expression:4",
      "'(':s5 number:s6 comment:SE | expression:7",
      "'+':r1 '*':r1 EOF:r1 comment:SE |",
      "EOF:acc '+':s8 '*':s9 comment:SE |",
      "'(':s5 number:s6 comment:SE | expression:10",
      "')':r1 '+':r1 '*':r1 comment:SE |",
      "')':s11 '+':s12 '*':s13 comment:SE |",
      "'(':s2 number:s3 comment:SE | expression:14",
      "'(':s2 number:s3 comment:SE | expression:15",
      "')':s16 '+':s12 '*':s13 comment:SE |",
      "'+':r3 '*':r3 EOF:r3 comment:SE |",
      "'(':s5 number:s6 comment:SE | expression:17",
      "'(':s5 number:s6 comment:SE | expression:18",
      "'+':r3 '*':s9 EOF:r3 comment:SE |",
      "'+':r3 '*':r3 EOF:r3 comment:SE |",
      "')':r3 '+':r3 '*':r3 comment:SE |",
      "')':r3 '+':r3 '*':s13 comment:SE |",
      "')':r3 '+':r3 '*':r3 comment:SE |",
  };
  ASSERT_EQ(build.table.states.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.row(build.table.states[i]), expected[i]);
    EXPECT_TRUE(build.table.states[i].reserved_words.empty());
  }
  // The grammar has no fields or aliases, so each reduction shares the empty info with id 0.
  ASSERT_EQ(build.table.production_infos.size(), 1u);
  // The longest production has three steps. It is counted although nothing in this grammar is
  // aliased.
  EXPECT_EQ(build.table.max_aliased_production_length, 3u);
}

TEST(ParseTableCalc, ExpectedConflictKeepsBothActions) {
  Grammar g = calc(false);
  g.syntax.expected_conflicts = {{N(0)}};
  ParseTableBuild build = g.build();
  const std::string A = "['+' '*' EOF]", B = "[')' '+' '*']";
  // Without precedences the items after '+' and after '*' have the same key, because the passed
  // operator is ignored. They fold into p2@2, both operators lead to state 8, and 19 states shrink
  // to 15.
  const std::vector<std::pair<std::string, uint32_t>> kernels = {
      {"", 0},
      {"START@0[EOF]", 1},
      {"p1@1" + A, 2},
      {"p0@1" + A, 3},
      {"p2@1" + A + "; p3@1" + A + "; START@1[EOF]", 4},
      {"p1@1" + B, 2},
      {"p0@1" + B, 3},
      {"p2@1" + B + "; p3@1" + B + "; p1@2" + A, 5},
      {"p2@2" + A, 6},
      {"p2@1" + B + "; p3@1" + B + "; p1@2" + B, 5},
      {"p1@3" + A, 7},
      {"p2@2" + B, 6},
      {"p2@1" + A + "; p3@1" + A + "; p2@3" + A, 8},
      {"p1@3" + B, 7},
      {"p2@1" + B + "; p3@1" + B + "; p2@3" + B, 8},
  };
  ASSERT_EQ(build.table.states.size(), kernels.size());
  for (size_t i = 0; i < kernels.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.kernel(build.kernels[i]), kernels[i].first);
    EXPECT_EQ(build.table.states[i].core_id, kernels[i].second);
  }
  EXPECT_EQ(g.row(build.table.states[4]), "EOF:acc '+':s8 '*':s8 comment:SE |");
  // The declared conflict keeps the reduction first and the shift second. EOF has no shift to
  // compete with, so it stays a plain reduction.
  EXPECT_EQ(g.row(build.table.states[12]), "'+':r3,s8 '*':r3,s8 EOF:r3 comment:SE |");
  EXPECT_EQ(g.row(build.table.states[14]), "')':r3 '+':r3,s11 '*':r3,s11 comment:SE |");
  EXPECT_TRUE(build.unused_conflicts.empty());
  EXPECT_EQ(unnecessary_conflicts_warning(g.syntax, build.unused_conflicts), "");
}

TEST(ParseTableCalc, UnresolvedConflictReport) {
  Grammar g = calc(false);
  // The state after expression '+' expression conflicts on '*' as well, but the exception ends the
  // build at '+'. Both interpretations belong to the same rule, so the advice is associativity
  // rather than a higher precedence than another rule.
  EXPECT_EQ(g.build_error(),
            "Unresolved conflict for symbol sequence:\n"
            "\n"
            "  expression  '+'  expression  •  '+'  …\n"
            "\n"
            "Possible interpretations:\n"
            "\n"
            "  1:  (expression  expression  '+'  expression)  •  '+'  …\n"
            "  2:  expression  '+'  (expression  expression  •  '+'  expression)\n"
            "\n"
            "Possible resolutions:\n"
            "\n"
            "  1:  Specify a left or right associativity in `expression`\n"
            "  2:  Add a conflict for these rules: `expression`\n");
}

// ------------------------------------------------- conflict resolution

// stmt -> 'if' expr 'then' stmt | 'if' expr 'then' stmt 'else' stmt | 'x';
// expr -> 'e'. With `right` both if-productions are prec.right (precedence 0).
Grammar dangling_else(bool right) {
  Grammar g;
  // The token numbers follow this list: 'if' is T(0), 'then' T(1), 'else' T(2), 'x' T(3) and 'e'
  // T(4).
  for (const char* t : {"if", "then", "else", "x", "e"}) g.token(t);
  Precedence p = right ? Precedence::integer(0) : Precedence::none();
  std::optional<Associativity> a;
  if (right) a = Associativity::Right;
  g.rule("stmt", {prod({st(T(0), p, a), st(N(1), p, a), st(T(1), p, a), st(N(0), p, a)}),
                  prod({st(T(0), p, a), st(N(1), p, a), st(T(1), p, a), st(N(0), p, a),
                        st(T(2), p, a), st(N(0), p, a)}),
                  prod({st(T(3))})});
  g.rule("expr", {prod({st(T(4))})});
  return g;
}

// The state reached by `if e then if e then stmt`, where 'else' conflicts.
const ParseState& inner_if_state(const ParseTableBuild& build) {
  // The wanted kernel has the short and the long if-production, both with the dot after the inner
  // stmt at step 4. 'else' among the lookaheads tells it from the outer if, which only the end of
  // input can follow. The returned reference points into build.
  for (size_t i = 0; i < build.kernels.size(); i++) {
    const auto& k = build.kernels[i];
    if (k.size() == 2 && k.entries[0].item.step == 4 &&
        k.entries[0].lookaheads.contains(T(2)))
      return build.table.states[i];
  }
  // Records the failure without stopping the test; state 0 is returned only because a reference
  // must refer to something.
  ADD_FAILURE() << "no inner if state";
  return build.table.states[0];
}

TEST(ParseTableConflicts, DanglingElse) {
  {
    SCOPED_TRACE("right associative: shift");
    Grammar g = dangling_else(true);
    ParseTableBuild build = g.build();
    const ParseState& s = inner_if_state(build);
    const ParseTableEntry* e = s.terminal_entries.find(T(2));
    ASSERT_TRUE(e);
    ASSERT_EQ(e->actions.size(), 1u);
    EXPECT_EQ(e->actions[0].kind, ParseAction::Kind::Shift);
    const ParseTableEntry* eof = s.terminal_entries.find(Symbol::end());
    ASSERT_TRUE(eof);
    // At the end of input there is no 'else' to shift, so the inner if is reduced with its four
    // children.
    EXPECT_EQ(g.action(eof->actions[0]), "r4");
  }
  {
    SCOPED_TRACE("declared conflict: both");
    Grammar g = dangling_else(false);
    // Naming stmt alone is enough, since both competing items belong to that rule.
    g.syntax.expected_conflicts = {{N(0)}};
    ParseTableBuild build = g.build();
    const ParseState& s = inner_if_state(build);
    const ParseTableEntry* e = s.terminal_entries.find(T(2));
    ASSERT_TRUE(e);
    ASSERT_EQ(e->actions.size(), 2u);
    EXPECT_EQ(g.action(e->actions[0]), "r4");
    EXPECT_EQ(e->actions[1].kind, ParseAction::Kind::Shift);
  }
  {
    SCOPED_TRACE("undeclared: error");
    Grammar g = dangling_else(false);
    EXPECT_EQ(g.build_error(),
              "Unresolved conflict for symbol sequence:\n\n"
              "  'if'  expr  'then'  'if'  expr  'then'  stmt  •  'else'  …\n\n"
              "Possible interpretations:\n\n"
              "  1:  'if'  expr  'then'  (stmt  'if'  expr  'then'  stmt  •  'else'  stmt)\n"
              "  2:  'if'  expr  'then'  (stmt  'if'  expr  'then'  stmt)  •  'else'  …\n\n"
              "Possible resolutions:\n\n"
              "  1:  Specify a left or right associativity in `stmt`\n"
              "  2:  Add a conflict for these rules: `stmt`\n");
  }
}

TEST(ParseTableConflicts, RightAssociativityAndNamedPrecedence) {
  // e -> e '^' e (prec.right 1) | number
  {
    Grammar g;
    g.token("^");
    g.token("number", VariableType::Named);
    Precedence p = Precedence::integer(1);
    g.rule("e", {prod({st(N(0), p, Associativity::Right), st(T(0), p, Associativity::Right),
                       st(N(0), p, Associativity::Right)}),
                 prod({st(T(1))})});
    ParseTableBuild build = g.build();
    // 0, 1, 2 (number), 3 (e), 4 (e '^'), 5 (e '^' e)
    ASSERT_EQ(build.table.states.size(), 6u);
    // On '^' the finished item and the shift have equal precedence, and right associativity keeps
    // the shift, so a ^ b ^ c groups from the right.
    EXPECT_EQ(g.row(build.table.states[5]), "'^':s4 EOF:r3 |");
  }
  // The calculator with named precedences ordered [mul, add].
  {
    Grammar g = calc(false);
    auto& prods = g.syntax.variables[0].productions;
    // Indices 2 and 3 are the sum and the product. They get the names "add" and "mul" in place of
    // numbers, on each of their steps.
    for (int i = 2; i < 4; i++)
      for (auto& s : prods[i].steps) {
        s.precedence = Precedence::named(i == 2 ? "add" : "mul");
        s.associativity = Associativity::Left;
      }
    // The flag false marks a named precedence, while true, used in the next test, marks a rule
    // name. Earlier entries rank higher, so mul beats add.
    g.syntax.precedence_orderings = {{{false, "mul"}, {false, "add"}}};
    ParseTableBuild build = g.build();
    // The differing names keep the items after '+' and after '*' apart, which gives the same 19
    // states as the integer precedences do.
    ASSERT_EQ(build.table.states.size(), 19u);
    EXPECT_EQ(g.row(build.table.states[14]), "'+':r3 '*':s9 EOF:r3 comment:SE |");
    EXPECT_EQ(g.row(build.table.states[15]), "'+':r3 '*':r3 EOF:r3 comment:SE |");
  }
}

TEST(ParseTableConflicts, SymbolPrecedenceOrderingAndSuffixes) {
  // s -> sum | product | sum '*' ; sum -> t '+' t (prec.left 0) ;
  // product -> t '+' t '*'. On '*' after `t '+' t`, the shift item (no
  // precedence) ties with the reduction (0): left associativity reduces.
  // The ordering [$.product, $.sum] ranks product's shift above it.
  Grammar g;
  g.token("+");
  g.token("*");
  g.token("t");
  Precedence zero = Precedence::integer(0);
  g.rule("s", {prod({st(N(1))}), prod({st(N(2))})});
  g.rule("sum", {prod({st(T(2), zero, Associativity::Left), st(T(0), zero, Associativity::Left),
                       st(T(2), zero, Associativity::Left)})});
  g.rule("product", {prod({st(T(2)), st(T(0)), st(T(2)), st(T(1))})});
  // s -> sum '*' lets '*' follow a sum, where product shifts it.
  g.syntax.variables[0].productions.push_back(prod({st(N(1)), st(T(1))}));
  {
    ParseTableBuild build = g.build();
    bool found = false;
    for (size_t i = 0; i < build.kernels.size(); i++) {
      // The state after t '+' t is found by its shape: two items, the first at step 3. The found
      // flag makes the test fail if no state matches, as the row check inside would then never
      // run.
      if (build.kernels[i].size() == 2 && build.kernels[i].entries[0].item.step == 3) {
        found = true;
        EXPECT_EQ(g.row(build.table.states[i]), "'*':r3:sum EOF:r3:sum |");
      }
    }
    EXPECT_TRUE(found);
  }
  // Only the ordering changes between the two builds. The productions stay as they were, so the
  // same search finds the matching state again.
  g.syntax.precedence_orderings = {{{true, "product"}, {true, "sum"}}};
  {
    ParseTableBuild build = g.build();
    bool found = false;
    for (size_t i = 0; i < build.kernels.size(); i++) {
      if (build.kernels[i].size() == 2 && build.kernels[i].entries[0].item.step == 3) {
        found = true;
        const ParseTableEntry* e = build.table.states[i].terminal_entries.find(T(1));
        ASSERT_TRUE(e);
        ASSERT_EQ(e->actions.size(), 1u);
        EXPECT_EQ(e->actions[0].kind, ParseAction::Kind::Shift);
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST(ParseTableConflicts, ReduceReduceWithPrecedenceSuffixes) {
  // s -> a 'x' | b 'x' ; a -> 't' (prec 1, left) ; b -> 't' (prec 1)
  Grammar g;
  g.token("x");
  g.token("t");
  g.rule("s", {prod({st(N(1)), st(T(0))}), prod({st(N(2)), st(T(0))})});
  g.rule("a", {prod({st(T(1), Precedence::integer(1), Associativity::Left)})});
  g.rule("b", {prod({st(T(1), Precedence::integer(1)), })});
  // Equal precedences leave both reductions standing, and a's left associativity cannot decide
  // between two reductions. It does appear in the suffix, while b's suffix shows just its
  // precedence.
  EXPECT_EQ(g.build_error(),
            "Unresolved conflict for symbol sequence:\n\n"
            "  't'  •  'x'  …\n\n"
            "Possible interpretations:\n\n"
            "  1:  (a  't')  •  'x'  …  (precedence: 1, associativity: Left)\n"
            "  2:  (b  't')  •  'x'  …  (precedence: 1)\n\n"
            "Possible resolutions:\n\n"
            "  1:  Specify a higher precedence in `a` than in the other rules.\n"
            "  2:  Specify a higher precedence in `b` than in the other rules.\n"
            "  3:  Add a conflict for these rules: `a`, `b`\n");

  // A higher precedence on one reduction removes the other.
  g.syntax.variables[1].productions[0].steps[0].precedence = Precedence::integer(2);
  ParseTableBuild build = g.build();
  EXPECT_EQ(g.row(build.table.states[2]), "'x':r1:a |");

  // An unused declared conflict is reported.
  g.syntax.expected_conflicts = {{N(1), N(2)}};
  // With a at 2 and b at 1, the precedence alone decides, so the declared pair never comes into
  // use and is returned as unused.
  build = g.build();
  EXPECT_EQ(unnecessary_conflicts_warning(g.syntax, build.unused_conflicts),
            "Warning: unnecessary conflicts\n  `a`, `b`\n");
}

TEST(ParseTableConflicts, DynamicPrecedenceOnlyTravelsWithTheReduction) {
  // s -> a | b ; a -> 't' (dynamic -1) ; b -> 't' (dynamic 3) ; conflict [a, b]
  Grammar g;
  g.token("t");
  g.rule("s", {prod({st(N(1))}), prod({st(N(2))})});
  g.rule("a", {prod({st(T(0))}, -1)});
  g.rule("b", {prod({st(T(0))}, 3)});
  g.syntax.expected_conflicts = {{N(1), N(2)}};
  ParseTableBuild build = g.build();
  // Dynamic precedence does not remove either reduction or reorder them: a with -1 stays ahead of
  // b with 3. Each action just carries its own value in the table.
  EXPECT_EQ(g.row(build.table.states[2]), "EOF:r1:a~-1,r1:b~3 |");
}

TEST(ParseTableConflicts, ShiftItemsHigherAndLower) {
  // expression -> sum | product | other_thing | identifier
  // sum -> prec.left(0, expression '+' expression)
  // product -> prec.left(1, expression '*' expression)
  // other_thing -> prec.left(-1, expression '*' '*')
  Grammar g;
  g.token("+");
  g.token("*");
  g.token("identifier", VariableType::Named);
  // Puts the same precedence and left associativity on each step, as a rule-wide prec.left would.
  auto left = [](int32_t p, std::vector<Symbol> syms) {
    std::vector<ProductionStep> steps;
    for (Symbol s : syms) steps.push_back(st(s, Precedence::integer(p), Associativity::Left));
    return prod(steps);
  };
  g.rule("expression", {prod({st(N(1))}), prod({st(N(2))}), prod({st(N(3))}), prod({st(T(2))})});
  // The reduction of sum has precedence 0, between the two shifts on '*': product at 1 is higher
  // and other_thing at -1 is lower. Neither side wins as a whole, so the conflict stays and the
  // report lists all three.
  g.rule("sum", {left(0, {N(0), T(0), N(0)})});
  g.rule("product", {left(1, {N(0), T(1), N(0)})});
  g.rule("other_thing", {left(-1, {N(0), T(1), T(1)})});
  // Interpretation lines are 47, 57 and 60 characters long; suffixes start
  // two columns after the longest.
  EXPECT_EQ(g.build_error(),
            "Unresolved conflict for symbol sequence:\n\n"
            "  expression  '+'  expression  •  '*'  …\n\n"
            "Possible interpretations:\n\n"
            "  1:  (sum  expression  '+'  expression)  •  '*'  …" + std::string(15, ' ') +
                "(precedence: 0, associativity: Left)\n"
            "  2:  expression  '+'  (other_thing  expression  •  '*'  '*')" + std::string(5, ' ') +
                "(precedence: -1, associativity: Left)\n"
            "  3:  expression  '+'  (product  expression  •  '*'  expression)  "
                "(precedence: 1, associativity: Left)\n\n"
            "Possible resolutions:\n\n"
            "  1:  Specify a higher precedence in `product` and `other_thing` than in the other "
                "rules.\n"
            "  2:  Specify a higher precedence in `sum` than in the other rules.\n"
            "  3:  Add a conflict for these rules: `sum`, `product`, `other_thing`\n");
}

TEST(ParseTableConflicts, AuxiliaryRulesReportTheirParents) {
  // s -> array | array_type ; array -> '[' array_repeat1 ']' ;
  // array_type -> '[' array_type_repeat1 ']' ; both repeats of identifier.
  Grammar g;
  g.token("[");
  g.token("]");
  g.token("identifier", VariableType::Named);
  g.rule("s", {prod({st(N(1))}), prod({st(N(2))})});
  g.rule("array", {prod({st(T(0)), st(N(3)), st(T(1))})});
  g.rule("array_type", {prod({st(T(0)), st(N(4)), st(T(1))})});
  // Repeats are written as a pair of themselves or one element. After '[' identifier both repeat
  // rules can reduce, and nothing yet tells which parent will follow.
  g.rule("array_repeat1", {prod({st(N(3)), st(N(3))}), prod({st(T(2))})}, VariableType::Auxiliary);
  g.rule("array_type_repeat1", {prod({st(N(4)), st(N(4))}), prod({st(T(2))})},
         VariableType::Auxiliary);
  // The interpretations and the precedence advice name the auxiliary rules, but the conflict to
  // declare names array and array_type, the rules a grammar writer has under their own names.
  EXPECT_EQ(g.build_error(),
            "Unresolved conflict for symbol sequence:\n\n"
            "  '['  identifier  •  ']'  …\n\n"
            "Possible interpretations:\n\n"
            "  1:  '['  (array_repeat1  identifier)  •  ']'  …\n"
            "  2:  '['  (array_type_repeat1  identifier)  •  ']'  …\n\n"
            "Possible resolutions:\n\n"
            "  1:  Specify a higher precedence in `array_repeat1` than in the other rules.\n"
            "  2:  Specify a higher precedence in `array_type_repeat1` than in the other rules.\n"
            "  3:  Add a conflict for these rules: `array`, `array_type`\n");

  // Declaring the parents' conflict keeps both reductions.
  g.syntax.expected_conflicts = {{N(1), N(2)}};
  ParseTableBuild build = g.build();
  // State 2 is the one after '['. The target of its shift on identifier is read from the table, so
  // the check does not depend on that state's number.
  ParseStateId after_identifier = build.table.states[2].terminal_entries.find(T(2))->actions[0].state;
  // Both reductions stand under ']' and also under identifier, because after one element either
  // list may close or go on.
  EXPECT_EQ(g.row(build.table.states[after_identifier]),
            "']':r1:array_repeat1,r1:array_type_repeat1 "
            "identifier:r1:array_repeat1,r1:array_type_repeat1 |");
  EXPECT_TRUE(build.unused_conflicts.empty());
}

// --------------------------------------------------------- repetitions

TEST(ParseTableRepetition, ShiftIsFlaggedAndReductionKept) {
  // s -> s_repeat1 | ε ; s_repeat1 -> s_repeat1 s_repeat1 | 'x'
  Grammar g;
  g.token("x");
  g.rule("s", {prod({st(N(1))}), prod({})});
  // Pairing the repeat with itself is ambiguous for three or more elements. The builder does not
  // report this as a conflict; it marks the shift as a repetition and keeps the reduction beside
  // it.
  g.rule("s_repeat1", {prod({st(N(1)), st(N(1))}), prod({st(T(0))})}, VariableType::Auxiliary);
  ParseTableBuild build = g.build();
  // 0, 1 (start), 2 ('x'), 3 (s), 4 (s_repeat1), 5 (s_repeat1 s_repeat1)
  ASSERT_EQ(build.table.states.size(), 6u);
  // The empty production of s shows as a reduction of zero children, valid only at the end of
  // input.
  EXPECT_EQ(g.row(build.table.states[1]), "EOF:r0 'x':s2 | s:3 s_repeat1:4");
  EXPECT_EQ(g.row(build.table.states[4]), "EOF:r1 'x':s2 | s_repeat1:5");
  // On 'x' the pair can be reduced, or another element shifted; the star marks that shift. In
  // state 4 there is nothing to reduce on 'x', so the same shift has no star. The goto leads back
  // to state 5 itself.
  EXPECT_EQ(g.row(build.table.states[5]), "'x':r2:s_repeat1,s2* EOF:r2:s_repeat1 | s_repeat1:5");
}

// -------------------------------------------------------------- extras

TEST(ParseTableExtras, NonTerminalExtra) {
  // s -> 'x' | s 'x' ; comment -> '#' 'word', comment is an extra.
  Grammar g;
  g.token("x");
  g.token("#");
  g.token("word");
  g.rule("s", {prod({st(T(0))}), prod({st(N(0)), st(T(0))})});
  g.rule("comment", {prod({st(T(1)), st(T(2))})});
  g.syntax.extra_symbols = {N(1)};
  ParseTableBuild build = g.build();
  // The extra's start state comes right after state 1; its kernel starts
  // after the first token.
  EXPECT_EQ(g.kernel(build.kernels[2]), "comment.p0@1[EOF]");
  // The printed name EOF also stands for the end-of-extra marker, so the text alone cannot tell
  // the two apart. This check, and the contains check on state 5, make sure it is the marker.
  EXPECT_TRUE(build.kernels[2].entries[0].lookaheads.has_eonte());
  // The error state also lists the extra's first token, so a comment can begin there.
  EXPECT_EQ(g.row(build.table.states[0]), "'#':s2 | comment:SE");
  EXPECT_EQ(g.row(build.table.states[1]), "'x':s3 '#':s2 | s:4 comment:SE");
  // Inside the comment another '#' again leads to state 2, so the extra may nest before its 'word'
  // arrives.
  EXPECT_EQ(g.row(build.table.states[2]), "'word':s5 '#':s2 | comment:SE");
  // The end of the extra: a single EONTE reduction, no extras.
  EXPECT_EQ(g.row(build.table.states[5]), "EOF:r2:comment |");
  EXPECT_TRUE(build.table.states[5].terminal_entries.contains(Symbol::end_of_nonterminal_extra()));
}

TEST(ParseTableExtras, Errors) {
  {
    SCOPED_TRACE("extra starting with a non-terminal");
    Grammar g;
    g.token("x");
    g.rule("s", {prod({st(T(0))})});
    g.rule("comment", {prod({st(N(2)), st(T(0))})});
    g.rule("inner", {prod({st(T(0))})});
    g.syntax.extra_symbols = {N(1)};
    // The comment rule opens with N(2), so no token announces the extra. The message names that
    // inner rule, not the extra that uses it.
    EXPECT_EQ(g.build_error(),
              "The non-terminal rule `inner` is used in a non-terminal `extra` rule, which is "
              "not allowed.");
  }
  {
    SCOPED_TRACE("ambiguous ending");
    Grammar g;
    g.token("x");
    g.token("#");
    g.token("word");
    g.rule("s", {prod({st(T(0))})});
    // After '#' one production is finished while the other still waits for 'word', so the end of
    // the comment is not determined.
    g.rule("comment", {prod({st(T(1))}), prod({st(T(1)), st(T(2))})});
    g.syntax.extra_symbols = {N(1)};
    EXPECT_EQ(g.build_error(),
              "Extra rules must have unambiguous endings. Conflicting rules: comment");
  }
  {
    SCOPED_TRACE("conflict inside an extra, path shorter than the items");
    // s -> s_repeat1 | ε ; c -> '(' 'a' | '(' z ; z -> 'a' ; extras [c]
    Grammar g;
    g.token("x");
    g.token("(");
    g.token("a");
    g.rule("s", {prod({st(N(3))}), prod({})});
    g.rule("c", {prod({st(T(1)), st(T(2))}), prod({st(T(1)), st(N(2))})});
    g.rule("z", {prod({st(T(2))})});
    g.rule("s_repeat1", {prod({st(N(3)), st(N(3))}), prod({st(T(0))})}, VariableType::Auxiliary);
    g.syntax.extra_symbols = {N(1)};
    // States of an extra begin after its first token, so the path here is only 'a', while the item
    // c -> '(' 'a' has already passed two steps. The report must cope with a path shorter than the
    // item and prints the item's own steps in full.
    EXPECT_EQ(g.build_error(),
              "Unresolved conflict for symbol sequence:\n\n"
              "  'a'  •  EOF  …\n\n"
              "Possible interpretations:\n\n"
              "  1:  'a'  (c  '('  'a')  •  EOF  …\n"
              "  2:  (z  'a')  •  EOF  …\n\n"
              "Possible resolutions:\n\n"
              "  1:  Specify a higher precedence in `z` than in the other rules.\n"
              "  2:  Specify a higher precedence in `c` than in the other rules.\n"
              "  3:  Add a conflict for these rules: `c`, `z`\n");
  }
}

// ------------------------------------------------------ production ids

TEST(ParseTableProductionIds, FirstEncounterOrder) {
  // s -> 'a' 'b' (prec 2) | t 'b' 'z' | 'q' field(g, 'w') | 'i' _h | alias('k', kk) 'm'
  // t -> field(f, 'a') (prec 1) ; _h -> field(f, 'h'), _h has the field f.
  Grammar g;
  // Token numbers follow this list: 'a' is T(0), 'b' T(1), 'z' T(2), 'q' T(3), 'w' T(4), 'i' T(5),
  // 'k' T(6), 'm' T(7) and 'h' T(8).
  for (const char* t : {"a", "b", "z", "q", "w", "i", "k", "m", "h"}) g.token(t);
  Precedence two = Precedence::integer(2);
  g.rule("s", {prod({st(T(0), two), st(T(1), two)}), prod({st(N(1)), st(T(1)), st(T(2))}),
               prod({st(T(3)), with_field(st(T(4)), "g")}), prod({st(T(5)), st(N(2))}),
               prod({with_alias(st(T(6)), "kk", false), st(T(7))})});
  g.rule("t", {prod({with_field(st(T(0), Precedence::integer(1)), "f")})});
  g.rule("_h", {prod({with_field(st(T(8)), "f")})}, VariableType::Hidden);
  g.info.resize(3);
  // The build reads inherited fields from this table, not from the steps of _h, so a hidden rule's
  // fields must be entered by hand to match its production.
  g.info[2].fields["f"] = FieldInfo{};

  ParseTableBuild build = g.build();
  const auto& infos = build.table.production_infos;
  ASSERT_EQ(infos.size(), 5u);
  // Id 0 is the info without fields or aliases, shared by the productions that need neither.
  EXPECT_EQ(infos[0], ProductionInfo{});
  // t's reduction loses to the shift of 'b' everywhere, yet takes id 1.
  EXPECT_EQ(infos[1].field_map, (std::map<std::string, std::vector<FieldLocation>>{{"f", {{0, false}}}}));
  EXPECT_TRUE(infos[1].alias_sequence.empty());
  EXPECT_EQ(infos[2].field_map, (std::map<std::string, std::vector<FieldLocation>>{{"g", {{1, false}}}}));
  // In s -> 'i' _h the field comes from the hidden child at position 1, which the true flag
  // records as inherited.
  EXPECT_EQ(infos[3].field_map, (std::map<std::string, std::vector<FieldLocation>>{{"f", {{1, true}}}}));
  // The sequence stops after the last aliased child, so a two-step production with an alias on its
  // first step stores one element.
  ASSERT_EQ(infos[4].alias_sequence.size(), 1u);
  EXPECT_EQ(infos[4].alias_sequence[0], (Alias{"kk", false}));
  EXPECT_TRUE(infos[4].field_map.empty());
  EXPECT_EQ(build.table.max_aliased_production_length, 3u);

  std::vector<std::string> reductions;
  for (const ParseState& s : build.table.states)
    for (const auto& [sym, entry] : s.terminal_entries)
      for (const ParseAction& a : entry.actions)
        if (a.kind == ParseAction::Kind::Reduce) reductions.push_back(g.action(a));
  // Losing the conflict removes t's reduction from the table but not its info. The production of
  // _h has the same field map, so it reuses id 1 instead of adding an entry.
  EXPECT_EQ(std::count(reductions.begin(), reductions.end(), "r1:t#1"), 0);
  EXPECT_EQ(std::count(reductions.begin(), reductions.end(), "r1:_h#1"), 1);
  EXPECT_EQ(std::count(reductions.begin(), reductions.end(), "r2#3"), 1);
  EXPECT_EQ(std::count(reductions.begin(), reductions.end(), "r2#4"), 1);
}

TEST(ParseTableProductionIds, InheritedFieldsSeparateStates) {
  // top_repeat1 -> 'a' _h 'c' | 'b' _h 'c' | 'a' 'z' ; _h -> field(f, 'y') 'x'.
  // When _h has a field, `'a' _h •` and `'b' _h •` are different states.
  for (bool fields : {false, true}) {
    SCOPED_TRACE(fields);
    Grammar g;
    for (const char* t : {"a", "c", "b", "z", "y", "x"}) g.token(t);
    g.rule("top", {prod({st(N(1))}), prod({})});
    g.rule("top_repeat1",
           {prod({st(N(1)), st(N(1))}), prod({st(T(0)), st(N(2)), st(T(1))}),
            prod({st(T(2)), st(N(2)), st(T(1))}), prod({st(T(0)), st(T(3))})},
           VariableType::Auxiliary);
    g.rule("_h", {prod({with_field(st(T(4)), "f"), st(T(5))})}, VariableType::Hidden);
    g.info.resize(3);
    // The productions are the same in both rounds; only the variable info says whether _h passes a
    // field on to its parent.
    if (fields) g.info[2].fields["f"] = FieldInfo{};
    ParseTableBuild build = g.build();
    const ParseState& s1 = build.table.states[1];
    ParseStateId after_a = s1.terminal_entries.find(T(0))->actions[0].state;
    ParseStateId after_b = s1.terminal_entries.find(T(2))->actions[0].state;
    ParseStateId a_h = build.table.states[after_a].nonterminal_entries.find(N(2))->state;
    ParseStateId b_h = build.table.states[after_b].nonterminal_entries.find(N(2))->state;
    // After _h the passed 'a' or 'b' is normally ignored, so both gotos share one state. Once a
    // field is inherited, the passed symbols count and the two states must stay separate.
    EXPECT_EQ(a_h == b_h, !fields);
    EXPECT_EQ(build.kernels[a_h].entries[0].item.inherits, fields);
    if (fields) {
      // The reduction of top_repeat1 -> 'a' _h 'c' carries f inherited at 1.
      ASSERT_GE(build.table.production_infos.size(), 2u);
      bool found = false;
      // The whole list is searched because the test does not fix which id this production
      // receives.
      for (const auto& info : build.table.production_infos)
        found |= info.field_map == std::map<std::string, std::vector<FieldLocation>>{
                                       {"f", {{1, true}}}};
      EXPECT_TRUE(found);
    }
  }
}

// --------------------------------------------------- reserved words

TEST(ParseTableReservedWords, MaximumIdOfTheState) {
  // s -> 'x' word | reserved(1, word) ; word token `word`, sets [{'x'}, {'y'}]
  Grammar g;
  g.token("x");
  g.token("y");
  g.token("word", VariableType::Named);
  ProductionStep w1 = st(T(2));
  // Only this step uses set 1. The word step after 'x' keeps the default set 0, so the two places
  // where the word can appear reserve different tokens.
  w1.reserved_word_set_id = 1;
  g.rule("s", {prod({st(T(0)), st(T(2))}), prod({w1})});
  g.syntax.word_token = T(2);
  g.syntax.reserved_word_sets.assign(2, TokenSet{});
  g.syntax.reserved_word_sets[0].insert(T(0));
  g.syntax.reserved_word_sets[1].insert(T(1));
  ParseTableBuild build = g.build();
  // State 1 sees word under set 1 (and 'x', which is not the word).
  EXPECT_EQ(g.lookaheads(build.table.states[1].reserved_words), "'y'");
  // After 'x' the word step has set 0.
  ParseStateId after_x = build.table.states[1].terminal_entries.find(T(0))->actions[0].state;
  EXPECT_EQ(g.lookaheads(build.table.states[after_x].reserved_words), "'x'");
  // State 0 has no items, so no word step can give it a reserved set.
  EXPECT_TRUE(build.table.states[0].reserved_words.empty());
}

// ------------------------------------------------ table-stage helpers

TEST(ParseTableDriver, FollowingTokens) {
  Grammar g = calc(true);
  ItemSetBuilder builder(g.syntax, g.lexical, g.inlines);
  std::vector<TokenSet> follow = compute_following_tokens(g.syntax, g.lexical, g.inlines, builder);
  ASSERT_EQ(follow.size(), 6u);
  // What may follow '(' is the first set of expression. The extra token is added because a comment
  // can come between any two tokens.
  EXPECT_EQ(g.lookaheads(follow[0]), "'(' number comment");
  // An expression ends with ')', so it can be followed by an operator or another ')'. The end of
  // input is not part of these sets.
  EXPECT_EQ(g.lookaheads(follow[1]), "')' '+' '*' comment");
  EXPECT_EQ(g.lookaheads(follow[2]), "'(' number comment");
  EXPECT_EQ(g.lookaheads(follow[3]), "'(' number comment");
  EXPECT_EQ(g.lookaheads(follow[4]), "')' '+' '*' comment");
  // The extra itself can stand anywhere, so each of the six tokens may follow it, including
  // another comment.
  EXPECT_EQ(g.lookaheads(follow[5]), "'(' ')' '+' '*' number comment");
}

// Stands in for the real token conflict table with just the two queries used here. Pairs are
// ordered: {1, 4} says nothing about {4, 1}.
struct FakeConflicts {
  std::set<std::pair<uint32_t, uint32_t>> shorter_or_longer, conflict;
  bool does_match_shorter_or_longer(uint32_t i, uint32_t j) const {
    return shorter_or_longer.count({i, j}) > 0;
  }
  bool does_conflict(uint32_t i, uint32_t j) const { return conflict.count({i, j}) > 0; }
};

// Unlike FakeConflicts this relation is symmetric, so a pair may be stored in either order. Only
// indices are compared, not symbol kinds.
struct FakeCoincident {
  std::set<std::pair<uint32_t, uint32_t>> pairs;
  bool contains(Symbol a, Symbol b) const {
    return pairs.count({a.index, b.index}) || pairs.count({b.index, a.index});
  }
};

TEST(ParseTableDriver, ErrorStateAndSymbols) {
  Grammar g = calc(true);
  ParseTableBuild build = g.build();
  ParseTable& table = build.table;
  populate_error_state(table, g.syntax, g.lexical, FakeConflicts{}, FakeCoincident{}, TokenSet{});
  // With no conflicts given, the other tokens and the end of input all get a Recover action. The
  // extra is entered first and keeps its shift-extra.
  EXPECT_EQ(g.row(table.states[0]), "comment:SE '(':R ')':R '+':R '*':R number:R EOF:R |");
  // Recover entries are not reusable, while the entry for the extra stays reusable.
  EXPECT_FALSE(table.states[0].terminal_entries.find(T(0))->reusable);
  EXPECT_TRUE(table.states[0].terminal_entries.find(T(5))->reusable);
  // The order is the end of input, then tokens by index, then non-terminals.
  EXPECT_EQ(used_symbols(table, g.syntax, g.lexical),
            (std::vector<Symbol>{Symbol::end(), T(0), T(1), T(2), T(3), T(4), T(5), N(0)}));

  // Token 1 may be longer than token 4 where they never meet, so it is not
  // conflict-free, and it conflicts with the conflict-free token 0: it gets no
  // Recover entry unless it is a keyword.
  Grammar h = calc(true);
  h.syntax.word_token = T(4);
  ParseTableBuild b2 = h.build();
  FakeConflicts conflicts;
  conflicts.shorter_or_longer = {{1, 4}};
  conflicts.conflict = {{1, 0}};
  FakeCoincident coincident;
  // Fills in each pair except 1 with 4 and 1 with 0, in both directions. Those two pairs thus
  // never occur together, which lets the conflicts given above take effect.
  for (uint32_t i = 0; i < 6; i++)
    for (uint32_t j = 0; j < 6; j++)
      if (!(i == 1 && (j == 4 || j == 0)) && !(j == 1 && (i == 4 || i == 0)))
        coincident.pairs.insert({i, j});
  // The call rewrites state 0, so each run gets its own copy of the table and b2 stays unchanged
  // for the keyword run.
  ParseTable t2 = b2.table;
  populate_error_state(t2, h.syntax, h.lexical, conflicts, coincident, TokenSet{});
  EXPECT_EQ(h.row(t2.states[0]), "comment:SE '(':R '+':R '*':R number:R EOF:R |");
  // The word token moves up to position 1; ')' is still used elsewhere.
  EXPECT_EQ(used_symbols(t2, h.syntax, h.lexical),
            (std::vector<Symbol>{Symbol::end(), T(4), T(0), T(1), T(2), T(3), T(5), N(0)}));
  TokenSet keywords;
  keywords.insert(T(1));
  ParseTable t3 = b2.table;
  populate_error_state(t3, h.syntax, h.lexical, conflicts, coincident, keywords);
  EXPECT_TRUE(t3.states[0].terminal_entries.contains(T(1)));
}

TEST(ParseTableDriver, ExternalLexStatesAndFragileTokens) {
  SyntaxGrammar syntax;
  syntax.external_tokens.resize(3);
  // Ties the second external token to the internal token T(2), so a state that accepts T(2) must
  // also let the scanner look for external 1.
  syntax.external_tokens[1].corresponding_internal_token = T(2);
  ParseTable table;
  table.states.resize(4);
  ParseTableEntry shift;
  shift.actions.push_back(ParseAction::shift(1, false));
  table.states[0].terminal_entries[T(0)] = shift;
  table.states[1].terminal_entries[Symbol::external(0)] = shift;
  table.states[1].terminal_entries[T(1)] = shift;
  table.states[2].terminal_entries[T(2)] = shift;
  table.states[2].terminal_entries[T(1)] = shift;
  table.states[3].terminal_entries[Symbol::external(0)] = shift;
  table.states[3].terminal_entries[Symbol::end()] = shift;
  populate_external_lex_states(table, syntax);
  // The three sets are the empty one with id 0, {external 0} shared by states 1 and 3, and
  // {external 1} for state 2, which it gets only through the internal token T(2). Ids follow the
  // order in which the states first need a set.
  ASSERT_EQ(table.external_lex_states.size(), 3u);
  EXPECT_TRUE(table.external_lex_states[0].empty());
  EXPECT_EQ(table.states[0].external_lex_state_id, 0u);
  EXPECT_EQ(table.states[1].external_lex_state_id, 1u);
  EXPECT_EQ(table.states[2].external_lex_state_id, 2u);
  EXPECT_EQ(table.states[3].external_lex_state_id, 1u);
  EXPECT_TRUE(table.external_lex_states[2].contains(Symbol::external(1)));

  // Token 1 overlaps token 2: 2's entry is fragile where both are valid.
  mark_fragile_tokens(table, [](uint32_t i, uint32_t t) { return i == 1 && t == 2; });
  // The predicate holds only for 1 against 2, not the other way round, so T(1) stays reusable in
  // state 2. State 1 has no T(2), so nothing changes there.
  EXPECT_FALSE(table.states[2].terminal_entries.find(T(2))->reusable);
  EXPECT_TRUE(table.states[2].terminal_entries.find(T(1))->reusable);
  EXPECT_TRUE(table.states[1].terminal_entries.find(T(1))->reusable);
}

// An entry keeps one action in place and moves to the heap from the second
// on; copies, moves and the vector operations the stages use must keep the
// actions and their order either way.
TEST(ParseTableEntryActions, InPlaceAndOnTheHeap) {
  const ParseAction shift = ParseAction::shift(7, true), reduce =
      ParseAction::reduce(Symbol::non_terminal(2), 3, -1, 4);
  // The sizes cover an empty list, one action in place, the first size on the heap and a longer
  // list.
  for (size_t n : {0u, 1u, 2u, 5u}) {
    ActionList list;
    std::vector<ParseAction> expected;
    for (size_t i = 0; i < n; i++) {
      // Shifts and reductions alternate and each shift has its own target, so lost or swapped
      // actions show up in the comparison.
      const ParseAction a = i % 2 ? reduce : ParseAction::shift(static_cast<ParseStateId>(i), false);
      list.push_back(a);
      expected.push_back(a);
    }
    ASSERT_EQ(list.size(), n);
    EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
    EXPECT_EQ(list, ActionList(expected));

    ActionList copy = list;
    EXPECT_EQ(copy, list);
    // Guarded because back() needs an action to refer to. The change makes the copy differ from
    // list, which would not happen if both shared their storage.
    if (n) copy.back() = ParseAction::recover();
    EXPECT_EQ(copy == list, n == 0);  // a copy has storage of its own

    ActionList moved = std::move(copy);
    // Reading the moved-from list is intended: ActionList leaves it empty, and the next lines
    // assign to it again.
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved.size(), n);
    copy = moved;  // the moved-from list is usable again
    EXPECT_EQ(copy, moved);
    // The target already holds actions ending in a Recover, so the assignment must replace them
    // and not append.
    moved = std::move(list);
    EXPECT_EQ(moved, ActionList(expected));

    moved.assign(1, shift);
    EXPECT_EQ(moved, ActionList({shift}));
    moved.push_back(reduce);
    // Shrinks from two actions to one, where the list may still be on the heap. Equality has to
    // depend on the actions and not on where they are stored.
    moved.pop_back();
    EXPECT_EQ(moved, ActionList({shift}));
    moved.release();
    EXPECT_TRUE(moved.empty());
    // A released list is empty but still usable, so adding an action starts it afresh.
    moved.emplace_back(reduce);
    EXPECT_EQ(moved.front(), reduce);
  }
}

}  // namespace
