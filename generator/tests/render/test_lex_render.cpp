// Rendering of lex states: line forms, ADVANCE_MAP, character literals and
// large character sets.
#include <gtest/gtest.h>

#include "lex_fixtures.h"

namespace qm {
namespace {

using namespace lextest;

// Takes code points as `uint32_t`, so a test can list NUL or a value past 16 bits, such as
// 0x10000, next to ordinary character literals.
CharacterSet chars_of(std::initializer_list<uint32_t> cs) {
  CharacterSet s;
  for (uint32_t c : cs) s.add_char(c);
  return s;
}

// Passed to the renderer as its naming callback, so the expected text depends on the index alone:
// terminal 2 prints as `sym_t2`. End of input is tested first because it has a fixed name instead
// of an index.
std::string symbol_id(Symbol s) {
  if (s.is_eof()) return "ts_builtin_sym_end";
  return "sym_t" + std::to_string(s.index);
}

// The whole `ts_lex` function for `table`.
std::string render(const LexTable& table, const Tables& tables = Tables()) {
  // The lexical grammar can be empty because names come from `symbol_id`. With the default
  // `tables` there are no large character sets either, so conditions are written out in full.
  std::string out;
  render_lex_function(out, "ts_lex", table, tables, symbol_id, LexicalGrammar());
  return out;
}

// Keeps the order of the pairs, which matters: earlier transitions win and decide what later
// conditions may leave out. Accept and end-of-input actions stay at their defaults until a test
// sets them.
LexState transitions(std::vector<std::pair<CharacterSet, AdvanceAction>> advances) {
  LexState s;
  s.advance_actions = std::move(advances);
  return s;
}

// The second member picks the macro: true prints `ADVANCE`, false prints `SKIP`. Targets are only
// printed here, so they may name states that the table does not have.
AdvanceAction go(uint32_t target) { return {target, true}; }
AdvanceAction skip(uint32_t target) { return {target, false}; }

TEST(LexRender, ConditionForms) {
  const CharacterSet all = CharacterSet::all();
  LexTable table;
  // A state's position in this list is its `case` number in the expected text, so inserting one
  // renumbers what follows.
  table.states = {
      transitions({{chars_of({0}), go(1)}}),
      transitions({{range(0, 5), go(1)}}),
      transitions({{chars_of({'a', 'b'}), go(1)}}),
      transitions({{range('a', 'c').add_char('x').add_range(0x1F600, 0x1F64F), go(1)}}),
      // Sets reaching U+10FFFF are written as what they exclude, never NUL.
      transitions({{range(5, 0x10FFFF), go(1)}}),
      transitions({{all.difference(range('a', 'z')), go(1)}}),
      transitions({{all.difference(chars_of({'a', 'b'})), go(1)}}),
      // A string body after its quote and backslash transitions.
      transitions({{ch('"'), go(1)}, {ch('\\'), go(2)}, {all.difference(chars_of({'"', '\\'})), go(3)}}),
      // Characters handled by earlier transitions need no check.
      transitions({{ch('d'), go(1)}, {chars_of({'c', 'e'}), skip(2)}}),
  };
  // Cases 0 and 1 accept NUL and need `!eof`, since the lookahead is also 0 at the end of input.
  // In case 8 the set is c and e, but d has already advanced, so the single range c to e is
  // enough.
  EXPECT_EQ(render(table), R"(static bool ts_lex(TSLexer *lexer, TSStateId state) {
  START_LEXER();
  eof = lexer->eof(lexer);
  switch (state) {
    case 0:
      if ((!eof && lookahead == 00)) ADVANCE(1);
      END_STATE();
    case 1:
      if ((!eof && lookahead <= 0x05)) ADVANCE(1);
      END_STATE();
    case 2:
      if (lookahead == 'a' ||
          lookahead == 'b') ADVANCE(1);
      END_STATE();
    case 3:
      if (('a' <= lookahead && lookahead <= 'c') ||
          lookahead == 'x' ||
          (0x1f600 <= lookahead && lookahead <= 0x1f64f)) ADVANCE(1);
      END_STATE();
    case 4:
      if (lookahead > 0x04) ADVANCE(1);
      END_STATE();
    case 5:
      if (lookahead != 0 &&
          (lookahead < 'a' || 'z' < lookahead)) ADVANCE(1);
      END_STATE();
    case 6:
      if (lookahead != 0 &&
          lookahead != 'a' &&
          lookahead != 'b') ADVANCE(1);
      END_STATE();
    case 7:
      if (lookahead == '"') ADVANCE(1);
      if (lookahead == '\\') ADVANCE(2);
      if (lookahead != 0) ADVANCE(3);
      END_STATE();
    case 8:
      if (lookahead == 'd') ADVANCE(1);
      if (('c' <= lookahead && lookahead <= 'e')) SKIP(2);
      END_STATE();
    default:
      return false;
  }
}

)");
}

TEST(LexRender, AdvanceMapAndCharacterLiterals) {
  LexTable table;
  // Eight pairs, the smallest count here that gives a map. They print as nine map entries, because
  // the pair for tab and newline yields one entry per character.
  std::vector<std::pair<CharacterSet, AdvanceAction>> eight = {
      {chars_of({0}), go(1)},    {chars_of({'\t', '\n'}), go(2)}, {chars_of({'\f'}), go(3)},
      {chars_of({'\r'}), go(4)}, {chars_of({' '}), go(5)},        {chars_of({'\''}), go(6)},
      {chars_of({'\\'}), go(7)}, {chars_of({0x7F}), go(8)},
  };
  LexState mapped = transitions(eight);
  mapped.accept_action = Symbol::terminal(2);
  // The check for end of input has to come out before the map: NUL is a key of the map, and the
  // lookahead is 0 at the end too.
  mapped.eof_action = AdvanceAction{3, true};
  // Not in the map: a separator, then what follows it.
  mapped.advance_actions.push_back({chars_of({0xA0}), skip(9)});
  // A single character that would fit the map, but it comes after the skip that ended the leading
  // run, so it is printed as a plain condition.
  mapped.advance_actions.push_back({chars_of({'~'}), go(10)});
  // The map's characters are ruled out for the rest: the gap \f\r between
  // 0x0b and 0x0e need not be excluded.
  mapped.advance_actions.push_back({chars_of({0x0B, 0x0E}), go(11)});

  // Dropping the NUL pair leaves seven, one below the count that produces a map.
  std::vector<std::pair<CharacterSet, AdvanceAction>> seven(eight.begin() + 1, eight.end());
  seven[0].first = chars_of({'\t'});  // 7 pairs: no map
  std::vector<std::pair<CharacterSet, AdvanceAction>> broken(eight);
  broken.insert(broken.begin() + 4, {range('x', 'z'), go(12)});  // the leading run ends here
  // Nine pairs. Once the first is replaced, the eight behind it would be enough for a map by
  // themselves, which shows that the run has to begin at the first transition.
  std::vector<std::pair<CharacterSet, AdvanceAction>> wide(eight);
  wide.push_back({chars_of({'z'}), go(13)});
  wide[0].first = chars_of({0x10000});  // beyond 16 bits: no leading run
  // Only state 0 may use a map, so the last check searches from `case 1:` onwards.
  table.states = {mapped, transitions(seven), transitions(broken), transitions(wide)};

  const std::string out = render(table);
  EXPECT_NE(out.find(R"(    case 0:
      ACCEPT_TOKEN(sym_t2);
      if (eof) ADVANCE(3);
      ADVANCE_MAP(
        0, 1,
        '\t', 2,
        '\n', 2,
        '\f', 3,
        '\r', 4,
        ' ', 5,
        '\'', 6,
        '\\', 7,
        0x7f, 8,
      );
      if (lookahead == 0xa0) SKIP(9);
      if (lookahead == '~') ADVANCE(10);
      if ((0x0b <= lookahead && lookahead <= 0x0e)) ADVANCE(11);
      END_STATE();
    case 1:
      if (lookahead == '\t') ADVANCE(2);
      if (lookahead == '\f') ADVANCE(3);
)"),
            std::string::npos)
      << out;
  // 7 pairs, a leading run cut short by a three-character range, and a
  // first transition beyond 16 bits: no map in any of them.
  EXPECT_EQ(out.find("ADVANCE_MAP(", out.find("case 1:")), std::string::npos) << out;
}

TEST(LexRender, LargeCharacterSets) {
  // Three-character intervals, so that no ADVANCE_MAP is tried.
  CharacterSet l1;
  // Ten intervals, A to C, E to G and so on. The one-character gaps keep neighbours from joining,
  // so the count stays at ten.
  for (char c : std::string("AEIMQUaeim")) l1.add_range(c, c + 2);
  // `l2` and `l3` each add one interval to `l1`, giving the length 11 passed to `set_contains`
  // below. `l4` contains NUL to bring in the `!eof` guard, and no state uses `l5`.
  const CharacterSet l2 = CharacterSet(l1).add_range('q', 's');
  const CharacterSet l3 = CharacterSet(l1).add_range('y', 'z');
  const CharacterSet l4 = chars_of({0, 2, 4, 6, 8, 10, 12, 14, 16, 18});
  const CharacterSet l5 = chars_of({'A', 'C', 'E', 'G', 'I', 'K', 'M', 'O', 'Q'});
  Tables tables;
  // The order fixes the names: sets of one symbol are numbered from 1, and sets without a symbol
  // are called extras. State 2 can be `l1` plus y or `l3` minus z, one correction each. It takes
  // `l3`, so `l1` is never printed while `l2` still keeps its suffix 2.
  tables.large_character_sets = {
      {Symbol::terminal(5), l1}, {Symbol::terminal(5), l2}, {std::nullopt, l3},
      {Symbol::terminal(6), l4}, {std::nullopt, l5},
  };
  CharacterSet plus_underscore_minus_a = CharacterSet(l2).add_char('_').difference(chars_of({'a'}));
  tables.main_lex_table.states = {
      transitions({{l2, go(1)}}),
      transitions({{plus_underscore_minus_a, go(2)}}),
      // Equal cost for sets 0 and 2: the later one wins.
      transitions({{CharacterSet(l1).add_char('y'), go(3)}}),
      transitions({{l4, skip(0)}}),
      // Below 8 intervals no set is considered.
      transitions({{chars_of({'a', 'c', 'e', 'g', 'i', 'k', 'm'}), go(1)}}),
  };

  std::string sets;
  render_character_sets(sets, tables, symbol_id, LexicalGrammar());
  // Only sets that some state refers to are printed, eight ranges to a row. `l1` and `l5` are
  // therefore absent.
  EXPECT_EQ(sets, R"(static const TSCharacterRange sym_t5_character_set_2[] = {
  {'A', 'C'}, {'E', 'G'}, {'I', 'K'}, {'M', 'O'}, {'Q', 'S'}, {'U', 'W'}, {'a', 'c'}, {'e', 'g'},
  {'i', 'k'}, {'m', 'o'}, {'q', 's'},
};

static const TSCharacterRange extras_character_set_1[] = {
  {'A', 'C'}, {'E', 'G'}, {'I', 'K'}, {'M', 'O'}, {'Q', 'S'}, {'U', 'W'}, {'a', 'c'}, {'e', 'g'},
  {'i', 'k'}, {'m', 'o'}, {'y', 'z'},
};

static const TSCharacterRange sym_t6_character_set_1[] = {
  {0, 0}, {0x02, 0x02}, {0x04, 0x04}, {0x06, 0x06}, {0x08, 0x08}, {'\n', '\n'}, {'\f', '\f'}, {0x0e, 0x0e},
  {0x10, 0x10}, {0x12, 0x12},
};

)");

