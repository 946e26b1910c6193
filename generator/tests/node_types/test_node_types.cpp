// Node-type analysis: variable info, the supertype check, the node-type
// dependency checks, the supertype map and its rendered tables.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "node_types/node_types.h"
#include "pipeline.h"

namespace qm {
namespace {

using VT = VariableType;

// A hand-built prepared grammar.
struct Grammar {
  // The tests also write to these three members directly, for example to set `supertype_symbols`,
  // `variables_to_inline` or a default alias.
  SyntaxGrammar syntax;
  LexicalGrammar lexical;
  AliasMap aliases;

  // The returned symbol's index is the token's position in `lexical.variables`, so declaration
  // order fixes both the index and the token's place in the sorted type lists the tests expect.
  Symbol token(const std::string& name, VT kind) {
    lexical.variables.push_back({name, kind, 0, 0});
    return Symbol::terminal(static_cast<uint32_t>(lexical.variables.size() - 1));
  }
  // Externals are numbered separately from tokens: the first external and the first token both
  // have index 0 and differ in symbol kind alone.
  Symbol external(const std::string& name, VT kind) {
    syntax.external_tokens.push_back({name, kind, std::nullopt});
    return Symbol::external(static_cast<uint32_t>(syntax.external_tokens.size() - 1));
  }
  // The rule starts without productions, so rules can be declared first and then refer to
  // themselves or to later ones through `prod`. Declaration order is also the order in which the
  // analysis visits variables, and that can change a result (see RequiredDependsOnVariableOrder).
  Symbol rule(const std::string& name, VT kind) {
    SyntaxVariable v;
    v.name = name;
    v.kind = kind;
    syntax.variables.push_back(v);
    return Symbol::non_terminal(static_cast<uint32_t>(syntax.variables.size() - 1));
  }
  // `v` must come from `rule`: its index is used on `syntax.variables` without a look at its kind.
  // Each call adds one alternative, and an empty step list is the alternative that matches
  // nothing.
  void prod(Symbol v, std::vector<ProductionStep> steps) {
    Production p;
    p.steps = std::move(steps);
    syntax.variables[v.index].productions.push_back(std::move(p));
  }
  // Computed afresh on every call, so it reflects the grammar as it is at that moment. Throws
  // GenerateError when a supertype can have several children.
  std::vector<VariableInfo> info() const {
    return get_variable_info(syntax, lexical, aliases);
  }
  // The three node-type passes in the order generation runs them.
  SupertypeSymbolMap analyse() const {
    // The result is held in a local because both later passes need it. An error from either of the
    // first two passes leaves before the map is built.
    auto vi = info();
    check_node_types(syntax, lexical, aliases, vi);
    return get_supertype_symbol_map(syntax, aliases, vi);
  }
};

// Leaves the field name and the alias unset, so the step shows up under its own symbol unless the
// grammar's alias map holds a default alias for it.
ProductionStep step(Symbol s) {
  ProductionStep st;
  st.symbol = s;
  return st;
}
ProductionStep field(const std::string& name, Symbol s) {
  ProductionStep st = step(s);
  st.field_name = name;
  return st;
}
// Puts the alias on this one step. An entry in `Grammar::aliases` instead applies to the symbol's
// steps that carry no alias of their own.
ProductionStep aliased(Symbol s, const std::string& value, bool named = true) {
  ProductionStep st = step(s);
  st.alias = Alias{value, named};
  return st;
}

// `sym` and `alias` build the expected entries of a type list: one for a child seen under its own
// symbol, one for a child seen under an alias.
ChildType sym(Symbol s) {
  ChildType t;
  t.symbol = s;
  return t;
}
ChildType alias(const std::string& value, bool named = true) {
  ChildType t;
  t.is_alias = true;
  t.alias = Alias{value, named};
  return t;
}

// Names keep the iteration order of `fields`; the expected lists in the tests are alphabetical.
std::vector<std::string> field_names(const VariableInfo& info) {
  std::vector<std::string> out;
  for (const auto& [name, _] : info.fields) out.push_back(name);
  return out;
}

// Turns an expected failure into a comparable string: the message of a GenerateError, or "" when
// `f` returns normally. Another exception type is not caught and fails the test.
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const GenerateError& e) {
    return e.what();
  }
  return "";
}

// -------------------------------------------------------- worked example

// grammar 'example': program, statement, a hidden _binding with fields (one
// on the hidden token _assign), the supertype _expression reached through
// the hidden _literal, `text` always aliased as `string`, and `group`
// aliasing _binding as `pair`.
struct Example : Grammar {
  Symbol semi, lparen, rparen, lbrack, rbrack, assign, identifier, number, text;
  Symbol program, statement, binding, expression, literal, call, group, program_repeat1,
      call_repeat1;

  // The assign token takes index 5 either way, so the flag changes the token's name and visibility
  // and leaves the other symbols as they are.
  explicit Example(bool visible_assign = false) {
    semi = token(";", VT::Anonymous);
    lparen = token("(", VT::Anonymous);
    rparen = token(")", VT::Anonymous);
    lbrack = token("[", VT::Anonymous);
    rbrack = token("]", VT::Anonymous);
    assign = visible_assign ? token("assign", VT::Named) : token("_assign", VT::Hidden);
    identifier = token("identifier", VT::Named);
    number = token("number", VT::Named);
    text = token("text", VT::Named);
    // A default alias: the plain `step(text)` in _literal below becomes the child type `string`,
    // without an alias on the step.
    aliases[text] = Alias{"string", true};

    program = rule("program", VT::Named);
    statement = rule("statement", VT::Named);
    binding = rule("_binding", VT::Hidden);
    expression = rule("_expression", VT::Hidden);
    literal = rule("_literal", VT::Hidden);
    call = rule("call", VT::Named);
    group = rule("group", VT::Named);
    program_repeat1 = rule("program_repeat1", VT::Auxiliary);
    call_repeat1 = rule("call_repeat1", VT::Auxiliary);
    syntax.supertype_symbols = {expression};

    prod(program, {step(program_repeat1)});
    // The empty alternative makes the contents of `program` optional.
    prod(program, {});
    prod(statement, {step(binding), step(semi)});
    prod(binding, {field("name", identifier), field("operator", assign),
                   field("value", expression)});
    // One production per symbol keeps _expression single-step. _literal is looked through, but its
    // own productions have one step too, so the supertype check passes.
    for (Symbol s : {identifier, literal, call, group}) prod(expression, {step(s)});
    prod(literal, {step(number)});
    prod(literal, {step(text)});
    prod(call, {field("function", identifier), step(lparen), step(call_repeat1), step(rparen)});
    prod(call, {field("function", identifier), step(lparen), step(rparen)});
    // The alias makes the hidden _binding a visible child here, whereas in `statement` the same
    // rule is transparent and hands its fields up.
    prod(group, {step(lbrack), aliased(binding, "pair"), step(rbrack)});
    prod(program_repeat1, {step(program_repeat1), step(program_repeat1)});
    prod(program_repeat1, {step(statement)});
    // The recursive alternative uses the rule twice, which is what makes `argument` come out as
    // multiple.
    prod(call_repeat1, {step(call_repeat1), step(call_repeat1)});
    prod(call_repeat1, {field("argument", expression)});
  }
};

