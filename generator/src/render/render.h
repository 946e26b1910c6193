// The rendering stage: the tables written as parser.c.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/grammar.h"
#include "model/tables.h"

namespace qm {

struct SemanticVersion {
  uint8_t major = 0, minor = 0, patch = 0;
};

struct RenderInput {
  std::string name;
  const Tables* tables = nullptr;
  const SyntaxGrammar* syntax = nullptr;
  const LexicalGrammar* lexical = nullptr;
  const AliasMap* default_aliases = nullptr;
  const SupertypeSymbolMap* supertype_symbol_map = nullptr;
  unsigned abi_version = 15;
  std::optional<SemanticVersion> semantic_version;
};

std::string render_c_code(const RenderInput& input);

// The lexer part of parser.c: the large character-set tables, then each lex
// function (`ts_lex`, and `ts_lex_keywords` with a word token). `symbol_id`
// gives a symbol's C identifier.
void render_character_sets(std::string& out, const Tables& tables,
                           const std::function<std::string(Symbol)>& symbol_id,
                           const LexicalGrammar& lexical);
void render_lex_function(std::string& out, const char* name, const LexTable& table,
                         const Tables& tables,
                         const std::function<std::string(Symbol)>& symbol_id,
                         const LexicalGrammar& lexical);

}  // namespace qm
