// Text helpers of the parser.c renderer, exposed for tests.
#pragma once

#include <functional>
#include <string>

#include "render.h"

namespace qm::render_detail {

// A symbol or alias name turned into the tail of a C identifier: ASCII
// letters, digits and `_` kept, punctuation spelled out (`(` -> LPAREN, with
// a `_` separator before the word), other characters as uXXXX / UXXXXXXXX.
std::string sanitize_identifier(const std::string& name);

// A name as the body of a C string literal.
std::string escape_string(const std::string& text);

// The generator version written into the file header.
inline constexpr const char* kGeneratorVersion = "0.25.10";

// Writes the lexer part of the file (character sets and lex functions),
// given a symbol's C identifier.
using LexerSection =
    std::function<void(std::string& out, const std::function<std::string(Symbol)>& symbol_id)>;

// render_c_code with the lexer part supplied by the caller.
std::string render_c_code_with_lexer(const RenderInput& input, const LexerSection& lexer);

}  // namespace qm::render_detail
