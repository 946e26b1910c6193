// The table stage end to end: grammar JSON -> prepared grammar -> tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "pipeline.h"

using namespace qm;

namespace {

struct Built {
  PreparedGrammar prepared;
  Tables tables;
};

// Runs the pipeline up to the tables; skips the test while an earlier pass
// is still a stub.
bool build(const std::string& json, Built& out) {
  try {
    out.prepared = prepare_grammar(parse_grammar(json));
    const auto& p = out.prepared;
    auto info = get_variable_info(p.syntax, p.lexical, p.simple_aliases);
    out.tables = build_tables(p.syntax, p.lexical, p.simple_aliases, info, p.inlines);
  } catch (const GenerateError& e) {
    if (std::string(e.what()).rfind("not implemented yet", 0) == 0) return false;
    throw;
  }
  return true;
}

std::string calc_json(bool precedences, bool conflicts) {
  auto bin = [&](const char* op, int prec) {
    std::string seq = R"J({"type":"SEQ","members":[{"type":"SYMBOL","name":"expression"},)J"
                      R"J({"type":"STRING","value":")J" +
                      std::string(op) + R"J("},{"type":"SYMBOL","name":"expression"}]})J";
    if (!precedences) return seq;
    return R"J({"type":"PREC_LEFT","value":)J" + std::to_string(prec) + R"J(,"content":)J" + seq + "}";
  };
  return std::string(R"J({"name":"calc","rules":{"expression":{"type":"CHOICE","members":[)J") +
         R"J({"type":"SYMBOL","name":"number"},)J" +
         R"J({"type":"SEQ","members":[{"type":"STRING","value":"("},)J" +
         R"J({"type":"SYMBOL","name":"expression"},{"type":"STRING","value":")"}]},)J" +
         bin("+", 1) + "," + bin("*", 2) + "]}," +
         R"J("number":{"type":"PATTERN","value":"\\d+"},)J" +
         R"J("comment":{"type":"TOKEN","content":{"type":"SEQ","members":[)J" +
         R"J({"type":"STRING","value":"#"},{"type":"PATTERN","value":".*"}]}}},)J" +
         R"J("extras":[{"type":"PATTERN","value":"\\s"},{"type":"SYMBOL","name":"comment"}],)J" +
         R"J("conflicts":)J" + (conflicts ? R"J([["expression"]])J" : "[]") +
         R"J(,"precedences":[],"externals":[],"inline":[],"supertypes":[]})J";
}

TEST(ParseTablePipeline, CalculatorAfterMinimisation) {
  Built b;
  if (!build(calc_json(true, false), b)) GTEST_SKIP() << "an earlier pass is not implemented";
  const ParseTable& t = b.tables.parse_table;
  EXPECT_EQ(t.states.size(), 11u);
  EXPECT_EQ(t.symbols, (std::vector<Symbol>{Symbol::end(), Symbol::terminal(0), Symbol::terminal(1),
                                            Symbol::terminal(2), Symbol::terminal(3),
                                            Symbol::terminal(4), Symbol::terminal(5),
                                            Symbol::non_terminal(0)}));
  EXPECT_EQ(t.production_infos.size(), 1u);
  EXPECT_EQ(t.max_aliased_production_length, 3u);
  ASSERT_EQ(t.external_lex_states.size(), 1u);
  // The error state: Recover everywhere except the extra, which shifts.
  const ParseState& s0 = t.states[0];
  for (uint32_t i = 0; i < 5; i++) {
    const ParseTableEntry* e = s0.terminal_entries.find(Symbol::terminal(i));
    ASSERT_TRUE(e) << i;
    ASSERT_EQ(e->actions.size(), 1u);
    EXPECT_EQ(e->actions[0].kind, ParseAction::Kind::Recover);
    EXPECT_FALSE(e->reusable);
  }
  EXPECT_EQ(s0.terminal_entries.find(Symbol::terminal(5))->actions[0].kind,
            ParseAction::Kind::ShiftExtra);
  EXPECT_EQ(s0.terminal_entries.find(Symbol::end())->actions[0].kind, ParseAction::Kind::Recover);
}

TEST(ParseTablePipeline, CalculatorWithExpectedConflict) {
  Built b;
  if (!build(calc_json(false, true), b)) GTEST_SKIP() << "an earlier pass is not implemented";
  const ParseTable& t = b.tables.parse_table;
  EXPECT_EQ(t.states.size(), 9u);
  size_t glr_entries = 0;
  for (const ParseState& s : t.states)
    for (const auto& [sym, e] : s.terminal_entries) glr_entries += e.actions.size() == 2;
  EXPECT_EQ(glr_entries, 2u);  // '+' and '*' of the merged state after `E op E`
}

