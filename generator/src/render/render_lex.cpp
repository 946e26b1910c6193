// The lexer part of parser.c: large character-set tables and the lex
// functions, one `case` per lex state.
#include <cstdio>

#include "render.h"

namespace qm {

namespace {

// Turns lex tables into C source text, appended to a string the caller owns. A renderer object
// walks the states in order and writes each as a `case`: accept, end of input, then the
// transitions. Each transition's test leaves out characters that earlier ones have taken, so
// output order has to follow table order. The character-set pass runs the same renderer on a
// scratch string, because only rendering shows which tables get referenced. Both passes derive
// table names from the same data, so the names agree.
constexpr size_t kLargeCharacterRangeCount = 8;
constexpr uint32_t kMaxChar = 0x10FFFF;

// Writes a character as a C constant: printable ASCII quoted, NUL as a bare 0, the rest in hex
// with at least two digits, so 0x7F gives `0x7f` and 0x1F600 gives `0x1f600`.
void add_character(std::string& out, uint32_t c) {
  switch (c) {
    case '\'': out += "'\\''"; return;
    case '\\': out += "'\\\\'"; return;
    case '\f': out += "'\\f'"; return;
    case '\n': out += "'\\n'"; return;
    case '\t': out += "'\\t'"; return;
    case '\r': out += "'\\r'"; return;
    case 0: out += "0"; return;
    default: break;
  }
  if (c >= ' ' && c <= '~') {
    out += '\'';
    out += static_cast<char>(c);
    out += '\'';
  } else {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02x", c);
    out += buf;
  }
}

// Constant names of the candidate large sets: per owner, counted from 1.
std::vector<std::string> character_set_names(const Tables& tables,
                                             const std::function<std::string(Symbol)>& symbol_id) {
  std::vector<std::string> names;
  const auto& sets = tables.large_character_sets;
  for (size_t i = 0; i < sets.size(); i++) {
    size_t n = 0;
    // Counts the sets up to and including this one that have the same owner: owners a, b, a get 1,
    // 1, 2. Sets without a symbol compare equal, so they share the `extras` count.
    for (size_t j = 0; j <= i; j++)
      if (sets[j].symbol == sets[i].symbol) n++;
    std::string owner = sets[i].symbol ? symbol_id(*sets[i].symbol) : std::string("extras");
    names.push_back(owner + "_character_set_" + std::to_string(n));
  }
  return names;
}

// Keeps references to the output, tables and symbol callback, so all three must outlive it.
// `names_` and `used_` run parallel to `large_character_sets`; `used_` accumulates over every
// function rendered.
class LexRenderer {
 public:
  LexRenderer(std::string& out, const Tables& tables,
              const std::function<std::string(Symbol)>& symbol_id)
      : out_(out),
        tables_(tables),
        symbol_id_(symbol_id),
        names_(character_set_names(tables, symbol_id)),
        used_(tables.large_character_sets.size(), false) {}

  const std::vector<bool>& used() const { return used_; }
  const std::vector<std::string>& names() const { return names_; }

  void add_lex_function(const char* name, const LexTable& table) {
    add_line(std::string("static bool ") + name + "(TSLexer *lexer, TSStateId state) {");
    indent_++;
    add_line("START_LEXER();");
    // Placed after START_LEXER so that it runs again for every character: tree-sitter's ADVANCE
    // jumps back into that macro, and `eof` would otherwise go stale.
    add_line("eof = lexer->eof(lexer);");
    add_line("switch (state) {");
    indent_++;
    // The case label is the state's index, which is also what the ADVANCE targets refer to.
    for (size_t i = 0; i < table.states.size(); i++) {
      add_line("case " + std::to_string(i) + ":");
      indent_++;
      add_lex_state(table.states[i]);
      indent_--;
    }
    add_line("default:");
    indent_++;
    add_line("return false;");
    indent_ -= 2;
    add_line("}");
    indent_--;
    add_line("}");
    add_line("");
  }

 private:
  void add_whitespace() { out_.append(static_cast<size_t>(indent_) * 2, ' '); }
  void add_line(const std::string& text) {
    add_whitespace();
    out_ += text;
    out_ += '\n';
  }