TEST(NodeTypesExample, FieldSetsAndMultiStepFlags) {
  Example g;
  auto info = g.info();
  ASSERT_EQ(info.size(), 9u);

  struct Row {
    Symbol var;
    std::vector<std::string> fields;
    bool multi;
  };
  // `program` has no production longer than one step, yet its flag is true because it inherits the
  // flag from the transparent program_repeat1. Its field set stays empty since `statement` is
  // visible and keeps its fields to itself.
  const std::vector<Row> rows = {
      {g.program, {}, true},
      {g.statement, {"name", "value"}, true},  // operator dropped: its only type is hidden
      {g.binding, {"name", "value"}, true},
      {g.expression, {}, false},
      {g.literal, {}, false},
      {g.call, {"argument", "function"}, true},
      {g.group, {}, true},  // the aliased step keeps _binding's fields inside `pair`
      {g.program_repeat1, {}, true},
      {g.call_repeat1, {"argument"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(g.syntax.variables[row.var.index].name);
    EXPECT_EQ(field_names(info[row.var.index]), row.fields);
    EXPECT_EQ(info[row.var.index].has_multi_step_production, row.multi);
  }

  // These fields were lifted out of _binding. The supertype _expression stays a single type here
  // and is not replaced by its subtypes.
  const VariableInfo& statement = info[g.statement.index];
  EXPECT_EQ(statement.fields.at("name").types, std::vector<ChildType>{sym(g.identifier)});
  EXPECT_EQ(statement.fields.at("value").types, std::vector<ChildType>{sym(g.expression)});
  EXPECT_EQ(info[g.call.index].fields.at("argument").types,
            std::vector<ChildType>{sym(g.expression)});

  // Quantities (only the node-type document would show them).
  const ChildQuantity argument = info[g.call.index].fields.at("argument").quantity;
  // `multiple` comes from call_repeat1 -> call_repeat1 call_repeat1, which counts the field twice.
  // `required` is false because the second production of `call` has no argument and so contributes
  // zero.
  EXPECT_TRUE(argument.exists);
  EXPECT_TRUE(argument.multiple);
  EXPECT_FALSE(argument.required);
  // One production and one occurrence of each: statement -> _binding ';' yields exactly one `name`
  // and one `value`.
  for (const char* name : {"name", "value"}) {
    const ChildQuantity q = statement.fields.at(name).quantity;
    EXPECT_TRUE(q.exists && q.required && !q.multiple) << name;
  }
}

TEST(NodeTypesExample, SupertypeMapAndRenderedTables) {
  Example g;
  SupertypeSymbolMap map = g.analyse();
  ASSERT_EQ(map.size(), 1u);
  // The hidden _literal is replaced by its contents: `number`, and `text` under its default alias.
  // The order is that of the sorted child types, tokens before rules before aliases, not that of
  // the productions.
  const std::vector<ChildType> expected = {sym(g.identifier), sym(g.number), sym(g.call),
                                           sym(g.group), alias("string")};
  EXPECT_EQ(map.at(g.expression), expected);

  SupertypeNaming naming;
  // Treating whatever is not a terminal as a rule is enough here, since this grammar has no
  // external tokens.
  naming.symbol_id = [&](Symbol s) -> std::optional<std::string> {
    const std::string& name = s.is_terminal() ? g.lexical.variables[s.index].name
                                              : g.syntax.variables[s.index].name;
    return "sym_" + name;
  };
  // Without an identifier for the alias, the row falls back on the symbols that carry it, so
  // `string` is rendered as sym_text.
  naming.alias_id = [](const Alias&) -> std::optional<std::string> { return std::nullopt; };
  naming.symbols_for_alias = [&](const Alias& a) {
    return a == Alias{"string", true} ? std::vector<Symbol>{g.text} : std::vector<Symbol>{};
  };
  std::string out;
  // Within a slice the entries are ordered by identifier, not by child type: sym_call comes first
  // here although the map starts with `identifier`.
  render_supertype_tables(out, supertype_rows(map, naming));
  EXPECT_EQ(out,
            "static const TSSymbol ts_supertype_symbols[SUPERTYPE_COUNT] = {\n"
            "  sym__expression,\n"
            "};\n"
            "\n"
            "static const TSMapSlice ts_supertype_map_slices[] = {\n"
            "  [sym__expression] = {.index = 0, .length = 5},\n"
            "};\n"
            "\n"
            "static const TSSymbol ts_supertype_map_entries[] = {\n"
            "  [0] =\n"
            "    sym_call,\n"
            "    sym_group,\n"
            "    sym_identifier,\n"
            "    sym_number,\n"
            "    sym_text,\n"
            "};\n"
            "\n");
}

TEST(NodeTypesExample, VisibleAssignKeepsOperatorField) {
  Example g(/*visible_assign=*/true);
  // The counterpart of the `statement` row above: with a visible token the field keeps a type
  // after the invisible ones are removed, so it survives in both the hidden rule and its parent.
  auto info = g.info();
  for (Symbol v : {g.statement, g.binding}) {
    EXPECT_EQ(field_names(info[v.index]), (std::vector<std::string>{"name", "operator", "value"}));
    EXPECT_EQ(info[v.index].fields.at("operator").types, std::vector<ChildType>{sym(g.assign)});
  }
}

// ------------------------------------------------------------ fixed point

TEST(NodeTypesFixedPoint, FieldOnTransparentStepTakesItsChildren) {
  // _a: seq(field('outer', $._b), 'x'); _b: seq(field('f', $.id), 'y')
  Grammar g;
  Symbol x = g.token("x", VT::Anonymous), y = g.token("y", VT::Anonymous);
  Symbol id = g.token("id", VT::Named);
  Symbol a = g.rule("_a", VT::Hidden), b = g.rule("_b", VT::Hidden);
  // The step both has a field and is transparent. `outer` therefore collects the children of _b,
  // while `f` is inherited next to it.
  g.prod(a, {field("outer", b), step(x)});
  g.prod(b, {field("f", id), step(y)});
  auto info = g.info();
  EXPECT_EQ(field_names(info[a.index]), (std::vector<std::string>{"f", "outer"}));
  // _b itself is also recorded under `outer` at first and removed at the end as invisible. What
  // remains is in token order: y has index 1, id has index 2.
  EXPECT_EQ(info[a.index].fields.at("outer").types, (std::vector<ChildType>{sym(y), sym(id)}));
  EXPECT_EQ(info[a.index].fields.at("f").types, std::vector<ChildType>{sym(id)});
}

TEST(NodeTypesFixedPoint, FieldsReachParentsThroughChainsAndRecursion) {
  // Fields declared late in index order must still reach every transparent
  // ancestor: top -> top_repeat1 (recursive) -> _h1 -> _h2 {deep}.
  Grammar g;
  Symbol id = g.token("id", VT::Named), k = g.token("k", VT::Anonymous);
  Symbol top = g.rule("top", VT::Named);
  Symbol h1 = g.rule("_h1", VT::Hidden);
  Symbol h2 = g.rule("_h2", VT::Hidden);
  Symbol rep = g.rule("top_repeat1", VT::Auxiliary);
  // `top` is variable 0 and depends on variable 3, so one pass in index order is not enough. In
  // the loop spelled out below, _h2 has `deep` after pass one, _h1 and top_repeat1 after pass two,
  // and `top` after pass three.
  g.prod(top, {step(rep)});
  g.prod(h1, {step(k), step(h2)});
  g.prod(h2, {field("deep", id)});
  g.prod(rep, {step(rep), step(rep)});
  g.prod(rep, {step(h1)});
  auto info = g.info();
  for (Symbol v : {top, rep, h1, h2}) {
    SCOPED_TRACE(g.syntax.variables[v.index].name);
    EXPECT_EQ(field_names(info[v.index]), std::vector<std::string>{"deep"});
    EXPECT_EQ(info[v.index].fields.at("deep").types, std::vector<ChildType>{sym(id)});
  }
  // top_repeat1 -> top_repeat1 top_repeat1 counts `deep` twice, and `top` inherits that. _h2 has
  // one production with one occurrence, so it stays single.
  EXPECT_TRUE(info[top.index].fields.at("deep").quantity.multiple);
  EXPECT_FALSE(info[h2.index].fields.at("deep").quantity.multiple);
}

TEST(NodeTypesFixedPoint, RequiredDependsOnVariableOrder) {
  // program: choice(seq('a', field('g', $.x)), seq('b', <hidden chain>)),
  // the chain ending in _h2: seq('d', field('g', $.x)). With the middle rule
  // _h1 the field comes out not required; without it, required.
  for (bool middle : {true, false}) {
    SCOPED_TRACE(middle ? "with _h1" : "without _h1");
    Grammar g;
    Symbol a = g.token("a", VT::Anonymous), b = g.token("b", VT::Anonymous);
    Symbol c = g.token("c", VT::Anonymous), d = g.token("d", VT::Anonymous);
    Symbol x = g.token("x", VT::Named);
    Symbol program = g.rule("program", VT::Named);
    // Without the middle rule this is a placeholder that no production uses: the choice below
    // picks h2 and the production for h1 is skipped.
    Symbol h1 = middle ? g.rule("_h1", VT::Hidden) : Symbol{};
    Symbol h2 = g.rule("_h2", VT::Hidden);
    g.prod(program, {step(a), field("g", x)});
    // In pass two `program` reads this child's record. _h2 has had `g` since pass one, but _h1 was
    // visited before _h2 and still lacks it. The production then counts as zero occurrences of
    // `g`, which clears `required`; later passes cannot set it again.
    g.prod(program, {step(b), step(middle ? h1 : h2)});
    if (middle) g.prod(h1, {step(c), step(h2)});
    g.prod(h2, {step(d), field("g", x)});
    const ChildQuantity q = g.info()[program.index].fields.at("g").quantity;
    EXPECT_TRUE(q.exists);
    EXPECT_FALSE(q.multiple);
    EXPECT_EQ(q.required, !middle);
  }
}

// ------------------------------------------------ the loop, spelled out

// A literal transcription of the fixed-point loop (fresh copies of each
// record per visit, linear insertion of one element per list-to-list add),
// followed by the supertype check and the removal of invisible types. The
// analysis must agree with it exactly, quantities included.
namespace literal {

// The counts for no occurrence and for exactly one.
constexpr ChildQuantity kZero{false, false, false};
constexpr ChildQuantity kOne{true, true, false};

// Adds up steps that follow one another in one production: one plus one gives multiple, and an
// absent operand changes nothing. Compare `merge`, which combines alternatives.
void append(ChildQuantity& q, const ChildQuantity& o) {
  if (!o.exists) return;
  // Must run before `exists` is set below, or the first occurrence would already count as
  // multiple.
  if (q.exists || o.multiple) q.multiple = true;
  if (o.required) q.required = true;
  q.exists = true;
}
// Combines alternative productions: a child exists if some alternative has it and is required only
// if they all have it. Merging zero into {exists, required} leaves {exists}. Each flag can change
// in one direction only, so repeated merging settles and the outer loop can end.
bool merge(ChildQuantity& q, const ChildQuantity& o) {
  ChildQuantity before = q;
  q.exists = q.exists || o.exists;
  q.required = q.required && o.required;
  q.multiple = q.multiple || o.multiple;
  return before.exists != q.exists || before.required != q.required ||
         before.multiple != q.multiple;
}
// Inserts at most one missing value per call and reports whether it did. Through `changed` that
// report forces another pass, which brings in further values. The list has to stay sorted, since
// `lower_bound` relies on it to find the insertion point.
bool add(std::vector<ChildType>& list, const std::vector<ChildType>& values) {
  for (const ChildType& x : values) {
    if (std::find(list.begin(), list.end(), x) != list.end()) continue;
    list.insert(std::lower_bound(list.begin(), list.end(), x), x);
    return true;
  }
  return false;
}

// Visits the variables in index order until a whole pass changes nothing, then checks the
// supertypes and removes invisible types. Information flows upwards: a variable takes children and
// fields from the transparent rules it uses.
std::vector<VariableInfo> variable_info(const Grammar& g) {
  const SyntaxGrammar& syntax = g.syntax;
  // Compares whole symbols, so a token with the same index as a supertype rule does not match.
  auto is_supertype = [&](Symbol s) {
    return std::find(syntax.supertype_symbols.begin(), syntax.supertype_symbols.end(), s) !=
           syntax.supertype_symbols.end();
  };
  auto kind = [&](const ChildType& t) { return child_type_kind(t, syntax, g.lexical); };
  std::vector<VariableInfo> info(syntax.variables.size());
  bool changed = true, first_pass = true;
  while (changed) {
    changed = false;
    for (size_t v = 0; v < info.size(); v++) {
      // Work happens on a copy. A recursive rule thus reads its own record as the previous visit
      // left it, while rules with a lower index have already been updated in this pass.
      VariableInfo cur = info[v];
      for (const Production& p : syntax.variables[v].productions) {
        // Counts for this production alone: per field (`pf`), for children in general (`pc`) and
        // for named children without a field (`pu`). They are merged into the record once the
        // steps are through.
        std::map<std::string, ChildQuantity> pf;
        ChildQuantity pc = kZero, pu = kZero;
        bool incomplete = false;
        if (p.steps.size() > 1) cur.has_multi_step_production = true;
        for (const ProductionStep& s : p.steps) {
          // The alias decides how the child is seen, so visibility is tested on this type and not
          // on the symbol.
          ChildType c = child_type_of_step(s, g.aliases);
          // A supertype is hidden by name but counts as one visible child, which keeps its
          // contents and fields from being lifted into the parent.
          bool hid = !is_visible(kind(c)) && !is_supertype(s.symbol);
          // Only rules can be looked through. The test also guards the indexing of `info` below,
          // which has one entry per rule and none for tokens.
          bool tr = hid && s.symbol.is_non_terminal();
          // Hidden types are recorded as well; removal waits until the loop has finished.
          changed |= add(cur.children.types, {c});
          if (!hid) append(pc, kOne);
          // The field's types and count come from this step. A transparent rule contributes its
          // children and their quantity, whereas another child, even a hidden token, counts as
          // one.
          if (s.field_name) {
            FieldInfo& fi = cur.fields[*s.field_name];
            changed |= add(fi.types, {c});
            ChildQuantity& q = pf.try_emplace(*s.field_name, kZero).first->second;
            if (tr) {
              changed |= add(fi.types, info[s.symbol.index].children.types);
              append(q, info[s.symbol.index].children.quantity);
            } else {
              append(q, kOne);
            }
          } else if (kind(c) == VariableType::Named) {
            // Anonymous children without a field are left out of this record: `;` in `statement`
            // is an example.
            append(pu, kOne);
            changed |= add(cur.children_without_fields.types, {c});
          }
          if (tr) {
            const VariableInfo& k = info[s.symbol.index];
            // This is how a supertype gets flagged for a long production several hidden rules
            // below it. Setting the flag does not by itself ask for another pass.
            if (k.has_multi_step_production) cur.has_multi_step_production = true;
            // Inherited fields are added to the same per-production counts as the fields on steps,
            // so a field on a step plus one from a hidden child of the same name gives multiple.
            for (const auto& [name, kf] : k.fields) {
              append(pf.try_emplace(name, kZero).first->second, kf.quantity);
              changed |= add(cur.fields[name].types, kf.types);
            }
            append(pc, k.children.quantity);
            changed |= add(cur.children.types, k.children.types);
            // With a field on the step, the hidden rule's children already belong to that field
            // and must not be listed as unfielded too.
            if (!s.field_name && !k.children_without_fields.types.empty()) {
              append(pu, k.children_without_fields.quantity);
              changed |= add(cur.children_without_fields.types, k.children_without_fields.types);
            }
          }
          // Compares the index alone, whatever the symbol's kind. For variable 0, a production
          // with at least one step is therefore incomplete during the first pass, even when it
          // consists of tokens.
          if (first_pass && s.symbol.index >= v) incomplete = true;
        }
        // Types are gathered in any case, but quantities wait: merging a count taken from a record
        // not yet computed could clear `required`, and nothing sets it again.
        if (!incomplete) {
          changed |= merge(cur.children.quantity, pc);
          changed |= merge(cur.children_without_fields.quantity, pu);
          // Goes over the fields of the record, not those of the production. A field missing from
          // this production has to merge zero, or it would stay required.
          for (auto& [name, field] : cur.fields)
            changed |= merge(field.quantity, pf.count(name) ? pf[name] : kZero);
        }
      }
      // From here on, later variables in the same pass see the new record.
      info[v] = cur;
    }
    first_pass = false;
  }
  // Follows the order of the supertype list, so the first offender listed is the one reported.
  for (Symbol s : syntax.supertype_symbols) {
    if (info[s.index].has_multi_step_production)
      throw GenerateError("Grammar error: Supertype symbols must always have a single visible "
                          "child, but `" + syntax.variables[s.index].name + "` can have multiple");
  }
  auto strip = [&](std::vector<ChildType>& list) {
    std::erase_if(list, [&](const ChildType& t) { return !is_visible(kind(t)); });
  };
  // Among the general child lists, only those of supertypes are stripped; other variables keep
  // their hidden children there. Field types and unfielded children are stripped for every
  // variable below.
  for (Symbol s : syntax.supertype_symbols) strip(info[s.index].children.types);
  for (VariableInfo& r : info) {
    for (auto& [name, field] : r.fields) strip(field.types);
    // Has to follow the stripping: a field whose types were all invisible is empty only now and
    // disappears, like `operator` on the hidden _assign.
    std::erase_if(r.fields, [](const auto& kv) { return kv.second.types.empty(); });
    strip(r.children_without_fields.types);
  }
  return info;
}

}  // namespace literal

// One position per flag, with a dash for false: exactly one child reads "ER-", an optional
// repeated one "E-M".
std::string describe(const ChildQuantity& q) {
  return std::string(q.exists ? "E" : "-") + (q.required ? "R" : "-") + (q.multiple ? "M" : "-");
}
// A plain symbol is written as kind:index and an alias as @value with N for named or A for
// anonymous, so types that share a name remain distinguishable.
std::string describe(const std::vector<ChildType>& types) {
  std::string out;
  for (const ChildType& t : types)
    out += t.is_alias ? " @" + t.alias.value + (t.alias.is_named ? "N" : "A")
                      : " " + std::to_string(int(t.symbol.kind)) + ":" + std::to_string(t.symbol.index);
  return out;
}
// Writes out every part of the records that the comparison covers, one line per variable, so that
// a failed expectation shows where two results differ.
std::string describe(const std::vector<VariableInfo>& info) {
  std::string out;
  for (size_t v = 0; v < info.size(); v++) {
    const VariableInfo& r = info[v];
    out += std::to_string(v) + (r.has_multi_step_production ? " multi" : "") + " children " +
           describe(r.children.quantity) + describe(r.children.types) + " unfielded " +
           describe(r.children_without_fields.quantity) + describe(r.children_without_fields.types);
    for (const auto& [name, f] : r.fields)
      out += " " + name + " " + describe(f.quantity) + describe(f.types);
    out += "\n";
  }
  return out;
}

TEST(NodeTypesFixedPoint, AgreesWithTheLiteralLoopOnRandomGrammars) {
  // The fixed seed makes each run build the same grammars. mt19937 has a standardised sequence and
  // the draws use plain modulo, so a round number identifies the same grammar each time, provided
  // the order of draws below is kept.
  std::mt19937 rng(20251221);
  auto chance = [&](int percent) { return int(rng() % 100) < percent; };
  // `n` must not be zero. The external count can be, which is why `random_symbol` tests it first.
  auto pick = [&](size_t n) { return static_cast<uint32_t>(rng() % n); };
  const VT token_kinds[] = {VT::Named, VT::Anonymous, VT::Hidden, VT::Auxiliary};
  // `Hidden` is listed twice to weight the draw: three picks in four give a hidden or auxiliary
  // rule, the kinds that pass information to their parents.
  const VT rule_kinds[] = {VT::Named, VT::Hidden, VT::Hidden, VT::Auxiliary};
  const char* field_pool[] = {"a", "b", "c"};
  const char* alias_pool[] = {"x", "y", "_z"};
  int failures = 0;
  // Stops after three mismatching rounds so that a broken analysis does not flood the log.
  for (int round = 0; round < 5000 && failures < 3; round++) {
    Grammar g;
    // Gives 1 to 5 tokens, 0 to 2 externals and 1 to 7 rules. Small numbers make shared symbols
    // and recursion frequent.
    const size_t tokens = 1 + pick(5), externals = pick(3), rules = 1 + pick(7);
    for (size_t i = 0; i < tokens; i++) g.token("t" + std::to_string(i), token_kinds[pick(4)]);
    for (size_t i = 0; i < externals; i++)
      g.external("e" + std::to_string(i), chance(50) ? VT::Named : VT::Hidden);
    for (size_t i = 0; i < rules; i++)
      g.rule((i == 0 ? "r" : "_r") + std::to_string(i), i == 0 ? VT::Named : rule_kinds[pick(4)]);
    // About four steps in ten are tokens and one in ten is an external if there are any; the rest
    // are rules. A rule may pick itself or a later one, which produces the cycles the fixed point
    // has to settle.
    auto random_symbol = [&]() {
      int r = pick(10);
      if (r < 4) return Symbol::terminal(pick(tokens));
      if (r < 5 && externals) return Symbol::external(pick(externals));
      return Symbol::non_terminal(pick(rules));
    };
    for (size_t i = 0; i < rules; i++) {
      const size_t productions = 1 + pick(3);
      for (size_t p = 0; p < productions; p++) {
        std::vector<ProductionStep> steps;
        // Zero steps is possible, so empty productions are covered too.
        const size_t count = pick(4);
        for (size_t k = 0; k < count; k++) {
          ProductionStep st = step(random_symbol());
          if (chance(35)) st.field_name = field_pool[pick(3)];
          if (chance(10)) st.alias = Alias{alias_pool[pick(3)], chance(50)};
          steps.push_back(st);
        }
        g.prod(Symbol::non_terminal(static_cast<uint32_t>(i)), steps);
      }
    }
    // Default aliases for a token or a rule. An alias on a rule can turn a transparent child into
    // an opaque one throughout the grammar.
    if (chance(30)) g.aliases[Symbol::terminal(pick(tokens))] = Alias{alias_pool[pick(3)], true};
    if (chance(20)) g.aliases[Symbol::non_terminal(pick(rules))] = Alias{"w", chance(50)};
    // The supertype is drawn without regard to its productions, so many rounds end in the
    // supertype error.
    if (chance(40)) g.syntax.supertype_symbols.push_back(Symbol::non_terminal(pick(rules)));
    if (chance(20)) g.syntax.variables_to_inline.push_back(Symbol::non_terminal(pick(rules)));

    // An error message counts as a result: the two sides must either both fail with the same text
    // or agree on the full description.
    std::string expected, actual;
    try {
      expected = describe(literal::variable_info(g));
    } catch (const GenerateError& e) {
      expected = e.what();
    }
    try {
      actual = describe(g.info());
    } catch (const GenerateError& e) {
      actual = e.what();
    }
    if (expected != actual) failures++;
    EXPECT_EQ(actual, expected) << "round " << round;
  }
}

// -------------------------------------------------------- field survival

TEST(NodeTypesFields, SurvivalDependsOnVisibilityOfContents) {
  // Each case is a hidden rule _hN: X{n} 'k' (one production per content
  // symbol), used from a visible parent pN: 'p' _hN. The parent inherits `n`
  // with the visible types only, or not at all.
  Grammar g;
  Symbol k = g.token("k", VT::Anonymous), p = g.token("p", VT::Anonymous);
  Symbol id = g.token("id", VT::Named);
  Symbol plus = g.token("+", VT::Anonymous);
  Symbol invented = g.token("p9_token1", VT::Auxiliary);
  Symbol hidden_tok = g.token("_t", VT::Hidden);
  Symbol semi = g.token(";", VT::Anonymous);
  Symbol vext = g.external("tok", VT::Named);
  Symbol hext = g.external("_x", VT::Hidden);

  Symbol expr = g.rule("_expr", VT::Hidden);  // supertype
  g.prod(expr, {step(id)});
  Symbol all_hidden = g.rule("_hh", VT::Hidden);
  // A hidden rule without visible content: the field takes the rule's children, and none of them
  // survives the stripping.
  g.prod(all_hidden, {step(hidden_tok), step(hidden_tok)});
  Symbol semi_rule = g.rule("_semi", VT::Hidden);
  g.prod(semi_rule, {step(semi)});
  Symbol inl = g.rule("inl", VT::Named);  // inlined: transparent as a child
  g.prod(inl, {step(plus)});
  g.syntax.supertype_symbols = {expr};
  // Inlining makes `inl` transparent although its kind is Named, so a field on it ends up with `+`
  // as its type.
  g.syntax.variables_to_inline = {inl};

  struct Case {
    const char* what;
    std::vector<ProductionStep> contents;  // each gets the field `n`
    std::vector<ChildType> expected;       // empty: the field is dropped
  };
  const std::vector<Case> cases = {
      {"named token", {step(id)}, {sym(id)}},
      {"literal", {step(plus)}, {sym(plus)}},
      {"visible external", {step(vext)}, {sym(vext)}},
      {"supertype", {step(expr)}, {sym(expr)}},
      {"alias of a hidden token", {aliased(hidden_tok, "ht")}, {alias("ht")}},
      {"anonymous alias with hidden-looking value", {aliased(hidden_tok, "_v", false)},
       {alias("_v", false)}},
      {"invented token", {step(invented)}, {}},
      {"absorbed hidden token", {step(hidden_tok)}, {}},
      {"hidden external", {step(hext)}, {}},
      {"hidden rule with invisible content", {step(all_hidden)}, {}},
      {"hidden rule with a literal", {step(semi_rule)}, {sym(semi)}},
      {"inlined rule", {step(inl)}, {sym(plus)}},
      {"mixed contents", {step(hidden_tok), step(id)}, {sym(id)}},
  };
  std::vector<std::pair<Symbol, Symbol>> rules;  // (hidden, parent)
  for (size_t i = 0; i < cases.size(); i++) {
    // The fixed rules take indices 0 to 3, so case i uses 4 + 2i for the hidden rule and 5 + 2i
    // for its parent.
    Symbol h = g.rule("_h" + std::to_string(i), VT::Hidden);
    Symbol parent = g.rule("p" + std::to_string(i), VT::Named);
    // Taken by value because the case table is const and the field name has to be set on each
    // step.
    for (ProductionStep content : cases[i].contents) {
      content.field_name = "n";
      // The trailing `k` carries no field, so it must not show up among the types of `n`.
      g.prod(h, {content, step(k)});
    }
    g.prod(parent, {step(p), step(h)});
    rules.push_back({h, parent});
  }

  auto info = g.info();
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(cases[i].what);
    // The hidden rule and its parent must agree: inheritance neither loses a surviving field nor
    // brings back a dropped one.
    for (Symbol v : {rules[i].first, rules[i].second}) {
      const auto& fields = info[v.index].fields;
      if (cases[i].expected.empty()) {
        // `n` is the sole field these rules could have, so dropping it leaves the whole map empty.
        EXPECT_TRUE(fields.empty());
      } else {
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields.at("n").types, cases[i].expected);
      }
    }
  }
}