// Whether a hidden rule's field survives decides whether items after it keep
// the symbols they passed, and so the number of states.
TEST(ParseTablePipeline, DroppedFieldChangesStateCount) {
  for (bool named : {false, true}) {
    SCOPED_TRACE(named);
    const std::string t = named ? "t" : "_t";
    const std::string json =
        std::string(R"J({"name":"inh","rules":{)J") +
        R"J("top":{"type":"REPEAT","content":{"type":"CHOICE","members":[)J" +
        R"J({"type":"SEQ","members":[{"type":"STRING","value":"a"},{"type":"SYMBOL","name":"_h"},{"type":"STRING","value":"c"}]},)J" +
        R"J({"type":"SEQ","members":[{"type":"STRING","value":"b"},{"type":"SYMBOL","name":"_h"},{"type":"STRING","value":"c"}]},)J" +
        R"J({"type":"SEQ","members":[{"type":"STRING","value":"a"},{"type":"STRING","value":"z"}]}]}},)J" +
        R"J("_h":{"type":"SEQ","members":[{"type":"FIELD","name":"f","content":{"type":"SYMBOL","name":")J" + t +
        R"J("}},{"type":"STRING","value":"x"}]},)J" +
        R"J("_t":{"type":"PATTERN","value":";"},"t":{"type":"PATTERN","value":":"}},)J" +
        R"J("extras":[{"type":"PATTERN","value":"\\s"}],"conflicts":[],"precedences":[],)J" +
        R"J("externals":[],"inline":[],"supertypes":[]})J";
    Built b;
    if (!build(json, b)) GTEST_SKIP() << "an earlier pass is not implemented";
    EXPECT_EQ(b.tables.parse_table.states.size(), named ? 14u : 12u);
    EXPECT_EQ(b.tables.parse_table.production_infos.size(), named ? 5u : 2u);
  }
}

// Walks the main lex table from `state` over `text` as the runtime does and
// says whether the state it reaches takes the end of input; nothing when a
// character has no transition.
std::optional<bool> end_of_input_after(const LexTable& table, uint32_t state, const std::string& text) {
  for (unsigned char c : text) {
    const auto& actions = table.states[state].advance_actions;
    auto it = std::find_if(actions.begin(), actions.end(),
                           [&](const auto& action) { return action.first.contains(c); });
    if (it == actions.end()) return std::nullopt;
    state = it->second.state;
  }
  return table.states[state].eof_action.has_value();
}