  void add_lex_state(const LexState& state) {
    // ACCEPT_TOKEN records the match without returning, so the transitions below can still extend
    // it to a longer token.
    if (state.accept_action) add_line("ACCEPT_TOKEN(" + symbol_id_(*state.accept_action) + ");");
    if (state.eof_action) add_line("if (eof) ADVANCE(" + std::to_string(state.eof_action->state) + ");");

    // Characters claimed by transitions already written. Later tests may give either answer for
    // these, since control has jumped away by then.
    CharacterSet ruled_out;

    // Leading transitions on one or two characters at a time become a
    // lookup table when there are enough of them.
    size_t simple_count = 0, simple_range_count = 0;
    for (const auto& [chars, action] : state.advance_actions) {
      // ADVANCE_MAP can only advance, not skip, and its entries are 16-bit, hence the 0xFFFF limit
      // below. The scan stops at the first transition that doesn't fit, which keeps the table
      // order.
      if (!action.in_main_token) break;
      bool simple = true;
      for (auto [first, last] : chars.ranges())
        if (!(last <= first + 1 && last <= 0xFFFF)) simple = false;
      if (!simple) break;
      simple_count++;
      simple_range_count += chars.range_count();
    }
    // The threshold counts ranges, not characters: `a`-`b` counts once but writes two entries.
    if (simple_range_count >= 8) {
      add_line("ADVANCE_MAP(");
      indent_++;
      for (size_t k = 0; k < simple_count; k++) {
        const auto& [chars, action] = state.advance_actions[k];
        const std::string target = ", " + std::to_string(action.state) + ",\n";
        for (auto [first, last] : chars.ranges()) {
          add_whitespace();
          add_character(out_, first);
          out_ += target;
          if (last > first) {
            add_whitespace();
            add_character(out_, last);
            out_ += target;
          }
        }
        ruled_out.add(chars);
      }
      indent_--;
      add_line(");");
    } else {
      // Too few for a map, so the loop below starts at the first transition and writes these as
      // plain tests too.
      simple_count = 0;
    }

    const std::string line_break = "\n" + std::string(static_cast<size_t>(indent_ + 2) * 2, ' ');
    for (size_t k = simple_count; k < state.advance_actions.size(); k++) {
      const auto& [chars, action] = state.advance_actions[k];
      add_whitespace();

      // Characters already handled by earlier transitions need no check.
      CharacterSet simplified = chars.simplify_ignoring(ruled_out);

      // A big set may be cheaper as a table lookup plus a few corrections.
      std::optional<size_t> best;
      CharacterSet best_additions, best_removals;
      if (simplified.range_count() >= kLargeCharacterRangeCount) {
        const auto& sets = tables_.large_character_sets;
        for (size_t ix = 0; ix < sets.size(); ix++) {
          CharacterSet additions = simplified;
          CharacterSet removals = sets[ix].chars;
          // Splits the difference both ways: `additions` keeps what the table lacks, `removals`
          // what it has in excess. A table with nothing in common is no use.
          if (additions.remove_intersection(removals).is_empty()) continue;
          additions = additions.simplify_ignoring(ruled_out);
          removals = removals.simplify_ignoring(ruled_out);
          size_t total = additions.range_count() + removals.range_count();
          // The table must save ranges. With 20 ranges wanted, 2 to add and 3 to remove, the total
          // is 5 and it qualifies; a total of 20 does not. On equal totals the later table wins.
          if (total >= simplified.range_count()) continue;
          if (best && best_additions.range_count() + best_removals.range_count() < total) continue;
          best = ix;
          best_additions = std::move(additions);
          best_removals = std::move(removals);
        }
      }

      // Must come after the simplifications above, or this transition's own characters would count
      // as already handled.
      ruled_out.add(chars);

      CharacterSet asserted = std::move(simplified), negated;
      if (best) {
        asserted = std::move(best_additions);
        negated = std::move(best_removals);
      }
      const bool has_positive = best.has_value() || !asserted.is_empty();
      const bool has_negative = !negated.is_empty();
      const bool has_condition = has_positive || has_negative;
      if (has_condition) {
        out_ += "if (";
        // The extra parenthesis groups table and additions, because `&&` binds tighter than `||`
        // in C and the removals must apply to both.
        if (has_positive && has_negative) out_ += "(";
      }
      if (best) {
        const CharacterSet& large = tables_.large_character_sets[*best].chars;
        // `lookahead` is 0 at end of input as well as for a real NUL, so a table holding 0 needs
        // the `eof` guard.
        const bool check_eof = large.contains(0);
        if (check_eof) out_ += "(!eof && ";
        // This flag is what makes render_character_sets write the table out.
        used_[*best] = true;
        out_ += "set_contains(" + names_[*best] + ", " + std::to_string(large.range_count()) +
                ", lookahead)";
        if (check_eof) out_ += ")";
      }
      if (!asserted.is_empty()) {
        if (best) out_ += " ||" + line_break;
        // A set reaching the last character is most likely a negated class,
        // and reads better as what it excludes.
        const bool is_included = !asserted.contains(kMaxChar);
        // Adding 0 to the exclusions keeps end of input from matching: everything but `"` becomes
        // `lookahead != 0 && lookahead != '"'`.
        if (!is_included) asserted = asserted.negate().add_char(0);
        add_range_conditions(asserted, is_included, line_break);
      }
      if (has_negative) {
        if (has_positive) out_ += ") &&" + line_break;
        add_range_conditions(negated, false, line_break);
      }
      if (has_condition) out_ += ") ";
      out_ += (action.in_main_token ? "ADVANCE(" : "SKIP(") + std::to_string(action.state) + ");\n";
    }
    // Reached when no transition applied; returns whether a token was accepted.
    add_line("END_STATE();");
  }