  EXPECT_EQ(render(tables.main_lex_table, tables), R"(static bool ts_lex(TSLexer *lexer, TSStateId state) {
  START_LEXER();
  eof = lexer->eof(lexer);
  switch (state) {
    case 0:
      if (set_contains(sym_t5_character_set_2, 11, lookahead)) ADVANCE(1);
      END_STATE();
    case 1:
      if ((set_contains(sym_t5_character_set_2, 11, lookahead) ||
          lookahead == '_') &&
          lookahead != 'a') ADVANCE(2);
      END_STATE();
    case 2:
      if ((set_contains(extras_character_set_1, 11, lookahead)) &&
          lookahead != 'z') ADVANCE(3);
      END_STATE();
    case 3:
      if ((!eof && set_contains(sym_t6_character_set_1, 10, lookahead))) SKIP(0);
      END_STATE();
    case 4:
      if (lookahead == 'a' ||
          lookahead == 'c' ||
          lookahead == 'e' ||
          lookahead == 'g' ||
          lookahead == 'i' ||
          lookahead == 'k' ||
          lookahead == 'm') ADVANCE(1);
      END_STATE();
    default:
      return false;
  }
}

)");

  // Sets used only by the keyword lexer count too, but only with a word token.
  Tables keyword_only;
  // The main lex table is empty here, so the keyword table is the only possible user of the set.
  keyword_only.large_character_sets = {{Symbol::terminal(1), l1}};
  keyword_only.keyword_lex_table.states = {transitions({{l1, go(0)}})};
  std::string none;
  render_character_sets(none, keyword_only, symbol_id, LexicalGrammar());
  EXPECT_EQ(none, "");
  keyword_only.word_token = Symbol::terminal(0);
  std::string used;
  render_character_sets(used, keyword_only, symbol_id, LexicalGrammar());
  // `rfind` with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(used.rfind("static const TSCharacterRange sym_t1_character_set_1[] = {\n", 0), 0u) << used;
}

}  // namespace
}  // namespace qm