// A separator of more than one character: the end of input is valid after a
// whole one, also after several in a row, but not inside one (after the "\r"
// of "\r\n" or a lone backslash), where it would end the file with the
// first characters of a separator skipped as white space.
TEST(ParseTablePipeline, EndOfInputAfterAWholeSeparatorOnly) {
  const std::string crlf = R"J({"type":"PATTERN","value":"\\r?\\n"},{"type":"PATTERN","value":" "})J";
  const std::string continuation =
      R"J({"type":"PATTERN","value":"\\s"},{"type":"PATTERN","value":"\\\\\\r?\\n"})J";
  const std::string escaped_space = R"J({"type":"PATTERN","value":"\\\\\\s"})J";
  struct Case {
    std::string extras, text;
    bool end;
  };
  const Case cases[] = {
      {crlf, "\r\n", true},
      {crlf, "\r\n\r\n", true},
      {crlf, " \r\n", true},
      {crlf, "\n", true},
      {crlf, "\r", false},
      {crlf, "\r\n\r", false},
      {continuation, "\\\n", true},
      {continuation, "\\\r\n", true},
      {continuation, "\n\\\n", true},
      {continuation, "\\", false},
      {continuation, "\\\r", false},
      {escaped_space, "\\ \\\n", true},
      {escaped_space, "\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras + " " + ::testing::PrintToString(c.text));
    const std::string json =
        std::string(R"J({"name":"lines","rules":{)J") +
        R"J("document":{"type":"REPEAT","content":{"type":"SYMBOL","name":"word"}},)J" +
        R"J("word":{"type":"PATTERN","value":"[a-z]+"}},"extras":[)J" + c.extras +
        R"J(],"conflicts":[],"precedences":[],"externals":[],"inline":[],"supertypes":[]})J";
    Built b;
    if (!build(json, b)) GTEST_SKIP() << "an earlier pass is not implemented";
    size_t starts = 0;
    for (const ParseState& state : b.tables.parse_table.states) {
      if (state.id == 0 || !state.terminal_entries.find(Symbol::end())) continue;
      starts++;
      EXPECT_EQ(end_of_input_after(b.tables.main_lex_table, state.lex_state_id, c.text), c.end)
          << "parse state " << state.id;
    }
    EXPECT_GT(starts, 0u);
  }
}

uint32_t token_index(const Built& b, const std::string& name) {
  const auto& vars = b.prepared.lexical.variables;
  for (uint32_t i = 0; i < vars.size(); i++)
    if (vars[i].name == name) return i;
  ADD_FAILURE() << "no token " << name;
  return 0;
}

// Text between actions holds white space, which the actions skip. At the end
// of input after white space, the runtime would reuse an end token lexed
// inside an action, with the white space as its padding, where the white
// space is text.
TEST(ParseTablePipeline, EndIsNotReusedWhereATokenBeginsWithWhiteSpace) {
  const std::string json =
      std::string(R"J({"name":"text","rules":{)J") +
      R"J("document":{"type":"REPEAT","content":{"type":"CHOICE","members":[)J" +
      R"J({"type":"SYMBOL","name":"text"},{"type":"SEQ","members":[{"type":"STRING","value":"{"},)J" +
      R"J({"type":"SYMBOL","name":"word"},{"type":"STRING","value":"}"}]}]}},)J" +
      R"J("text":{"type":"PATTERN","value":"[^{]+"},"word":{"type":"PATTERN","value":"[a-z]+"}},)J" +
      R"J("extras":[{"type":"PATTERN","value":"\\s"}],"conflicts":[],"precedences":[],)J" +
      R"J("externals":[],"inline":[],"supertypes":[]})J";
  Built b;
  if (!build(json, b)) GTEST_SKIP() << "an earlier pass is not implemented";
  const Symbol text = Symbol::terminal(token_index(b, "text"));
  size_t ends = 0;
  for (const ParseState& state : b.tables.parse_table.states) {
    const ParseTableEntry* end = state.terminal_entries.find(Symbol::end());
    if (!end || !state.terminal_entries.find(text)) continue;
    ends++;
    EXPECT_FALSE(end->reusable) << "state " << state.id;
  }
  EXPECT_GT(ends, 1u);
}

// After the colon a character of text may follow, a blank too: there the
// blank before `c` becomes part of that token, as the lexer goes on from the
// blank into `c`. Where no text is valid the blank is skipped. The runtime
// reuses the `c` lexed after the colon, the blank in it, in a state where a
// fresh parse skips the blank (`: c` with the colon deleted), unless the
// entries of `c` there are not reusable. Where the text takes no blank, the
// blanks are skipped alike everywhere and the entries stay reusable.
TEST(ParseTablePipeline, ATokenIsNotReusedWhereTheBlanksBeforeItAreTreatedOtherwise) {
  struct Case {
    const char* text;
    bool reusable;
  };
  for (const Case& c : {Case{"[^\\\\n]", false}, Case{"[^\\\\s]", true}}) {
    SCOPED_TRACE(c.text);
    const std::string json =
        std::string(R"J({"name":"notes","rules":{"document":{"type":"SEQ","members":[)J") +
        R"J({"type":"CHOICE","members":[{"type":"SEQ","members":[{"type":"STRING","value":":"},)J" +
        R"J({"type":"REPEAT","content":{"type":"SYMBOL","name":"char"}}]},{"type":"BLANK"}]},)J" +
        R"J({"type":"STRING","value":"c"}]},"char":{"type":"PATTERN","value":")J" + c.text +
        R"J("}},"extras":[{"type":"PATTERN","value":"\\s"}],"conflicts":[],"precedences":[],)J" +
        R"J("externals":[],"inline":[],"supertypes":[]})J";
    Built b;
    if (!build(json, b)) GTEST_SKIP() << "an earlier pass is not implemented";
    const Symbol letter = Symbol::terminal(token_index(b, "c"));
    const Symbol text = Symbol::terminal(token_index(b, "char"));
    size_t states = 0;
    for (const ParseState& state : b.tables.parse_table.states) {
      const ParseTableEntry* entry = state.terminal_entries.find(letter);
      if (state.id == 0 || !entry || state.terminal_entries.find(text)) continue;
      states++;
      EXPECT_EQ(entry->reusable, c.reusable) << "state " << state.id;
    }
    EXPECT_GT(states, 0u);
  }
}