  // Writes one test per range, joined with `||` for membership or `&&` for exclusion. Excluding
  // `5`-`9` gives `(lookahead < '5' || '9' < lookahead)`. The caller supplies any outer
  // parentheses.
  void add_range_conditions(const CharacterSet& chars, bool is_included,
                            const std::string& line_break) {
    bool first_range = true;
    for (auto [start, end] : chars.ranges()) {
      if (is_included) {
        if (!first_range) out_ += " ||" + line_break;
        if (start == 0) {
          // A lone NUL comes out as `lookahead == 00`: the literal 0 of
          // the comparison, then the character itself.
          out_ += "(!eof && ";
          out_ += end == 0 ? "lookahead == 0" : "lookahead <= ";
          add_character(out_, end);
          out_ += ")";
        } else if (end == start) {
          out_ += "lookahead == ";
          add_character(out_, start);
        } else if (end == start + 1) {
          out_ += "lookahead == ";
          add_character(out_, start);
          out_ += " ||" + line_break + "lookahead == ";
          add_character(out_, end);
        } else {
          out_ += "(";
          add_character(out_, start);
          out_ += " <= lookahead && lookahead <= ";
          add_character(out_, end);
          out_ += ")";
        }
      } else {
        if (!first_range) out_ += " &&" + line_break;
        if (end == start) {
          out_ += "lookahead != ";
          add_character(out_, start);
        } else if (end == start + 1) {
          out_ += "lookahead != ";
          add_character(out_, start);
          out_ += " &&" + line_break + "lookahead != ";
          add_character(out_, end);
        } else if (start != 0) {
          out_ += "(lookahead < ";
          add_character(out_, start);
          out_ += " || ";
          add_character(out_, end);
          out_ += " < lookahead)";
        } else {
          // A range starting at 0 needs only its upper bound: excluding 0 to 8 gives `lookahead >
          // 0x08`.
          out_ += "lookahead > ";
          add_character(out_, end);
        }
      }
      first_range = false;
    }
  }

  std::string& out_;
  const Tables& tables_;
  const std::function<std::string(Symbol)>& symbol_id_;
  std::vector<std::string> names_;
  std::vector<bool> used_;
  int indent_ = 0;
};

}  // namespace

// Which sets are used is only known once the lex functions are rendered, so
// they are rendered here once, to a scratch buffer, to find out.
void render_character_sets(std::string& out, const Tables& tables,
                           const std::function<std::string(Symbol)>& symbol_id,
                           const LexicalGrammar&) {
  if (tables.large_character_sets.empty()) return;
  std::string scratch;
  LexRenderer renderer(scratch, tables, symbol_id);
  renderer.add_lex_function("ts_lex", tables.main_lex_table);
  // The scratch run has to cover the same tables as the real lex functions, or one of them could
  // name a character set that was never written.
  if (tables.word_token) renderer.add_lex_function("ts_lex_keywords", tables.keyword_lex_table);

  for (size_t ix = 0; ix < tables.large_character_sets.size(); ix++) {
    // Skipped sets keep their number, so the names in the output can have gaps.
    if (!renderer.used()[ix]) continue;
    out += "static const TSCharacterRange " + renderer.names()[ix] + "[] = {\n";
    size_t column = 0;
    bool any = false;
    for (auto [first, last] : tables.large_character_sets[ix].chars.ranges()) {
      if (column == 0) {
        if (any) out += "\n";
        out += "  ";
      } else {
        out += " ";
      }
      out += "{";
      add_character(out, first);
      out += ", ";
      add_character(out, last);
      out += "},";
      // Eight ranges to a line.
      column = (column + 1) % 8;
      any = true;
    }
    out += "\n};\n\n";
  }
}

// The output of render_character_sets has to come earlier in the file, as C needs the arrays
// declared before `set_contains` names them.
void render_lex_function(std::string& out, const char* name, const LexTable& table,
                         const Tables& tables,
                         const std::function<std::string(Symbol)>& symbol_id,
                         const LexicalGrammar&) {
  LexRenderer renderer(out, tables, symbol_id);
  renderer.add_lex_function(name, table);
}

}  // namespace qm