TEST(NodeTypesFields, AliasedHiddenRuleAndSupertypeStopInheritance) {
  // _mid: seq('m', alias($._h, $.foo)) with `foo` _h's default alias;
  // _h: seq(field('f', $.x), 'h'); outer: seq('o', $._mid). And a supertype
  // carrying a field: _sup: choice($.id, field('num', $.num)) under
  // s3: seq('c', $._sup).
  Grammar g;
  Symbol m = g.token("m", VT::Anonymous), hk = g.token("h", VT::Anonymous);
  Symbol o = g.token("o", VT::Anonymous), c = g.token("c", VT::Anonymous);
  Symbol x = g.token("x", VT::Named), id = g.token("id", VT::Named);
  Symbol num = g.token("num", VT::Named);
  Symbol outer = g.rule("outer", VT::Named);
  Symbol mid = g.rule("_mid", VT::Hidden);
  Symbol h = g.rule("_h", VT::Hidden);
  Symbol s3 = g.rule("s3", VT::Named);
  Symbol sup = g.rule("_sup", VT::Hidden);
  g.syntax.supertype_symbols = {sup};
  // This entry makes `step(h)` in _mid a visible child named `foo`, so _mid does not look into _h
  // and has no `f` to pass on to `outer`.
  g.aliases[h] = Alias{"foo", true};
  g.prod(outer, {step(o), step(mid)});
  g.prod(mid, {step(m), step(h)});  // the default alias was removed from the step
  g.prod(h, {field("f", x), step(hk)});
  g.prod(s3, {step(c), step(sup)});
  g.prod(sup, {step(id)});
  // A field on a single-step production does not make the supertype multi-step, so the check lets
  // it through.
  g.prod(sup, {field("num", num)});

  auto info = g.info();
  EXPECT_EQ(field_names(info[h.index]), std::vector<std::string>{"f"});
  // `f` stops at the alias. `outer` still looks through _mid, but finds no fields there.
  EXPECT_TRUE(info[mid.index].fields.empty());
  EXPECT_TRUE(info[outer.index].fields.empty());
  EXPECT_EQ(field_names(info[sup.index]), std::vector<std::string>{"num"});
  // _sup keeps `num` for itself: as a supertype it counts as a child of `s3` and is not
  // transparent.
  EXPECT_TRUE(info[s3.index].fields.empty());
  // The aliased hidden rule is one visible child of _mid, under its alias.
  EXPECT_EQ(info[mid.index].children.types, (std::vector<ChildType>{sym(m), alias("foo")}));
}