// The number's shift and the list's goto enter one state, where only "}" and
// the comment are valid and the blanks before them are skipped. After the
// list's text, and after "(" and text, "}" and the comment take the blank
// before them, as the lexer goes on from the blank into them. A reparse that
// reuses the list arrives in that state by the goto, where a fresh parse
// lexed the next token after the list's last token: reusing the old one
// agrees with it (" {a\n }" and " {a\n #;\n}" with the blank at byte 0
// deleted), lexing it there again leaves the blank out. A comment is
// shifted where it is lexed, so it counts as lexed after the list's last
// token too. Where the list holds words, which take no blank, a fresh parse
// lexes the token after them as that state does, and the entries are not
// reusable: a "}" lexed after "(" and text is not reused after a number
// ("(x\n }" edited to "{1\n }").
TEST(ParseTablePipeline, ATokenIsReusedInAGotoStateWhereAFreshParseReadItsBlanks) {
  struct Case {
    const char* item;
    bool reusable;
  };
  for (const Case& c : {Case{"text", true}, Case{"word", false}}) {
    SCOPED_TRACE(c.item);
    const std::string json =
        std::string(R"J({"name":"sel","rules":{"document":{"type":"SEQ","members":[)J") +
        R"J({"type":"CHOICE","members":[{"type":"SEQ","members":[{"type":"STRING","value":"{"},)J" +
        R"J({"type":"SYMBOL","name":"_value"}]},)J" +
        R"J({"type":"SEQ","members":[{"type":"STRING","value":"("},)J" +
        R"J({"type":"REPEAT","content":{"type":"SYMBOL","name":"text"}}]}]},)J" +
        R"J({"type":"STRING","value":"}"}]},)J" +
        R"J("_value":{"type":"CHOICE","members":[{"type":"SYMBOL","name":"number"},)J" +
        R"J({"type":"SYMBOL","name":"list"}]},)J" +
        R"J("list":{"type":"SEQ","members":[{"type":"STRING","value":"a"},)J" +
        R"J({"type":"REPEAT","content":{"type":"SYMBOL","name":")J" + c.item + R"J("}}]},)J" +
        R"J("number":{"type":"PATTERN","value":"\\d+"},"word":{"type":"PATTERN","value":"[a-z]+"},)J" +
        R"J("text":{"type":"PATTERN","value":"[^\\n{;]+"},)J" +
        R"J("comment":{"type":"PATTERN","value":"#.*"}},)J" +
        R"J("extras":[{"type":"PATTERN","value":"\\s"},{"type":"SYMBOL","name":"comment"}],)J" +
        R"J("conflicts":[],"precedences":[],)J" +
        R"J("externals":[],"inline":[],"supertypes":[]})J";
    Built b;
    if (!build(json, b)) GTEST_SKIP() << "an earlier pass is not implemented";
    const Symbol number = Symbol::terminal(token_index(b, "number"));
    const Symbol close = Symbol::terminal(token_index(b, "}"));
    const Symbol comment = Symbol::terminal(token_index(b, "comment"));
    std::optional<Symbol> list;
    const auto& variables = b.prepared.syntax.variables;
    for (uint32_t i = 0; i < variables.size(); i++)
      if (variables[i].name == "list") list = Symbol::non_terminal(i);
    ASSERT_TRUE(list);
    const auto& states = b.tables.parse_table.states;
    size_t checked = 0;
    for (const ParseState& state : states) {
      const GotoAction* after_list = state.nonterminal_entries.find(*list);
      const ParseTableEntry* shift = state.terminal_entries.find(number);
      if (!after_list || !shift) continue;
      ASSERT_EQ(shift->actions.size(), 1u);
      EXPECT_EQ(shift->actions[0].state, after_list->state);
      for (Symbol token : {close, comment}) {
        const ParseTableEntry* entry = states[after_list->state].terminal_entries.find(token);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->reusable, c.reusable)
            << "state " << after_list->state << ", token " << token.index;
      }
      checked++;
    }
    EXPECT_GT(checked, 0u);
  }
}

// Lexes text from a lex state as the runtime does, followed by a character
// that no transition takes (a NUL byte): a skip moves the token's start, the
// last state that accepts gives the token. The symbol and size of the token,
// or nothing.
std::optional<std::pair<Symbol, size_t>> lex(const LexTable& table, uint32_t state,
                                             const std::string& text) {
  std::optional<std::pair<Symbol, size_t>> token;
  size_t start = 0;
  for (size_t pos = 0;; pos++) {
    const LexState& s = table.states[state];
    if (s.accept_action) token = {*s.accept_action, pos - start};
    if (pos == text.size()) return token;
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    auto it = std::find_if(s.advance_actions.begin(), s.advance_actions.end(),
                           [&](const auto& action) { return action.first.contains(c); });
    if (it == s.advance_actions.end()) return token;
    if (!it->second.in_main_token) start = pos + 1;
    state = it->second.state;
  }
}

// In error recovery the runtime takes whatever the error state's lexing
// accepts; an empty token there is lexed again and again at a byte no token
// takes. The error state's lexing takes no empty token and still takes the
// tokens that match characters. It starts in a lex state of its own, added
// last; the ordinary states keep theirs, one of which the error state shared,
// and still take an empty value where it is valid.
TEST(ParseTablePipeline, TheErrorStateLexesNoEmptyToken) {
  const std::string json =
      std::string(R"J({"name":"rows","rules":{)J") +
      R"J("document":{"type":"REPEAT","content":{"type":"SEQ","members":[)J" +
      R"J({"type":"SYMBOL","name":"value"},{"type":"STRING","value":"\t"}]}},)J" +
      R"J("value":{"type":"PATTERN","value":"[^\t]*"}},)J" +
      R"J("extras":[{"type":"PATTERN","value":"\\s"}],"conflicts":[],"precedences":[],)J" +
      R"J("externals":[],"inline":[],"supertypes":[]})J";
  Built b;
  if (!build(json, b)) GTEST_SKIP() << "an earlier pass is not implemented";
  const LexTable& table = b.tables.main_lex_table;
  const auto& states = b.tables.parse_table.states;
  const Symbol value = Symbol::terminal(token_index(b, "value"));
  const uint32_t error_start = states[0].lex_state_id;
  EXPECT_EQ(error_start, table.states.size() - 1);

  struct Case {
    std::string text;
    size_t value_size;  // 0: no token at all
  };
  for (const Case& c : {Case{"", 0}, Case{"a", 1}, Case{"ab", 2}, Case{"a b", 3}}) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    const auto token = lex(table, error_start, c.text);
    if (c.value_size == 0) {
      EXPECT_FALSE(token.has_value());
    } else {
      EXPECT_EQ(token, std::make_pair(value, c.value_size));
    }
  }

  size_t with_value = 0, sharing = 0;
  for (const ParseState& state : states) {
    if (state.id == 0) continue;
    EXPECT_NE(state.lex_state_id, error_start) << "parse state " << state.id;
    const auto empty = lex(table, state.lex_state_id, "");
    if (state.terminal_entries.find(value)) {
      with_value++;
      EXPECT_EQ(empty, std::make_pair(value, size_t(0))) << "parse state " << state.id;
    } else if (empty) {
      sharing++;  // the lex state the error state had, which accepts all tokens
    }
  }
  EXPECT_GT(with_value, 0u);
  EXPECT_GT(sharing, 0u);
}

}  // namespace

