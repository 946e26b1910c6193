// Hand-built lexical grammars and parse tables for the lexing tests.
#pragma once

#include <string>
#include <vector>

#include "model/rules.h"
#include "model/nfa.h"
#include "model/grammar.h"
#include "model/tables.h"
#include "pipeline.h"

namespace qm::lextest {

inline NfaState advance(CharacterSet chars, uint32_t next, bool is_sep = false, int32_t prec = 0) {
  NfaState s;
  s.kind = NfaState::Kind::Advance;
  s.chars = std::move(chars);
  s.next = next;
  s.is_sep = is_sep;
  s.precedence = prec;
  return s;
}

inline NfaState split(uint32_t a, uint32_t b) {
  NfaState s;
  s.kind = NfaState::Kind::Split;
  s.split_a = a;
  s.split_b = b;
  return s;
}

inline NfaState accept(uint32_t token, int32_t prec = 0) {
  NfaState s;
  s.kind = NfaState::Kind::Accept;
  s.variable_index = token;
  s.precedence = prec;
  return s;
}

inline CharacterSet ch(char c) { return CharacterSet::from_char(static_cast<unsigned char>(c)); }
inline CharacterSet range(uint32_t a, uint32_t b) { return CharacterSet::from_range(a, b); }
inline CharacterSet whitespace() { return CharacterSet::from_range('\t', '\r').add_char(' '); }

inline TokenSet tokens(std::initializer_list<uint32_t> terminals, bool eof = false) {
  TokenSet s;
  for (uint32_t t : terminals) s.insert(Symbol::terminal(t));
  if (eof) s.insert(Symbol::end());
  return s;
}

// A parse state whose terminal entries are the given keys (actions empty).
inline ParseState parse_state(std::initializer_list<uint32_t> terminals, bool eof = false) {
  ParseState s;
  for (uint32_t t : terminals) s.terminal_entries[Symbol::terminal(t)] = ParseTableEntry{};
  if (eof) s.terminal_entries[Symbol::end()] = ParseTableEntry{};
  return s;
}

inline ParseTable parse_table(std::vector<ParseState> states) {
  ParseTable table;
  for (size_t i = 0; i < states.size(); i++) states[i].id = static_cast<ParseStateId>(i);
  table.states = std::move(states);
  return table;
}

// The demo grammar: word token identifier, extras /\s/,
//   program = repeat(statement)
//   statement = choice(seq("let", identifier, "+", identifier), seq(identifier, "++"))
//   identifier = /[a-z]+/
// Tokens T0 "let", T1 "+", T2 "++", T3 identifier, each with its own copy of
// the separator states.
inline LexicalGrammar demo_lexical_grammar() {
  LexicalGrammar g;
  g.nfa.states = {
      accept(0),                     // 0
      advance(ch('t'), 0),           // 1
      advance(ch('e'), 1),           // 2
      advance(ch('l'), 2),           // 3
      split(6, 3),                   // 4
      advance(whitespace(), 4, true),  // 5
      split(4, 5),                   // 6  start(T0)
      accept(1),                     // 7
      advance(ch('+'), 7),           // 8
      split(11, 8),                  // 9
      advance(whitespace(), 9, true),  // 10
      split(9, 10),                  // 11 start(T1)
      accept(2),                     // 12
      advance(ch('+'), 12),          // 13
      advance(ch('+'), 13),          // 14
      split(17, 14),                 // 15
      advance(whitespace(), 15, true),  // 16
      split(15, 16),                 // 17 start(T2)
      accept(3),                     // 18
      split(20, 18),                 // 19
      advance(range('a', 'z'), 19),  // 20
      split(23, 20),                 // 21
      advance(whitespace(), 21, true),  // 22
      split(21, 22),                 // 23 start(T3)
  };
  g.variables = {
      {"let", VariableType::Anonymous, 2, 6},
      {"+", VariableType::Anonymous, 2, 11},
      {"++", VariableType::Anonymous, 2, 17},
      {"identifier", VariableType::Named, 0, 23},
  };
  return g;
}

// What may follow each demo token.
inline std::vector<TokenSet> demo_following_tokens() {
  return {tokens({3}), tokens({3}), tokens({0, 3}), tokens({0, 1, 2, 3})};
}

// The demo's parse table before the error state is filled and before
// minimisation (for the coincident-token index): statement starts, the
// steps of `let x + y` and of `x ++`.
inline ParseTable demo_unminimized_table() {
  return parse_table({
      parse_state({}),               // error state, no terminal extras
      parse_state({0, 3}, true),     // start
      parse_state({3}),              // let .
      parse_state({1}),              // let x .
      parse_state({3}),              // let x + .
      parse_state({0, 3}, true),     // after a statement
      parse_state({2}),              // x .
      parse_state({0, 3}, true),     // x ++ .
      parse_state({}, true),         // program .
      parse_state({0, 3}, true),     // let x + y .
  });
}

// The demo's final parse states (after the error state and minimisation).
inline ParseTable demo_final_table() {
  return parse_table({
      parse_state({0, 1, 2, 3}, true),  // 0
      parse_state({0, 3}, true),        // 1
      parse_state({0, 3}, true),        // 2
      parse_state({0, 3}, true),        // 3
      parse_state({0, 3}, true),        // 4
      parse_state({0, 3}, true),        // 5
      parse_state({3}),                 // 6
      parse_state({2}),                 // 7
      parse_state({}, true),            // 8
      parse_state({1}),                 // 9
      parse_state({3}),                 // 10
  });
}

// T0 "x" and T1 /a*/, both with separators: T1 completes at once, while the
// whitespace transitions are still open.
inline LexicalGrammar separator_grammar() {
  LexicalGrammar g;
  g.nfa.states = {
      accept(0), advance(ch('x'), 0), split(4, 1), advance(whitespace(), 2, true), split(2, 3),
      accept(1), split(7, 5), advance(ch('a'), 6), split(5, 7),
      split(11, 8), advance(whitespace(), 9, true), split(9, 10),
  };
  g.variables = {{"x", VariableType::Anonymous, 2, 4}, {"a", VariableType::Named, 0, 11}};
  return g;
}

inline std::string demo_symbol_id(Symbol s) {
  if (s.is_eof()) return "ts_builtin_sym_end";
  static const char* names[] = {"anon_sym_let", "anon_sym_PLUS", "anon_sym_PLUS_PLUS",
                                "sym_identifier"};
  return s.index < 4 ? names[s.index] : "sym_t" + std::to_string(s.index);
}

}  // namespace qm::lextest