// ------------------------------------------------------ supertype check

TEST(NodeTypesSupertypeCheck, MultiStepSupertypesAreRejected) {
  const std::string prefix =
      "Grammar error: Supertype symbols must always have a single visible child, but `";
  struct Case {
    const char* what;
    std::function<void(Grammar&, Symbol a, Symbol b, Symbol comma)> build;  // supertype _s
    std::string error;  // name reported, empty: passes
  };
  const std::vector<Case> cases = {
      {"two-step production",
       [](Grammar& g, Symbol a, Symbol b, Symbol comma) {
         // The rule is created first, so it has index 0 in this grammar, and its one-step
         // alternative does not excuse the two-step one.
         Symbol s = g.rule("_s", VT::Hidden);
         g.syntax.supertype_symbols = {s};
         g.prod(s, {step(a)});
         g.prod(s, {step(b), step(comma)});
       },
       "_s"},
      {"multi-step hidden child two levels down",
       [](Grammar& g, Symbol a, Symbol b, Symbol comma) {
         Symbol s = g.rule("_s", VT::Hidden);
         Symbol h1 = g.rule("_h1", VT::Hidden), h2 = g.rule("_h2", VT::Hidden);
         g.syntax.supertype_symbols = {s};
         g.prod(s, {step(a)});
         g.prod(s, {step(h1)});
         g.prod(h1, {step(h2)});
         // The flag climbs from _h2 to _h1 to _s, since both hidden rules are transparent.
         g.prod(h2, {step(b), step(comma), step(a)});
       },
       "_s"},
      {"repeat1 auxiliary",
       [](Grammar& g, Symbol a, Symbol b, Symbol) {
         Symbol s = g.rule("_s", VT::Hidden);
         Symbol rep = g.rule("_s_repeat1", VT::Auxiliary);
         g.syntax.supertype_symbols = {s};
         g.prod(s, {step(a)});
         g.prod(s, {step(rep)});
         // Two steps in the auxiliary rule are enough: it is transparent, so its flag passes to
         // _s.
         g.prod(rep, {step(rep), step(rep)});
         g.prod(rep, {step(b)});
       },
       "_s"},
      {"aliased multi-step hidden child passes",
       [](Grammar& g, Symbol a, Symbol b, Symbol comma) {
         Symbol s = g.rule("_s", VT::Hidden);
         Symbol h = g.rule("_h", VT::Hidden);
         g.syntax.supertype_symbols = {s};
         g.prod(s, {step(a)});
         // The alias makes _h one visible child, so the three steps inside it no longer matter to
         // _s.
         g.prod(s, {aliased(h, "hh")});
         g.prod(h, {step(b), step(comma), step(a)});
       },
       ""},
      {"list order decides which is reported",
       [](Grammar& g, Symbol a, Symbol b, Symbol comma) {
         Symbol sa = g.rule("_a", VT::Hidden), sb = g.rule("_b", VT::Hidden);
         // Both rules offend. _b is listed first and therefore reported, although _a has the lower
         // index.
         g.syntax.supertype_symbols = {sb, sa};
         g.prod(sa, {step(a), step(comma)});
         g.prod(sb, {step(b), step(comma)});
       },
       "_b"},
      {"absorbed supertype checks the non-terminal with its index",
       [](Grammar& g, Symbol a, Symbol b, Symbol) {
         // The supertype is the token b (index 1); non-terminal 1 is multi-step.
         Symbol top = g.rule("program", VT::Named);
         // Has to be the second rule, so that its index 1 equals that of the token b.
         Symbol rep = g.rule("program_repeat1", VT::Auxiliary);
         g.syntax.supertype_symbols = {b};
         g.prod(top, {step(rep)});
         g.prod(rep, {step(rep), step(rep)});
         g.prod(rep, {step(a)});
       },
       "program_repeat1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grammar g;
    // Each case gets a fresh grammar with a at index 0 and b at index 1; the case with the
    // absorbed supertype depends on that.
    Symbol a = g.token("a", VT::Named), b = g.token("b", VT::Named);
    Symbol comma = g.token(",", VT::Anonymous);
    c.build(g, a, b, comma);
    std::string error = error_of([&] { g.info(); });
    EXPECT_EQ(error, c.error.empty() ? "" : prefix + c.error + "` can have multiple");
  }

  // An absorbed supertype whose index is past the last variable fails too.
  Grammar g;
  Symbol a = g.token("a", VT::Named);
  g.token("b", VT::Named);
  Symbol c = g.token("c", VT::Named);
  g.prod(g.rule("program", VT::Named), {step(a)});
  // Token c has index 2 while the grammar has a single rule, so there is no variable to look up.
  g.syntax.supertype_symbols = {c};
  EXPECT_THROW(g.info(), GenerateError);
}

// ------------------------------------------------- node-type dependencies

TEST(NodeTypesCycleCheck, SupertypeNameCyclesAreRejected) {
  struct Case {
    const char* what;
    std::function<void(Grammar&, Symbol x, Symbol y)> build;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"alias back to the supertype",  // _a: choice($.x, alias($.y, $._a))
       [](Grammar& g, Symbol x, Symbol y) {
         Symbol a = g.rule("_a", VT::Hidden);
         g.syntax.supertype_symbols = {a};
         g.prod(a, {step(x)});
         // The alias gives `y` the name of the supertype itself, so _a appears among its own
         // subtypes.
         g.prod(a, {aliased(y, "_a")});
       },
       true},
      {"literal spelled like the supertype",  // _a: choice($.x, '_a')
       [](Grammar& g, Symbol x, Symbol) {
         // An anonymous token is enough: the dependency goes by name, and being a literal does not
         // set it apart.
         Symbol lit = g.token("_a", VT::Anonymous);
         Symbol a = g.rule("_a", VT::Hidden);
         g.syntax.supertype_symbols = {a};
         g.prod(a, {step(x)});
         g.prod(a, {step(lit)});
       },
       true},
      {"two supertypes through aliases",
       [](Grammar& g, Symbol x, Symbol y) {
         Symbol z = g.token("z", VT::Named), w = g.token("w", VT::Named);
         Symbol a = g.rule("_a", VT::Hidden), b = g.rule("_b", VT::Hidden);
         g.syntax.supertype_symbols = {a, b};
         g.prod(a, {step(x)});
         // No step refers to the other supertype. The cycle _a -> _b -> _a exists purely through
         // the two alias names.
         g.prod(a, {aliased(z, "_b")});
         g.prod(b, {step(y)});
         g.prod(b, {aliased(w, "_a")});
       },
       true},
      {"nested supertypes without a cycle",
       [](Grammar& g, Symbol x, Symbol y) {
         Symbol outer = g.rule("_outer", VT::Hidden), inner = g.rule("_inner", VT::Hidden);
         g.syntax.supertype_symbols = {outer, inner};
         // _outer lists _inner but not the other way round. The shared subtype `x` is no cycle
         // either.
         g.prod(outer, {step(inner)});
         g.prod(outer, {step(x)});
         g.prod(inner, {step(y)});
         g.prod(inner, {step(x)});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grammar g;
    Symbol x = g.token("x", VT::Named), y = g.token("y", VT::Named);
    c.build(g, x, y);
    // Kept outside `error_of`, so a failure in this pass breaks the test and is not mistaken for
    // the cycle error.
    auto info = g.info();
    std::string error = error_of([&] { check_node_types(g.syntax, g.lexical, g.aliases, info); });
    EXPECT_EQ(error, c.fails ? "Dependency cycle detected in node types:" : "");
  }
}

TEST(NodeTypesCycleCheck, SupertypeWithoutVisibleSubtypes) {
  // _empty: choice($._tok, $._hext, /q/). Alone it passes with an empty
  // subtype list; next to a supertype that does not list it, generation
  // fails; listed as another supertype's subtype, it passes again.
  enum Setup { Alone, WithUnrelated, AsSubtype };
  // The trace prints the setup as its number: 0 for Alone, 1 for WithUnrelated, 2 for AsSubtype.
  for (Setup setup : {Alone, WithUnrelated, AsSubtype}) {
    SCOPED_TRACE(setup);
    Grammar g;
    Symbol tok = g.token("_tok", VT::Hidden);
    Symbol q = g.token("_empty_token1", VT::Auxiliary);
    Symbol id = g.token("id", VT::Named);
    Symbol hext = g.external("_hext", VT::Hidden);
    Symbol empty = g.rule("_empty", VT::Hidden);
    // A hidden token, a hidden external and an auxiliary token: none of the three is visible, so
    // the subtype list ends up empty.
    for (Symbol s : {tok, hext, q}) g.prod(empty, {step(s)});
    g.syntax.supertype_symbols = {empty};
    if (setup != Alone) {
      Symbol other = g.rule("_other", VT::Hidden);
      g.prod(other, {step(id)});
      // This one production separates the passing setup from the failing one: it makes _empty a
      // subtype of _other.
      if (setup == AsSubtype) g.prod(other, {step(empty)});
      g.syntax.supertype_symbols.push_back(other);
    }

    if (setup == WithUnrelated) {
      EXPECT_THROW(g.analyse(), GenerateError);
      continue;
    }
    SupertypeSymbolMap map = g.analyse();
    // The supertype keeps its key even without subtypes, so the lookup that follows is valid.
    ASSERT_TRUE(map.count(empty));
    EXPECT_TRUE(map.at(empty).empty());
    if (setup == Alone) {
      SupertypeNaming naming;
      naming.symbol_id = [&](Symbol s) -> std::optional<std::string> {
        return "sym_" + g.syntax.variables[s.index].name;
      };
      naming.alias_id = [](const Alias&) { return std::optional<std::string>(); };
      naming.symbols_for_alias = [](const Alias&) { return std::vector<Symbol>{}; };
      std::string out;
      render_supertype_tables(out, supertype_rows(map, naming));
      // An empty supertype still gets its slice with length 0 and a heading in the entry table.
      EXPECT_EQ(out,
                "static const TSSymbol ts_supertype_symbols[SUPERTYPE_COUNT] = {\n"
                "  sym__empty,\n"
                "};\n"
                "\n"
                "static const TSMapSlice ts_supertype_map_slices[] = {\n"
                "  [sym__empty] = {.index = 0, .length = 0},\n"
                "};\n"
                "\n"
                "static const TSSymbol ts_supertype_map_entries[] = {\n"
                "  [0] =\n"
                "};\n"
                "\n");
    }
  }
}

// ------------------------------------------------------ supertype rows

TEST(NodeTypesSupertypeRows, HiddenChildrenFlattenedNestedSupertypesKept) {
  Grammar g;
  Symbol vext = g.external("vext", VT::Named);
  Symbol hext = g.external("_hext", VT::Hidden);
  Symbol lit = g.token("lit", VT::Anonymous);
  Symbol qplus = g.token("_outer_token1", VT::Auxiliary);
  Symbol id = g.token("id", VT::Named);
  Symbol word2 = g.token("word2", VT::Named);
  Symbol num = g.token("num", VT::Named);
  Symbol word = g.token("word", VT::Named);
  Symbol tok = g.token("_tok", VT::Hidden);
  Symbol p1 = g.token("p1", VT::Named), p2 = g.token("p2", VT::Named);
  Symbol thing = g.token("thing", VT::Named), thing2 = g.token("thing2", VT::Named);
  Symbol program = g.rule("program", VT::Named);
  Symbol dflt = g.rule("_dflt", VT::Hidden);
  Symbol inner = g.rule("_inner", VT::Hidden);
  Symbol outer = g.rule("_outer", VT::Hidden);
  Symbol hid = g.rule("_hid", VT::Hidden);
  // The order of this list is unrelated to the order of the tokens; the rendered slices come out
  // as _dflt, _inner, _outer.
  g.syntax.supertype_symbols = {dflt, inner, outer};
  // Two tokens share one default alias. The child list then holds a single `shared`, which the
  // rendering expands to both tokens.
  g.aliases[p1] = Alias{"shared", true};
  g.aliases[p2] = Alias{"shared", true};
  g.aliases[thing] = Alias{"fresh", true};

  // `thing2` is used here without an alias, so its alias in _outer belongs to that step alone.
  for (Symbol s : {dflt, outer, thing2}) g.prod(program, {step(s)});
  g.prod(dflt, {step(p1)});  // alias($.p1, $.shared), removed as a default alias
  g.prod(dflt, {step(p2)});
  g.prod(inner, {step(id)});
  g.prod(inner, {step(word2)});
  // Each symbol gets a production of its own, which keeps _outer single-step. _hid will be
  // replaced by its contents, while the supertype _inner stays as it is.
  for (Symbol s : {inner, hid, lit, qplus}) g.prod(outer, {step(s)});
  g.prod(outer, {step(thing)});
  g.prod(outer, {aliased(thing2, "id")});
  // Of these three only `vext` is visible; _tok and _hext drop out of the list, as does the
  // auxiliary token above.
  for (Symbol s : {vext, tok, hext}) g.prod(outer, {step(s)});
  g.prod(hid, {step(num)});
  g.prod(hid, {step(word)});

  SupertypeSymbolMap map = g.analyse();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(dflt), std::vector<ChildType>{alias("shared")});
  EXPECT_EQ(map.at(inner), (std::vector<ChildType>{sym(id), sym(word2)}));
  // The external comes first, then tokens by index, the rule, and the aliases by value. `id`
  // appears as an alias because `thing2` carries that name, not because _inner contains the token.
  EXPECT_EQ(map.at(outer), (std::vector<ChildType>{sym(vext), sym(lit), sym(num), sym(word),
                                                   sym(inner), alias("fresh"), alias("id")}));

  // Naming as the renderer would: `id` stays on a step and reuses the token
  // `id`; the default aliases have no alias identifier.
  SupertypeNaming naming;
  // Unlike the naming in the worked example, this also works for externals, since
  // `child_type_name` is given both grammars.
  naming.symbol_id = [&](Symbol s) -> std::optional<std::string> {
    if (s == lit) return "anon_sym_lit";
    return "sym_" + child_type_name(sym(s), g.syntax, g.lexical);
  };
  // An identifier returned here is used directly; for the other aliases the rows take the symbols
  // from `symbols_for_alias`.
  naming.alias_id = [](const Alias& a) -> std::optional<std::string> {
    if (a == Alias{"id", true}) return "sym_id";
    return std::nullopt;
  };
  naming.symbols_for_alias = [&](const Alias& a) {
    if (a == Alias{"shared", true}) return std::vector<Symbol>{p1, p2};
    if (a == Alias{"fresh", true}) return std::vector<Symbol>{thing};
    return std::vector<Symbol>{};
  };
  std::string out;
  // Each slice starts where the one before ends: 0 + 2 = 2, then 2 + 2 = 4. sym_id is stored once
  // for _inner and again for _outer. The underscore sorts before lowercase letters, so sym__inner
  // precedes sym_id.
  render_supertype_tables(out, supertype_rows(map, naming));
  EXPECT_EQ(out,
            "static const TSSymbol ts_supertype_symbols[SUPERTYPE_COUNT] = {\n"
            "  sym__dflt,\n"
            "  sym__inner,\n"
            "  sym__outer,\n"
            "};\n"
            "\n"
            "static const TSMapSlice ts_supertype_map_slices[] = {\n"
            "  [sym__dflt] = {.index = 0, .length = 2},\n"
            "  [sym__inner] = {.index = 2, .length = 2},\n"
            "  [sym__outer] = {.index = 4, .length = 7},\n"
            "};\n"
            "\n"
            "static const TSSymbol ts_supertype_map_entries[] = {\n"
            "  [0] =\n"
            "    sym_p1,\n"
            "    sym_p2,\n"
            "  [2] =\n"
            "    sym_id,\n"
            "    sym_word2,\n"
            "  [4] =\n"
            "    anon_sym_lit,\n"
            "    sym__inner,\n"
            "    sym_id,\n"
            "    sym_num,\n"
            "    sym_thing,\n"
            "    sym_vext,\n"
            "    sym_word,\n"
            "};\n"
            "\n");
}

TEST(NodeTypesSupertypeRows, SupertypesWithoutIdentifierAreLeftOut) {
  // An inlined supertype is not in the symbol list: its entry is computed
  // but not rendered.
  Grammar g;
  Symbol id = g.token("id", VT::Named);
  Symbol kept = g.rule("_kept", VT::Hidden), inlined = g.rule("_inl", VT::Hidden);
  g.prod(kept, {step(id)});
  g.prod(inlined, {step(id)});
  g.syntax.supertype_symbols = {kept, inlined};
  // Inlining removes the rule from the symbol list but not from `supertype_symbols`, so the
  // analysis still handles it.
  g.syntax.variables_to_inline = {inlined};
  SupertypeSymbolMap map = g.analyse();
  EXPECT_EQ(map.size(), 2u);

  SupertypeNaming naming;
  naming.symbol_id = [&](Symbol s) -> std::optional<std::string> {
    // A supertype without an identifier yields no row, which leaves one of the two map entries.
    if (s == inlined) return std::nullopt;
    return "sym_" + child_type_name(sym(s), g.syntax, g.lexical);
  };
  naming.alias_id = [](const Alias&) { return std::optional<std::string>(); };
  naming.symbols_for_alias = [](const Alias&) { return std::vector<Symbol>{}; };
  auto rows = supertype_rows(map, naming);
  // Stops the test here if the count is wrong, since the next lines access the first row.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].supertype_id, "sym__kept");
  EXPECT_EQ(rows[0].subtype_ids, std::vector<std::string>{"sym_id"});
}

}  // namespace
}  // namespace qm