// The inline map names productions by indices, so a prepared grammar that is
// copied and moved builds the same tables as the original.
TEST(ParseTablePipeline, MovedPreparedGrammarKeepsItsInlineMap) {
  const std::string json =
      R"J({"name":"g","rules":{"s":{"type":"REPEAT","content":{"type":"SYMBOL","name":"_item"}},)J"
      R"J("_item":{"type":"CHOICE","members":[{"type":"SYMBOL","name":"_pair"},)J"
      R"J({"type":"STRING","value":"x"}]},)J"
      R"J("_pair":{"type":"SEQ","members":[{"type":"STRING","value":"("},)J"
      R"J({"type":"SYMBOL","name":"_item"},{"type":"STRING","value":")"}]}},)J"
      R"J("extras":[],"conflicts":[],"precedences":[],"externals":[],)J"
      R"J("inline":["_item"],"supertypes":[]})J";
  Built original;
  ASSERT_TRUE(build(json, original));
  ASSERT_FALSE(original.prepared.inlines.production_map.empty());
  PreparedGrammar copy = original.prepared;
  PreparedGrammar moved = std::move(copy);
  auto info = get_variable_info(moved.syntax, moved.lexical, moved.simple_aliases);
  const Tables tables =
      build_tables(moved.syntax, moved.lexical, moved.simple_aliases, info, moved.inlines);
  const ParseTable& a = original.tables.parse_table;
  const ParseTable& b = tables.parse_table;
  EXPECT_EQ(b.symbols, a.symbols);
  EXPECT_TRUE(b.production_infos == a.production_infos);
  ASSERT_EQ(b.states.size(), a.states.size());
  for (size_t i = 0; i < a.states.size(); i++) {
    EXPECT_TRUE(b.states[i].terminal_entries == a.states[i].terminal_entries) << "state " << i;
    EXPECT_TRUE(b.states[i].nonterminal_entries == a.states[i].nonterminal_entries) << "state " << i;
  }
}
